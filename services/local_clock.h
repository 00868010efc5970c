#pragma once
// The computer's local date and time as the operating system presents it (time zone and daylight
// saving applied), to the whole second: milliseconds are dropped, not rounded.
#include "services/date_time.h"

date_time_fields read_local_clock();
