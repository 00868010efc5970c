#pragma once
// The countdown of 时钟1 as the controls of 窗口 hold it now. Only the period is read while
// nothing is armed. 窗口 must be loaded.
#include "scheduler/countdown_outlook.h"

countdown_moment read_countdown_moment();
