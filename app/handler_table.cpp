#include "app/handler_table.h"

#include <iterator>

#include "scheduler/clock_display.h"
#include "scheduler/countdown_restart.h"
#include "scheduler/handlers.h"
#include "scheduler/outside_update.h"
#include "scheduler/postpone_countdown.h"
#include "services/local_clock.h"
#include "ui/controls/events.h"
#include "ui/main_window_ids.h"
#include "ui/style/skin.h"

namespace {

// The main window's creation-complete handler: the window is drawn in the program's own look.
void on_窗口_created() { set_visual_style(3); }

struct named_handler {
    std::string_view name;
    handler_fn handler;
};

constexpr named_handler handlers[] = {
    {"on_窗口_created", on_窗口_created},       {"on_按钮1_clicked", on_按钮1_clicked},
    {"on_选择框1_clicked", on_选择框1_clicked}, {"on_选择框2_clicked", on_选择框2_clicked},
    {"on_时钟1_periodic", on_时钟1_periodic},   {"on_当前时间变化时钟_periodic", on_当前时间变化时钟_periodic},
};

// The handler, then the countdown outside the window, which the handler may have changed.
template <handler_fn handler>
void then_show_countdown() {
    handler();
    update_outside_view();
}

// The clock's tick: a wake that it slept through first, then the clock display and the countdown
// outside, from one reading of the clock.
void on_clock_tick() {
    restart_countdown_if_tick_slept();
    const local_clock_reading now = read_local_clock_ms();
    show_present_time(now.time);
    update_outside_view(now);
}

// The bindings that run more than their handler: arming and firing, after which the countdown
// starts again (a firing that a wake made late restarts it instead), and the clock's tick, which
// moves it on once a second without a timer of its own.
constexpr named_handler followed_handlers[] = {
    {"on_按钮1_clicked", then_show_countdown<on_按钮1_clicked>},
    {"on_时钟1_periodic", then_show_countdown<on_时钟1_fired>},
    {"on_当前时间变化时钟_periodic", on_clock_tick},
};

template <std::size_t count>
handler_fn find_in(const named_handler (&table)[count], std::string_view name) {
    for (const named_handler& h : table)
        if (h.name == name) return h.handler;
    return nullptr;
}

}  // namespace

handler_fn resolve_handler(std::string_view name) { return find_in(handlers, name); }

void run_desktop_command(std::uint32_t window_id, desktop_command command) {
    // Nothing runs while a window loads, nor after a fatal fault.
    if (window_id != ids::窗口 || event_hold_count() > 0) return;
    switch (command) {
        case desktop_command::resumed:
            then_show_countdown<restart_countdown_after_wake>();
            break;
        case desktop_command::postpone:
            then_show_countdown<postpone_countdown>();
            break;
    }
}

handler_fn resolve_binding(std::string_view name) {
    const handler_fn followed = find_in(followed_handlers, name);
    return followed ? followed : resolve_handler(name);
}
