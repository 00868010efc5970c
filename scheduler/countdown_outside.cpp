#include "scheduler/countdown_outside.h"

#include "desktop/desktop_presence.h"
#include "scheduler/countdown_controls.h"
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

// The moment of the last update, for the warnings; a new window starts without one.
struct last_update {
    HWND window = nullptr;
    countdown_moment moment;
};

}  // namespace

void show_countdown_outside() { show_countdown_outside(read_local_clock()); }

void show_countdown_outside(const date_time_fields& clock) {
    // 确定 may have shown a message during which the window was closed.
    window_object* window = find_loaded_window(ids::窗口);
    if (!window) return;
    static last_update last;
    const countdown_moment now = read_countdown_moment();
    const countdown_moment* previous = last.window == window->hwnd() ? &last.moment : nullptr;
    const countdown_outlook outlook = decide_countdown_outlook(previous, now, clock);
    last = {window->hwnd(), now};
    const countdown_display& bar = outlook.taskbar;
    desktop_presence& desktop = window->desktop();
    desktop.show({{state_of(bar.colour), bar.completed, bar.total, bar.tooltip, overlay_of(outlook.action),
                   postponement_after_postpone(now).has_value()},
                  outlook.notification_tip,
                  outlook.awake_reason});
    if (!outlook.warning.empty()) desktop.warn(program_name, outlook.warning);
}
