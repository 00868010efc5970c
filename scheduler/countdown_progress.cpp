#include "scheduler/countdown_progress.h"

#include "scheduler/countdown_display.h"
#include "services/local_clock.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"
#include "ui/taskbar_button.h"

namespace {

bool is_ticked(std::uint32_t box) { return read_property(ids::窗口, box, property::checked).number != 0; }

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

}  // namespace

void show_countdown_progress() {
    // 确定 may have shown a message during which the window was closed.
    if (!window_is_loaded(ids::窗口)) return;
    const std::int32_t period = read_property(ids::窗口, ids::时钟1, property::period).number;
    // While nothing is armed, nothing else is read on the clock's tick.
    if (period <= 0) {
        show_on_taskbar(ids::窗口, {});
        return;
    }
    const auto elapsed = static_cast<std::uint32_t>(read_property(ids::窗口, ids::时钟1, property::elapsed).number);
    const countdown_display display =
        decide_countdown_display(period, elapsed, is_ticked(ids::选择框1), is_ticked(ids::选择框2), read_local_clock());
    show_on_taskbar(ids::窗口, {state_of(display.colour), display.completed, display.total, display.tooltip});
}
