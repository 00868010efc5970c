#include "app/handler_table.h"

#include "scheduler/countdown_restart.h"
#include "scheduler/handlers.h"
#include "scheduler/outside_update.h"
#include "scheduler/postpone_countdown.h"
#include "ui/controls/events.h"
#include "ui/main_window_ids.h"
#include "ui/style/skin.h"

namespace {

// The main window's creation-complete handler: the window is drawn in the program's own look.
void on_窗口_created() { set_visual_style(3); }

// The handler, then the countdown outside the window, which the handler may have changed.
template <handler_fn handler>
void then_show_countdown() {
    handler();
    update_outside_view();
}

template <handler_fn handler>
constexpr named_handler alone(std::string_view name) {
    return {name, handler, handler};
}

template <handler_fn handler>
constexpr named_handler followed(std::string_view name) {
    return {name, handler, then_show_countdown<handler>};
}

// Arming and a firing change the countdown, and the outside follows them at once; a box's new tick
// shows there at the clock's next tick, which brings the outside up to date itself, from the one
// reading of the clock that it shows.
constexpr named_handler handlers[] = {
    alone<on_窗口_created>("on_窗口_created"),
    followed<on_按钮1_clicked>("on_按钮1_clicked"),
    alone<on_选择框1_clicked>("on_选择框1_clicked"),
    alone<on_选择框2_clicked>("on_选择框2_clicked"),
    followed<on_时钟1_periodic>("on_时钟1_periodic"),
    alone<on_当前时间变化时钟_periodic>("on_当前时间变化时钟_periodic"),
};

}  // namespace

std::span<const named_handler> program_handlers() { return handlers; }

handler_fn resolve_binding(std::string_view name) {
    for (const named_handler& h : handlers)
        if (h.name == name) return h.binding;
    return nullptr;
}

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
