#pragma once
// The computer's local date and time as the operating system presents it (time zone and daylight
// saving applied), to the whole second: milliseconds are dropped, not rounded.
#include <cstdint>

#include "services/date_time.h"

date_time_fields read_local_clock();

// Windows build only: the same with the milliseconds of the present second, for what is fixed
// to the millisecond.
struct local_clock_reading {
    date_time_fields time;
    std::int32_t millisecond = 0;  // 0 to 999
};
local_clock_reading read_local_clock_ms();
