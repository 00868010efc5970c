#pragma once
// The countdown of 时钟1 as the controls of 窗口 hold it now. Only the period is read while
// nothing is armed. 窗口 must be loaded.
#include <cstdint>

#include "scheduler/countdown_outlook.h"
#include "ui/controls/properties.h"

countdown_moment read_countdown_moment();
// One of 时钟1's numbers: its period, elapsed time, postponement or lateness.
std::int32_t countdown_timer_value(property prop);
