#pragma once
// What the taskbar button shows of the countdown of 时钟1: how far the current period has run, the
// colour that says what the next firing will do, and a tooltip saying what and when. Decided from
// the period, the time since the countdown was last armed or fired, the two check boxes, the
// present local time and the moment of the next firing; platform-independent.
#include <cstdint>
#include <string>

#include "services/date_time.h"

enum class countdown_colour {
    none,     // no countdown: nothing is shown
    normal,   // the next firing shuts down or puts to sleep
    paused,   // neither box is ticked: the next firing does nothing
    warning,  // the last minute before a firing that shuts down or puts to sleep
};

struct countdown_display {
    countdown_colour colour = countdown_colour::none;
    std::uint32_t completed = 0;  // milliseconds of the period that have run
    std::uint32_t total = 0;      // the period in milliseconds
    std::string tooltip;          // GBK; empty when nothing is shown
    bool operator==(const countdown_display&) const = default;
};

// The colour turns to the warning this long before a firing that acts.
constexpr std::uint32_t countdown_warning_ms = 60000;

// `interval_ms` is the period with any postponement of the current interval, 0 (or less) when no
// countdown runs; `elapsed_ms` is the time since the interval started, from arming or from the
// last firing; `at` is the second in which the interval's firing comes.
countdown_display decide_countdown_display(std::int32_t interval_ms, std::uint32_t elapsed_ms, bool shutdown_ticked,
                                           bool sleep_ticked, const date_time_fields& now, const date_time_fields& at);
