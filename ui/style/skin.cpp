#include "ui/style/skin.h"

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
