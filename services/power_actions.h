#pragma once
// Shut down, restart, log off, sleep or hibernate on a power platform, with the shutdown privilege
// enabled first on the NT family. The program makes its requests on the platform in use
// (services/power_requests.h); tests hand these a recording platform of their own.
#include <cstdint>
#include <optional>

#include "services/power_platform.h"

namespace power_type {
constexpr std::int32_t shut_down = 1, restart = 2, log_off = 3, sleep = 4, hibernate = 5;
}

// What a request came to: the platform's answer (non-zero when it accepted the request; 0 for an
// invalid type or a failed privilege step), and whether the platform was asked at all (not for an
// invalid type, nor after a failed privilege step). `force` left out counts as false; passed, it
// counts when non-zero.
struct power_outcome {
    std::int32_t answer = 0;
    bool asked = false;
};
power_outcome request_power_action(power_platform& platform, std::int32_t type,
                                   std::optional<std::int32_t> force = std::nullopt);
// 1 when the process token now has the shutdown privilege enabled (or the platform has no
// privileges), 0 otherwise.
std::int32_t enable_shutdown_privilege(power_platform& platform);
