#include "services/clock_platform.h"

std::optional<std::uint32_t> time_asleep(const clock_reading& from, const clock_reading& to) {
    if (!from.unbiased || !to.unbiased || *to.unbiased < *from.unbiased) return std::nullopt;
    const std::uint32_t took = to.tick - from.tick;
    const std::uint64_t worked = *to.unbiased - *from.unbiased;
    return worked < took ? static_cast<std::uint32_t>(took - worked) : 0;
}
