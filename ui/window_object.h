#pragma once
// A loaded window: its Win32 window, its control objects and its resolved event bindings.
#include <windows.h>

#include <cstdint>
#include <string_view>

class control;
class desktop_presence;

using handler_fn = void (*)();
// Maps a handler name of the template to the program's function; null when there is none.
using handler_resolver = handler_fn (*)(std::string_view name);

class window_object {
public:
    virtual ~window_object() = default;
    virtual std::uint32_t id() const = 0;
    virtual HWND hwnd() const = 0;
    // From the creation of its Win32 window until that window is destroyed.
    virtual bool alive() const = 0;
    // The control object with this identifier, or null when the window has no such control.
    virtual control* find_control(std::uint32_t control_id) const = 0;
    // The handler bound to (control, event); control identifier 0 is the window itself.
    virtual handler_fn find_handler(std::uint32_t control_id, std::int32_t event_number) const = 0;
    // A key-down that the message loop took for this window or one of its controls, before it is
    // translated and dispatched. True when the window consumed the key.
    virtual bool handle_key_down(const MSG& message) = 0;
    // What the window shows and hears outside itself: taskbar button, notification icon.
    virtual desktop_presence& desktop() = 0;
};
