// The event path from the control objects (and the shell) to the handlers of a loaded window.
#include "services/fatal_fault.h"
#include "ui/controls/control.h"
#include "ui/controls/events.h"
#include "ui/window_registry.h"

namespace {
int hold_count = 0;
}  // namespace

void hold_events() { ++hold_count; }
void release_events() {
    if (hold_count > 0) --hold_count;
}
int event_hold_count() { return hold_count; }

bool raise_event(std::uint32_t window_id, std::uint32_t control_id, std::int32_t event_number) {
    if (hold_count > 0) return false;  // dropped, not kept for later
    window_object* window = find_loaded_window(window_id);
    if (!window) report_fatal_fault("未找到引发事件的窗口", 0);
    if (control_id != 0) {
        const control* source = window->find_control(control_id);
        if (!source) report_fatal_fault("未找到引发事件的窗口组件", 0);
        if (!source->raises_events()) report_fatal_fault("引发事件的窗口组件无效", 0);
    }
    handler_fn handler = window->find_handler(control_id, event_number);
    if (!handler) return false;
    handler();
    return true;
}
