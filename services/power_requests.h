#pragma once
// The program's power requests, on the power platform in use (the system's unless a test
// installed another, services/power_platform.h), and what the last sleep request came to.
#include <cstdint>
#include <optional>

#include "services/power_actions.h"

// The request on the platform in use; the platform's answer, or 0 for an invalid type or a failed
// privilege step.
std::int32_t perform_power_action(std::int32_t type, std::optional<std::int32_t> force = std::nullopt);

// What the last sleep request (SetSystemPowerState with fSuspend TRUE) that reached the platform
// came to: its answer, and how long the computer slept during the call (the tick count against the
// unbiased interrupt time), none where the system cannot tell (before Windows 7). Windows returns
// only after the wake, TRUE when it slept, but a computer with Modern Standby may answer TRUE at
// once without sleeping; FALSE: it did not sleep.
struct sleep_outcome {
    std::int32_t answer = 0;
    std::optional<std::uint32_t> slept_ms;
};
// That outcome, taken once; none when no sleep request was made since the last take.
std::optional<sleep_outcome> take_sleep_outcome();

// Turns the display off through the default procedure of `window`, on the platform in use.
void turn_display_off(window_handle window);
