#include "ui/controls/parent_forwarding.h"

#include "ui/controls/control_base.h"

bool forward_to_control(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    const bool colour_request = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    if (message != WM_COMMAND && !colour_request) return false;
    // Menus and accelerators name no window; other windows are no controls of ours.
    control* sender = control_from_window(reinterpret_cast<HWND>(lparam));
    if (!sender) return false;
    if (colour_request) {
        HBRUSH brush = sender->answer_colour_request(reinterpret_cast<HDC>(wparam));
        if (!brush) return false;
        result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    sender->on_notification(HIWORD(wparam));
    result = 0;
    return true;
}
