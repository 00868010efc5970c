#include "scheduler/wake_detection.h"

bool firing_is_wake(std::uint32_t lateness_ms, std::optional<std::uint32_t> slept_ms) {
    if (!slept_ms) return lateness_ms > late_without_sleep_clock_ms;
    return lateness_ms >= slept_through_ms && *slept_ms >= slept_through_ms;
}

bool tick_is_wake(std::uint32_t lateness_ms, std::optional<std::uint32_t> slept_ms) {
    return slept_ms && firing_is_wake(lateness_ms, slept_ms);
}

bool sleep_request_slept(std::int32_t answer, std::optional<std::uint32_t> slept_ms) {
    return slept_ms ? *slept_ms >= slept_through_ms : answer != 0;
}
