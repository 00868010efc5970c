#include "scheduler/countdown_restart.h"

#include <cstdint>
#include <optional>

#include "scheduler/countdown_reading.h"
#include "scheduler/handlers.h"
#include "scheduler/postponement.h"
#include "scheduler/wake_detection.h"
#include "services/power_actions.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"
#include "ui/window_registry.h"

namespace {

// The firing that just came ended an interval that the computer slept through.
bool woke_from_sleep() {
    const std::int32_t slept = countdown_timer_value(property::slept);
    return firing_is_wake(static_cast<std::uint32_t>(countdown_timer_value(property::lateness)),
                          slept >= 0 ? std::optional<std::uint32_t>(slept) : std::nullopt);
}

}  // namespace

void restart_countdown_after_wake() {
    if (!window_is_loaded(ids::窗口)) return;
    const countdown_moment at_wake = read_countdown_moment();
    if (at_wake.period_ms <= 0) return;
    const std::uint32_t kept = postponement_after_wake(at_wake);
    // Another period restarts the count; the same one again leaves it running.
    write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
    write_property(ids::窗口, ids::时钟1, property::period, -1, at_wake.period_ms);
    if (kept) write_property(ids::窗口, ids::时钟1, property::postponement, -1, static_cast<std::int32_t>(kept));
}

void on_时钟1_fired() {
    if (woke_from_sleep()) {
        restart_countdown_after_wake();
        return;
    }
    on_时钟1_periodic();
    // TRUE: the computer slept and is back, however short the sleep; FALSE: it has no such sleep.
    const std::optional<std::int32_t> sleep_answer = take_sleep_answer();
    if (!sleep_answer) return;
    if (*sleep_answer != 0) {
        restart_countdown_after_wake();
    } else if (window_object* window = find_loaded_window(ids::窗口)) {
        turn_display_off(window->hwnd());
    }
}
