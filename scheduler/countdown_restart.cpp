#include "scheduler/countdown_restart.h"

#include <cstdint>

#include "desktop/desktop_presence.h"
#include "scheduler/countdown_reading.h"
#include "scheduler/postponement.h"
#include "scheduler/wake_detection.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"
#include "ui/window_registry.h"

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

void follow_sleep_request(const sleep_outcome& outcome) {
    if (sleep_request_slept(outcome.answer, outcome.slept_ms)) {
        restart_countdown_after_wake();
    } else if (window_object* window = find_loaded_window(ids::窗口)) {
        // Once per firing; the keep-awake request went before the sleep request.
        turn_display_off(window->hwnd());
    }
}
