#pragma once
// Shut down, restart, log off, sleep or hibernate, with the shutdown privilege enabled first on
// the NT family. The platform functions are reached through a seam that tests replace.
#include <cstdint>
#include <optional>

namespace power_type {
constexpr std::int32_t shut_down = 1, restart = 2, log_off = 3, sleep = 4, hibernate = 5;
}

// The platform's answer (non-zero when it accepted the request), or 0 for an invalid type or a
// failed privilege step. `force` left out counts as false; passed, it counts when non-zero.
std::int32_t perform_power_action(std::int32_t type, std::optional<std::int32_t> force = std::nullopt);
std::int32_t enable_shutdown_privilege();
