#pragma once
// A loaded window: its Win32 window, its control objects and its resolved event bindings.
#include <windows.h>

#include <cstdint>
#include <string_view>

#include "ui/window_template.h"

class control;

using handler_fn = void (*)();
// Maps a handler name of the template to the program's function; null when there is none.
using handler_resolver = handler_fn (*)(std::string_view name);

class window_object {
public:
    virtual ~window_object() = default;
    virtual std::uint32_t id() const = 0;
    virtual HWND hwnd() const = 0;
    // The control object with this identifier, or null when the window has no such control.
    virtual control* find_control(std::uint32_t control_id) const = 0;
    // The handler bound to (control, event); control identifier 0 is the window itself.
    virtual handler_fn find_handler(std::uint32_t control_id, std::int32_t event_number) const = 0;
};

// The loaded window with this identifier whose Win32 window is alive, or null.
window_object* find_loaded_window(std::uint32_t window_id);

// Builds the window from its record (hidden window, controls, containers, stacking, visibility),
// raises its creation-complete event, shows it and marks it loaded. Events are held while it loads.
// Returns null when the window or one of its controls cannot be created.
window_object* load_window(const tpl::window_record& record, handler_resolver resolve);
