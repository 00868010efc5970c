#include "ui/style/skin.h"

#include "ui/win32_handles.h"

namespace {

owned_hook creation_hook;
skinned_control* records = nullptr;  // newest first

// Kinds the skin takes over. Radio buttons, combo boxes, their lists and up-downs are classified
// but left alone: no window of this program has one, so the skin has no painter for them.
bool is_registered_kind(std::int32_t kind) {
    return kind == skin_kind::push_button || kind == skin_kind::check_box || kind == skin_kind::edit ||
           kind == skin_kind::group_box;
}

constexpr UINT redraw_whole_window = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW;

BOOL CALLBACK skin_enum_proc(HWND window, LPARAM on) {
    if (on)
        attach_skin(window);
    else
        detach_skin(window);
    EnumChildWindows(window, skin_enum_proc, on);
    return TRUE;
}

void enumerate_thread_windows(bool on) {
    EnumThreadWindows(GetCurrentThreadId(), skin_enum_proc, on);
}

// Takes over every control of the thread before its own procedure handles WM_CREATE.
LRESULT CALLBACK skin_create_hook(int code, WPARAM wparam, LPARAM lparam) {
    if (code >= 0) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
        if (call->message == WM_CREATE) attach_skin(call->hwnd);
    }
    return CallNextHookEx(creation_hook.get(), code, wparam, lparam);
}

}  // namespace

std::int32_t set_visual_style(std::int32_t style) {
    skin_style_number = style;
    if (style >= 1 && style <= 3) {
        stop_skin();
        return start_skin();
    }
    return stop_skin();
}

std::int32_t start_skin() {
    enumerate_thread_windows(true);
    // Without the hook, the controls that exist are still skinned; later ones keep the system look.
    creation_hook = owned_hook(SetWindowsHookExA(WH_CALLWNDPROC, skin_create_hook, nullptr, GetCurrentThreadId()));
    return 1;
}

std::int32_t stop_skin() {
    if (!creation_hook) return 0;
    enumerate_thread_windows(false);
    return creation_hook.reset();
}

skinned_control* find_skinned_control(HWND window) {
    for (skinned_control* control = records; control; control = control->next)
        if (control->window == window) return control;
    return nullptr;
}

skinned_control* first_skinned_control() { return records; }

skinned_control* attach_skin(HWND window) {
    if (find_skinned_control(window)) return nullptr;
    const std::int32_t kind = classify_control(window);
    if (!is_registered_kind(kind)) return nullptr;

    const LONG style = GetWindowLongA(window, GWL_STYLE);
    auto* control = static_cast<skinned_control*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(skinned_control)));
    if (!control) return nullptr;  // the window keeps its system look
    control->window = window;
    control->kind = kind;
    if (style & WS_DISABLED) control->state |= skin_state::disabled;
    if (GetFocus() == window) control->state |= skin_state::focused;
    control->next = records;
    records = control;

    control->previous_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(skin_window_proc)));
    if (!control->previous_proc) {  // not subclassed (not a window of this process)
        records = control->next;
        HeapFree(GetProcessHeap(), 0, control);
        return nullptr;
    }

    // From here on the messages sent below pass through skin_window_proc.
    if (kind == skin_kind::push_button || kind == skin_kind::check_box) {
        if ((style & 0x1F) == BS_DEFPUSHBUTTON) control->state |= skin_state::default_button;
        const LRESULT check = SendMessageA(window, BM_GETCHECK, 0, 0);
        if (check == BST_CHECKED) control->state |= skin_state::checked;
        if (check == BST_INDETERMINATE) control->state |= skin_state::indeterminate;
    } else if (kind == skin_kind::edit && (style & ES_READONLY)) {
        control->state |= skin_state::read_only;
    }
    RedrawWindow(window, nullptr, nullptr, redraw_whole_window);
    return control;
}

void detach_skin(HWND window) {
    skinned_control** link = &records;
    while (*link && (*link)->window != window) link = &(*link)->next;
    skinned_control* control = *link;
    if (!control) return;
    *link = control->next;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control->previous_proc));
    HeapFree(GetProcessHeap(), 0, control);
    RedrawWindow(window, nullptr, nullptr, redraw_whole_window);
}
