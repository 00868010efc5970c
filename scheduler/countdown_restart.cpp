#include "scheduler/countdown_restart.h"

#include <cstdint>

#include "scheduler/countdown_controls.h"
#include "scheduler/handlers.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

namespace {

// A firing this much later than its interval, or a power request that took longer, means the
// computer slept. Far above how late a timer comes on a busy machine that stays awake, and below
// the shortest sleep that a wake takes.
constexpr std::int32_t slept_ms = 5000;

}  // namespace

void restart_countdown_after_wake() {
    if (!window_is_loaded(ids::窗口)) return;
    const std::int32_t period = countdown_timer_value(property::period);
    if (period <= 0) return;
    // Another period restarts the count; the same one again leaves it running.
    write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
    write_property(ids::窗口, ids::时钟1, property::period, -1, period);
}

void on_时钟1_fired() {
    if (countdown_timer_value(property::lateness) > slept_ms) {
        restart_countdown_after_wake();
        return;
    }
    on_时钟1_periodic();
    // The firing started a new interval: what has run of it is the time the request took.
    if (window_is_loaded(ids::窗口) && countdown_timer_value(property::elapsed) > slept_ms)
        restart_countdown_after_wake();
}
