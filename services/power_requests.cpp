#include "services/power_requests.h"

#include <utility>

#include "services/clock_platform.h"

namespace {

std::optional<sleep_outcome> last_sleep;

}  // namespace

std::int32_t perform_power_action(std::int32_t type, std::optional<std::int32_t> force) {
    // Across a sleep the tick count runs on and the unbiased interrupt time stands still.
    const clock_reading before = read_clocks();
    const power_outcome outcome = request_power_action(active_power_platform(), type, force);
    if (outcome.asked && type == power_type::sleep) last_sleep = {outcome.answer, time_asleep(before, read_clocks())};
    return outcome.answer;
}

std::optional<sleep_outcome> take_sleep_outcome() { return std::exchange(last_sleep, std::nullopt); }

void turn_display_off(window_handle window) { active_power_platform().turn_display_off(window); }
