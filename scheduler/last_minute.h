#pragma once
// The last minute before a firing that acts, as the program's own window says it: the seconds
// left and the firing time, once a second. Balloons may be hidden by a quiet mode of the system;
// that window is not. Decided from the countdown at one moment; platform-independent.
#include <cstdint>
#include <string>

#include "scheduler/countdown_moment.h"
#include "services/date_time.h"

// The bar turns red, and the last-minute window shows, this long before a firing that acts.
inline constexpr std::uint32_t last_minute_ms = 60000;

// "58秒后关机（23时30分）" during the last minute before a firing of `action` (what the next firing
// of `now` does), counting whole seconds up to the firing, which comes in the second `firing`
// (firing_moment.h); empty at any other moment, when nothing will happen, and at the firing itself.
std::string decide_last_minute(const countdown_moment& now, armed_action action, const date_time_fields& firing);
