#include "scheduler/countdown_outside.h"

#include "desktop/desktop_presence.h"
#include "scheduler/countdown_controls.h"
#include "scheduler/firing_moment.h"
#include "scheduler/last_minute.h"
#include "scheduler/postponement.h"
#include "services/local_clock.h"
#include "ui/main_window_ids.h"
#include "ui/window_registry.h"

namespace {

taskbar_state state_of(countdown_colour colour) {
    switch (colour) {
        case countdown_colour::normal:
            return taskbar_state::normal;
        case countdown_colour::paused:
            return taskbar_state::paused;
        case countdown_colour::warning:
            return taskbar_state::error;
        case countdown_colour::none:
            break;
    }
    return taskbar_state::none;
}

taskbar_overlay overlay_of(armed_action action) {
    switch (action) {
        case armed_action::shut_down:
            return taskbar_overlay::shut_down;
        case armed_action::sleep:
            return taskbar_overlay::sleep;
        case armed_action::none:
            break;
    }
    return taskbar_overlay::none;
}

// The moment of the last update and the firing fixed then, for the warnings and the firing's
// time; a new window starts without them.
struct last_update {
    HWND window = nullptr;
    fixed_firing fixed;
};

}  // namespace

void show_countdown_outside() { show_countdown_outside(read_local_clock_ms()); }

void show_countdown_outside(const local_clock_reading& clock) {
    // 确定 may have shown a message during which the window was closed.
    window_object* window = find_loaded_window(ids::窗口);
    if (!window) return;
    static last_update last;
    const countdown_moment now = read_countdown_moment();
    const fixed_firing* previous = last.window == window->hwnd() ? &last.fixed : nullptr;
    const local_ms firing = decide_firing_moment(previous, now, local_ms_of(clock.time, clock.millisecond));
    const date_time_fields firing_second = fields_of(firing);
    const countdown_outlook outlook =
        decide_countdown_outlook(previous ? &previous->moment : nullptr, now, clock.time, firing_second);
    last = {window->hwnd(), {now, firing}};
    const countdown_display& bar = outlook.taskbar;
    const bool can_postpone = postponement_after_postpone(now).has_value();
    desktop_presence& desktop = window->desktop();
    desktop.show(
        {{state_of(bar.colour), bar.completed, bar.total, bar.tooltip, overlay_of(outlook.action), can_postpone},
         outlook.notification_tip,
         outlook.awake_reason,
         {program_name, decide_last_minute(now, outlook.action, firing_second), can_postpone}});
    if (!outlook.warning.empty()) desktop.warn(program_name, outlook.warning);
}
