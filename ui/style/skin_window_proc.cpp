#include "ui/style/skin.h"

#include <windowsx.h>

#include "ui/style/kept_picture.h"
#include "ui/style/message_routing.h"
#include "ui/style/painters.h"
#include "services/win32_handles.h"

static_assert(skin_message::set_focus == WM_SETFOCUS && skin_message::kill_focus == WM_KILLFOCUS &&
              skin_message::enable == WM_ENABLE && skin_message::set_text == WM_SETTEXT &&
              skin_message::paint == WM_PAINT && skin_message::erase_background == WM_ERASEBKGND &&
              skin_message::nc_paint == WM_NCPAINT && skin_message::nc_mouse_move == WM_NCMOUSEMOVE &&
              skin_message::button_set_check == BM_SETCHECK && skin_message::button_set_state == BM_SETSTATE &&
              skin_message::button_set_style == BM_SETSTYLE && skin_message::horizontal_scroll == WM_HSCROLL &&
              skin_message::vertical_scroll == WM_VSCROLL && skin_message::mouse_move == WM_MOUSEMOVE &&
              skin_message::left_button_down == WM_LBUTTONDOWN && skin_message::left_button_up == WM_LBUTTONUP &&
              skin_message::mouse_leave == WM_MOUSELEAVE && skin_message::left_button_held == MK_LBUTTON);

namespace {

// The parent's colours for the control, as it answers WM_CTLCOLORBTN.
void refresh_colours(skinned_control& control) {
    const window_dc dc = window_dc::client_area(control.window);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(control.window), WM_CTLCOLORBTN,
                                                       reinterpret_cast<WPARAM>(dc.get()),
                                                       reinterpret_cast<LPARAM>(control.window)));
    LOGBRUSH logical{};
    GetObjectW(brush, sizeof logical, &logical);
    control.background_brush = brush;
    control.background_colour = logical.lbColor;
    control.text_colour = GetTextColor(dc.get());
}

// Asks for WM_MOUSELEAVE, from user32 itself: the common controls' _TrackMouseEvent only hands
// the request on to it, and would load that library and its window classes. Windows posts the
// message at once when the pointer has already left by the time of the request; some Win32
// implementations never send it then, and the control would stay hot for good. So the control is
// told itself when the pointer is no longer over it.
void request_mouse_leave(HWND window) {
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, window, 0};
    TrackMouseEvent(&request);
    POINT pointer{};
    if (GetCursorPos(&pointer) && WindowFromPoint(pointer) != window) PostMessageW(window, WM_MOUSELEAVE, 0, 0);
}

skin_painter repaint = paint_skinned_control;

// The form in which a window's messages reach skin_window_proc, and are handed on.
using procedure_call = LRESULT(WINAPI*)(WNDPROC, HWND, UINT, WPARAM, LPARAM);
using default_procedure = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
procedure_call call_in_form(bool unicode) { return unicode ? CallWindowProcW : CallWindowProcA; }
default_procedure default_in_form(bool unicode) { return unicode ? DefWindowProcW : DefWindowProcA; }

}  // namespace

void paint_skinned_control(skinned_control& control) {
    const picture_inputs now = read_picture_inputs(control);
    // A paint's context reaches the client area only: a window with a frame is painted onto its own.
    if (now.client_width != now.window_width || now.client_height != now.window_height) control.paint_context = nullptr;
    if (show_kept_picture(control, now)) return;
    control.surface.forget_picture();  // until the painter has copied a new one
    switch (control.kind) {
        case skin_kind::push_button:
            paint_push_button(control);
            break;
        case skin_kind::check_box:
            paint_check_box(control);
            break;
        case skin_kind::edit:
            paint_edit_frame(control);
            break;
        case skin_kind::group_box:
            paint_group_box(control);
            break;
    }
    control.painted_with = now;
}

void set_skin_repaint(skin_painter painter) { repaint = painter ? painter : paint_skinned_control; }

LRESULT CALLBACK skin_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    skinned_control* control = find_skinned_control(window);
    if (!control) return pass_on_detached(window, message, wparam, lparam);
    const WNDPROC previous = control->previous_proc;
    const procedure_call call_own = call_in_form(control->unicode);
    const default_procedure call_default = default_in_form(control->unicode);

    switch (message) {
        case WM_DESTROY: {
            const LRESULT result = call_own(previous, window, message, wparam, lparam);
            detach_skin(window);
            return result;
        }
        case EM_SETREADONLY:
            if (control->kind == skin_kind::edit) return call_own(previous, window, message, wparam, lparam);
            break;
        case WM_LBUTTONDOWN:
            if (control->kind == skin_kind::up_down) return call_own(previous, window, message, wparam, lparam);
            break;
        case WM_ERASEBKGND:
            if (takes_parent_colours(control->kind)) refresh_colours(*control);
            break;
        case WM_SETFONT:
            control->font = reinterpret_cast<HFONT>(wparam);
            control->font_known = true;
            break;
    }

    RECT client{};
    if (routes_by_client_size(control->kind, message)) GetClientRect(window, &client);
    const routing_input input{control->state,
                              control->kind,
                              message,
                              wparam,
                              GET_X_LPARAM(lparam),
                              GET_Y_LPARAM(lparam),
                              client.right - client.left,
                              client.bottom - client.top,
                              control->inside_skin_paint};
    const routing_decision decision = decide_skin_message(input);
    control->state = decision.state;
    if (decision.request_mouse_leave) request_mouse_leave(window);

    using namespace skin_action;
    const std::uint32_t action = decision.action;
    LRESULT result = 0;
    const bool was_inside = control->inside_skin_paint;
    PAINTSTRUCT skin_paint;  // of a WM_PAINT that the skin begins itself; no context when it begins none
    skin_paint.hdc = nullptr;
    if (action & begin_paint) {
        control->inside_skin_paint = true;  // for the WM_NCPAINT and WM_ERASEBKGND that BeginPaint sends
        wparam = reinterpret_cast<WPARAM>(BeginPaint(window, &skin_paint));
    }
    if (action & own_first) result = call_own(previous, window, message, wparam, lparam);
    if (action & default_first) result = call_default(window, message, wparam, lparam);
    // The procedures may have destroyed the window or switched the skin off (and on again).
    bool caret_hidden = false;
    if (action & paint) {
        if (skinned_control* still_registered = find_skinned_control(window)) {
            // HideCaret does nothing for a window that does not own the caret, and then needs no ShowCaret.
            if (hides_caret_around_paint(input, decision)) caret_hidden = HideCaret(window);
            still_registered->paint_context = skin_paint.hdc;
            repaint(*still_registered);
            still_registered->paint_context = nullptr;
        }
    }
    if (caret_hidden) ShowCaret(window);
    if (action & begin_paint) {
        EndPaint(window, &skin_paint);
        if (skinned_control* still_registered = find_skinned_control(window))
            still_registered->inside_skin_paint = was_inside;
    }
    if ((action & own_after) && !(action & own_first)) result = call_own(previous, window, message, wparam, lparam);
    if (action & default_after) result = call_default(window, message, wparam, lparam);
    if (action & return_code) return action & code_mask;
    return result;
}
