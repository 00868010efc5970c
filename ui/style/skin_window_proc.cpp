#include "ui/style/skin.h"

#include <windowsx.h>

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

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

// Kinds the skin takes over. Radio buttons, combo boxes, their lists and up-downs are classified
// but left alone: no window of this program has one, so the skin has no painter for them.
bool is_registered_kind(std::int32_t kind) {
    return kind == skin_kind::push_button || kind == skin_kind::check_box || kind == skin_kind::edit ||
           kind == skin_kind::group_box;
}

// A procedure set in the ANSI form makes a window an ANSI one, whose texts then pass through the
// system code page: the skin's procedure goes in front of a Unicode window in the wide form, and
// the messages it gets in one form it hands on in the same.
WNDPROC set_window_procedure(HWND window, bool unicode, WNDPROC procedure) {
    const auto value = reinterpret_cast<LONG_PTR>(procedure);
    return reinterpret_cast<WNDPROC>(unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                             : SetWindowLongPtrA(window, GWLP_WNDPROC, value));
}

// Read in the form it was set in, a window procedure is the procedure itself; in the other form, a
// handle that converts the messages.
WNDPROC window_procedure(HWND window, bool unicode) {
    return reinterpret_cast<WNDPROC>(unicode ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                             : GetWindowLongPtrA(window, GWLP_WNDPROC));
}

// The form in which a window's messages reach skin_window_proc, and are handed on.
using procedure_call = LRESULT(WINAPI*)(WNDPROC, HWND, UINT, WPARAM, LPARAM);
using default_procedure = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
procedure_call call_in_form(bool unicode) { return unicode ? CallWindowProcW : CallWindowProcA; }
default_procedure default_in_form(bool unicode) { return unicode ? DefWindowProcW : DefWindowProcA; }

// The record goes with its painter's kept surface.
void free_record(skinned_control* control) {
    control->~skinned_control();
    HeapFree(GetProcessHeap(), 0, control);
}

constexpr UINT redraw_whole_window = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW;

// A window that was subclassed again over skin_window_proc (a control created while the skin was
// on, whose object then put its own procedure in front) cannot have the skin's procedure taken
// out of its chain: giving it the procedure the skin saw would cut the later one out. Detached,
// such a window keeps skin_window_proc, which then only hands its messages on.
struct passed_on_window {
    HWND window;
    WNDPROC next_proc;
    bool unicode;  // the form skin_window_proc was set in
};
std::vector<passed_on_window>& passed_on_windows() {
    static std::vector<passed_on_window> windows;
    return windows;
}

std::vector<passed_on_window>::iterator find_passed_on(HWND window) {
    auto& windows = passed_on_windows();
    return std::find_if(windows.begin(), windows.end(),
                        [window](const passed_on_window& w) { return w.window == window; });
}

// What is kept of a detached window that still has skin_window_proc in its chain, which is then
// forgotten; nothing when the window is not one of those.
std::optional<passed_on_window> take_passed_on(HWND window) {
    const auto found = find_passed_on(window);
    if (found == passed_on_windows().end()) return std::nullopt;
    const passed_on_window taken = *found;
    passed_on_windows().erase(found);
    return taken;
}

LRESULT pass_on(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto found = find_passed_on(window);
    if (found == passed_on_windows().end()) return 0;
    const passed_on_window next = *found;
    if (message == WM_NCDESTROY) passed_on_windows().erase(found);  // the window's last message
    return call_in_form(next.unicode)(next.next_proc, window, message, wparam, lparam);
}

}  // namespace

void paint_skinned_control(skinned_control& control) {
    const picture_inputs now = read_picture_inputs(control);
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
    if (!control) return pass_on(window, message, wparam, lparam);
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
                              control->inside_own_paint};
    const routing_decision decision = decide_skin_message(input);
    control->state = decision.state;
    if (decision.request_mouse_leave) request_mouse_leave(window);
    const caret_hiding hiding = caret_hiding_for(input, decision);

    using namespace skin_action;
    const std::uint32_t action = decision.action;
    LRESULT result = 0;
    // HideCaret does nothing for a window that does not own the caret, and then needs no ShowCaret.
    bool caret_hidden = hiding == caret_hiding::around_own_paint && HideCaret(window);
    if (action & own_first) {
        const bool own_paint = message == WM_PAINT, was_inside = control->inside_own_paint;
        if (own_paint) control->inside_own_paint = true;
        result = call_own(previous, window, message, wparam, lparam);
        // The procedure may have destroyed the window or switched the skin off (and on again).
        if (skinned_control* still_registered = own_paint ? find_skinned_control(window) : nullptr)
            still_registered->inside_own_paint = was_inside;
    }
    if (action & default_first) result = call_default(window, message, wparam, lparam);
    if (action & paint) {
        if (skinned_control* still_registered = find_skinned_control(window)) {
            if (hiding == caret_hiding::around_paint) caret_hidden = HideCaret(window);
            repaint(*still_registered);
        }
    }
    if (caret_hidden) ShowCaret(window);
    if ((action & own_after) && !(action & own_first)) result = call_own(previous, window, message, wparam, lparam);
    if (action & default_after) result = call_default(window, message, wparam, lparam);
    if (action & return_code) return action & code_mask;
    return result;
}

skinned_control* attach_skin(HWND window) {
    if (find_skinned_control(window)) return nullptr;
    const std::int32_t kind = classify_control(window);
    if (!is_registered_kind(kind)) return nullptr;

    const LONG style = GetWindowLongA(window, GWL_STYLE);
    void* memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(skinned_control));
    if (!memory) return nullptr;  // the window keeps its system look
    auto* control = new (memory) skinned_control{};
    control->window = window;
    control->kind = kind;
    if (style & WS_DISABLED) control->state |= skin_state::disabled;
    if (GetFocus() == window) control->state |= skin_state::focused;
    keep_skinned_control(control);

    // A window detached while another procedure stood in front of the skin's still has the skin's.
    if (const auto passed_on = take_passed_on(window)) {
        control->previous_proc = passed_on->next_proc;
        control->unicode = passed_on->unicode;
    } else {
        control->unicode = IsWindowUnicode(window);
        control->previous_proc = set_window_procedure(window, control->unicode, skin_window_proc);
    }
    if (!control->previous_proc) {  // not subclassed (not a window of this process)
        forget_skinned_control(window);
        free_record(control);
        return nullptr;
    }

    // From here on the messages sent below pass through skin_window_proc.
    if (kind == skin_kind::push_button || kind == skin_kind::check_box) {
        if ((style & 0x1F) == BS_DEFPUSHBUTTON) control->state |= skin_state::default_button;
        const LRESULT check = SendMessageW(window, BM_GETCHECK, 0, 0);
        if (check == BST_CHECKED) control->state |= skin_state::checked;
        if (check == BST_INDETERMINATE) control->state |= skin_state::indeterminate;
    } else if (kind == skin_kind::edit && (style & ES_READONLY)) {
        control->state |= skin_state::read_only;
    }
    control->font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    control->font_known = true;
    RedrawWindow(window, nullptr, nullptr, redraw_whole_window);
    return control;
}

void detach_skin(HWND window) {
    skinned_control* control = forget_skinned_control(window);
    if (!control) return;
    if (window_procedure(window, control->unicode) == skin_window_proc)
        set_window_procedure(window, control->unicode, control->previous_proc);
    else passed_on_windows().push_back({window, control->previous_proc, control->unicode});
    free_record(control);
    RedrawWindow(window, nullptr, nullptr, redraw_whole_window);
}
