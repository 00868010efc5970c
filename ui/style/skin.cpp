#include "ui/style/skin.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "services/win32_handles.h"

namespace {

owned_hook creation_hook;

BOOL CALLBACK skin_enum_proc(HWND window, LPARAM on) {
    if (on) attach_skin(window);
    else detach_skin(window);
    EnumChildWindows(window, skin_enum_proc, on);
    return TRUE;
}

void enumerate_thread_windows(bool on) { EnumThreadWindows(GetCurrentThreadId(), skin_enum_proc, on); }

// Takes over every control of the thread before its own procedure handles WM_CREATE.
LRESULT CALLBACK skin_create_hook(int code, WPARAM wparam, LPARAM lparam) {
    if (code >= 0) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
        if (call->message == WM_CREATE) attach_skin(call->hwnd);
    }
    return CallNextHookEx(creation_hook.get(), code, wparam, lparam);
}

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

}  // namespace

std::int32_t set_visual_style(std::int32_t style) {
    set_skin_style_number(style);
    if (style >= 1 && style <= 3) {
        stop_skin();
        return start_skin();
    }
    return stop_skin();
}

std::int32_t start_skin() {
    enumerate_thread_windows(true);
    // Without the hook, the controls that exist are still skinned; later ones keep the system look.
    creation_hook = owned_hook(SetWindowsHookExW(WH_CALLWNDPROC, skin_create_hook, nullptr, GetCurrentThreadId()));
    return 1;
}

std::int32_t stop_skin() {
    if (!creation_hook) return 0;
    enumerate_thread_windows(false);
    return creation_hook.reset();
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

LRESULT pass_on_detached(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto found = find_passed_on(window);
    if (found == passed_on_windows().end()) return 0;
    const passed_on_window next = *found;
    if (message == WM_NCDESTROY) passed_on_windows().erase(found);  // the window's last message
    return (next.unicode ? CallWindowProcW : CallWindowProcA)(next.next_proc, window, message, wparam, lparam);
}
