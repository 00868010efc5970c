#include "scheduler/countdown_restart.h"

#include <cstdint>
#include <optional>

#include "desktop/desktop_presence.h"
#include "scheduler/countdown_reading.h"
#include "scheduler/handlers.h"
#include "scheduler/postponement.h"
#include "scheduler/wake_detection.h"
#include "services/power_actions.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"
#include "ui/window_registry.h"

namespace {

// How much later than its interval the last firing of `timer` came, and how long the computer
// slept in that interval (none where the system cannot tell).
struct firing_delay {
    std::uint32_t lateness_ms;
    std::optional<std::uint32_t> slept_ms;
};

firing_delay last_firing_of(std::uint32_t timer) {
    const std::int32_t slept = read_property(ids::窗口, timer, property::slept).number;
    return {static_cast<std::uint32_t>(read_property(ids::窗口, timer, property::lateness).number),
            slept >= 0 ? std::optional<std::uint32_t>(slept) : std::nullopt};
}

}  // namespace

void restart_countdown_after_wake() {
    window_object* window = find_loaded_window(ids::窗口);
    if (!window) return;
    window->desktop().take_wake();
    const countdown_moment at_wake = read_countdown_moment();
    if (at_wake.period_ms <= 0) return;
    const std::uint32_t kept = postponement_after_wake(at_wake);
    // Another period restarts the count; the same one again leaves it running.
    write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
    write_property(ids::窗口, ids::时钟1, property::period, -1, at_wake.period_ms);
    if (kept) write_property(ids::窗口, ids::时钟1, property::postponement, -1, static_cast<std::int32_t>(kept));
}

void restart_countdown_if_tick_slept() {
    window_object* window = find_loaded_window(ids::窗口);
    if (!window) return;
    const firing_delay tick = last_firing_of(ids::当前时间变化时钟);
    if (window->desktop().is_new_wake_at_tick(tick_is_wake(tick.lateness_ms, tick.slept_ms)))
        restart_countdown_after_wake();
}

void on_时钟1_fired() {
    const firing_delay firing = last_firing_of(ids::时钟1);
    if (firing_is_wake(firing.lateness_ms, firing.slept_ms)) {
        restart_countdown_after_wake();
        return;
    }
    on_时钟1_periodic();
    const std::optional<sleep_outcome> sleep = take_sleep_outcome();
    if (!sleep) return;
    if (sleep_request_slept(sleep->answer, sleep->slept_ms)) {
        restart_countdown_after_wake();
    } else if (window_object* window = find_loaded_window(ids::窗口)) {
        // Once per firing; the keep-awake request went before the sleep request.
        turn_display_off(window->hwnd());
    }
}
