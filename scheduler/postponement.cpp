#include "scheduler/postponement.h"

#include <limits>

std::optional<std::uint32_t> postponement_after_postpone(const countdown_moment& now) {
    if (now.period_ms <= 0 || (!now.shutdown_ticked && !now.sleep_ticked)) return std::nullopt;
    constexpr std::uint32_t longest_interval = std::numeric_limits<std::int32_t>::max();
    if (now.interval_ms > longest_interval - postpone_step_ms) return std::nullopt;
    return now.interval_ms - static_cast<std::uint32_t>(now.period_ms) + postpone_step_ms;
}

std::uint32_t postponement_after_wake(const countdown_moment& now) {
    if (now.period_ms <= 0) return 0;
    const std::uint32_t left = remaining_ms(now);
    const auto period = static_cast<std::uint32_t>(now.period_ms);
    return left > period ? left - period : 0;
}
