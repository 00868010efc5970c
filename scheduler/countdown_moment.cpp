#include "scheduler/countdown_moment.h"

#include <algorithm>

std::uint32_t remaining_ms(const countdown_moment& m) { return m.interval_ms - std::min(m.elapsed_ms, m.interval_ms); }

armed_action next_action(const countdown_moment& m) {
    if (m.period_ms <= 0) return armed_action::none;
    if (m.shutdown_ticked) return armed_action::shut_down;
    return m.sleep_ticked ? armed_action::sleep : armed_action::none;
}
