#pragma once
// Everything outside the window that follows the countdown of 时钟1, decided from the controls at
// one moment and at the moment before: the taskbar button, the action that the overlay icon, the
// notification icon and the keep-awake request stand for, and the warnings before a firing that
// acts. Platform-independent.
#include <cstdint>
#include <string>

#include "scheduler/countdown_display.h"

// The name that titles the warnings and the keep-awake request.
inline constexpr char program_name[] = "Quorvel定时关机工具";

enum class armed_action { none, shut_down, sleep };

// The countdown as the controls hold it at one moment.
struct countdown_moment {
    std::int32_t period_ms = 0;     // 0: nothing armed
    std::uint32_t interval_ms = 0;  // the current interval: the period with any postponement
    std::uint32_t elapsed_ms = 0;   // since the current interval started
    bool shutdown_ticked = false, sleep_ticked = false;
};

// What is left of the current interval, 0 once it has run out.
std::uint32_t remaining_ms(const countdown_moment& m);

struct countdown_outlook {
    countdown_display taskbar;
    // What the next firing does; none while nothing is armed or neither box is ticked.
    armed_action action = armed_action::none;
    std::string notification_tip;  // GBK; empty: no notification icon
    std::string awake_reason;      // GBK; empty: the system is not kept awake
    std::string warning;           // GBK; the balloon due at this moment, empty for none
    bool operator==(const countdown_outlook&) const = default;
};

// A warning comes when the time left crosses one of these leads, if the interval is longer than
// the lead; the nearer lead wins when one step crosses both.
inline constexpr std::uint32_t warning_leads_ms[] = {60000, 300000};

// `previous` is the moment of the last decision for the same window, null for the first one;
// `firing` is the second in which the firing of the current interval comes (firing_moment.h).
countdown_outlook decide_countdown_outlook(const countdown_moment* previous, const countdown_moment& now,
                                           const date_time_fields& clock, const date_time_fields& firing);
