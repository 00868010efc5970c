#pragma once
// Shut down, restart, log off, sleep or hibernate, with the shutdown privilege enabled first on
// the NT family. The platform functions are reached through a seam that tests replace.
#include <cstdint>
#include <optional>

#include "services/power_platform.h"

namespace power_type {
constexpr std::int32_t shut_down = 1, restart = 2, log_off = 3, sleep = 4, hibernate = 5;
}

// The platform's answer (non-zero when it accepted the request), or 0 for an invalid type or a
// failed privilege step. `force` left out counts as false; passed, it counts when non-zero.
std::int32_t perform_power_action(power_platform& platform, std::int32_t type,
                                  std::optional<std::int32_t> force = std::nullopt);
// The same request with what it came to: the answer, and whether the platform was asked at all
// (not for an invalid type, nor after a failed privilege step).
struct power_outcome {
    std::int32_t answer = 0;
    bool asked = false;
};
power_outcome request_power_action(power_platform& platform, std::int32_t type,
                                   std::optional<std::int32_t> force = std::nullopt);
// 1 when the process token now has the shutdown privilege enabled (or the platform has no
// privileges), 0 otherwise.
std::int32_t enable_shutdown_privilege(power_platform& platform);

// Windows build only: the same on the installed platform (the real one unless a test installed
// another).
std::int32_t perform_power_action(std::int32_t type, std::optional<std::int32_t> force = std::nullopt);
std::int32_t enable_shutdown_privilege();
// What the last sleep request (SetSystemPowerState with fSuspend TRUE) that reached the installed
// platform came to: its answer, and how long the computer slept during the call (the tick count
// against the unbiased interrupt time), none where the system cannot tell (before Windows 7).
// Windows returns only after the wake, TRUE when it slept, but a computer with Modern Standby may
// answer TRUE at once without sleeping; FALSE: it did not sleep.
struct sleep_outcome {
    std::int32_t answer = 0;
    std::optional<std::uint32_t> slept_ms;
};
// Windows build only: that outcome, taken once; none when no sleep request was made since the
// last take.
std::optional<sleep_outcome> take_sleep_outcome();
// Windows build only: turns the display off through the default procedure of `window`, on the
// installed platform.
void turn_display_off(window_handle window);
