#include "scheduler/wake_detection.h"

bool firing_is_wake(std::uint32_t lateness_ms, std::optional<std::uint32_t> slept_ms) {
    if (!slept_ms) return lateness_ms > late_without_sleep_clock_ms;
    return lateness_ms >= slept_through_ms && *slept_ms >= slept_through_ms;
}
