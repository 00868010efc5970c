// The property and item operations through which handlers read and write controls.
#include "services/fatal_fault.h"
#include "services/heap.h"
#include "ui/controls/control.h"
#include "ui/controls/properties.h"
#include "ui/window_registry.h"

namespace {

// The control whose kind property is accessed; a window that is not loaded, or a control without
// a live Win32 window, is a fatal fault.
control& property_owner(std::uint32_t window_id, std::uint32_t control_id) {
    window_object* window = find_loaded_window(window_id);
    if (!window) report_fatal_fault("未载入欲访问窗口组件所在的窗口", 0);
    control* found = window->find_control(control_id);
    if (!found || !found->hwnd() || !IsWindow(found->hwnd())) report_fatal_fault("指定窗口尚未载入", 0);
    return *found;
}

}  // namespace

property_value read_property(std::uint32_t window_id, std::uint32_t control_id, property prop, std::int32_t) {
    control& owner = property_owner(window_id, control_id);
    property_value value;
    if (prop == property::text) {
        value.text = owner.read_text(prop);
    } else {
        value.number = owner.read_number(prop);
        if (prop == property::checked) value.number = value.number == 1 ? 1 : 0;
    }
    return value;
}

void write_property(std::uint32_t window_id, std::uint32_t control_id, property prop, std::int32_t,
                    std::int32_t number) {
    control& owner = property_owner(window_id, control_id);
    if (prop == property::checked && number != 0) number = 1;
    owner.write_number(prop, number);
}

void write_property(std::uint32_t window_id, std::uint32_t control_id, property prop, std::int32_t, const char* text) {
    property_owner(window_id, control_id).write_text(prop, text ? text : "");
}

bool window_is_loaded(std::uint32_t window_id) { return find_loaded_window(window_id) != nullptr; }

char* list_item_text(std::uint32_t window_id, std::uint32_t control_id, std::int32_t index) {
    window_object* window = find_loaded_window(window_id);
    control* found = window ? window->find_control(control_id) : nullptr;
    if (!found || !found->hwnd() || !IsWindow(found->hwnd()))
        report_fatal_fault("指定窗口或窗口组件不存在或尚未载入", 0);
    return found->item_text(index);
}
