#pragma once
// The clock display's one step, writing a local time into 编辑框1: its handler takes the time from
// the local clock, the clock's tick hands on the one it read for everything the tick brings up to date.
#include "services/date_time.h"

// Shows `now` in 编辑框1 in the text form of date_time_to_text.
void show_present_time(const date_time_fields& now);
