#pragma once
// The moment of the next firing of 时钟1 in local time, to the millisecond, fixed when an interval
// starts (armed, fired, postponed, restarted after a wake), so that the tooltips, the warnings and
// the keep-awake reason all name the minute in which the firing comes, and keep naming it while
// the clock ticks towards it. Platform-independent.
#include <cstdint>

#include "scheduler/countdown_moment.h"
#include "services/date_time.h"

// A local time: milliseconds since midnight at the start of 30 December 1899, the day 0 of the
// date-time values.
using local_ms = std::int64_t;

local_ms local_ms_of(const date_time_fields& time, std::int32_t millisecond);
// The second in which the moment falls.
date_time_fields fields_of(local_ms moment);

// The firing moment decided at the last update of a window, with the countdown it was decided for.
struct fixed_firing {
    countdown_moment moment;
    local_ms firing = 0;
};

// How far the clock may move against the countdown before the moment is fixed anew: a clock that
// is set (by the user, or a change of time zone or daylight saving time) moves the firing, the
// jitter between the tick count and the clock read a second apart does not.
inline constexpr local_ms clock_set_ms = 2000;

// The firing moment at `clock`, for the countdown `now`: the one kept from `previous` (the last
// update of the same window; null for none) while the same interval runs on, else the clock plus
// the time left.
local_ms decide_firing_moment(const fixed_firing* previous, const countdown_moment& now, local_ms clock);
