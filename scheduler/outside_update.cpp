#include "scheduler/outside_update.h"

#include "desktop/desktop_presence.h"
#include "scheduler/countdown_reading.h"
#include "scheduler/firing_moment.h"
#include "scheduler/outside_view.h"
#include "ui/main_window_ids.h"
#include "ui/window_registry.h"

namespace {

// The moment of the last update and the firing fixed then, for the warnings and the firing's
// time; a new window starts without them.
struct last_update {
    HWND window = nullptr;
    fixed_firing fixed;
};

}  // namespace

void update_outside_view() { update_outside_view(read_local_clock()); }

void update_outside_view(const local_clock_reading& clock) {
    // 确定 may have shown a message during which the window was closed.
    window_object* window = find_loaded_window(ids::窗口);
    if (!window) return;
    static last_update last;
    const countdown_moment now = read_countdown_moment();
    const fixed_firing* previous = last.window == window->hwnd() ? &last.fixed : nullptr;
    const local_ms firing = decide_firing_moment(previous, now, local_ms_of(clock.time, clock.millisecond));
    const date_time_fields firing_second = fields_of(firing);
    const std::string warning = decide_warning(previous ? &previous->moment : nullptr, now, firing_second);
    last = {window->hwnd(), {now, firing}};
    desktop_presence& desktop = window->desktop();
    desktop.show(decide_outside_view(now, clock.time, firing_second));
    if (!warning.empty()) desktop.warn(program_name, warning);
}

void let_system_sleep() {
    if (window_object* window = find_loaded_window(ids::窗口)) window->desktop().let_system_sleep();
}
