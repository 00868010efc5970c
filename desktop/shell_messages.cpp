#include "desktop/shell_messages.h"

#include <initializer_list>

namespace {

// 0 when the message could not be registered, which no window receives as a registered one.
UINT taskbar_button_created_message() {
    static const UINT message = RegisterWindowMessageA("TaskbarButtonCreated");
    return message;
}

UINT taskbar_created_message() {
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

}  // namespace

bool is_taskbar_button_created(UINT message) { return message != 0 && message == taskbar_button_created_message(); }

bool is_taskbar_created(UINT message) { return message != 0 && message == taskbar_created_message(); }

// ChangeWindowMessageFilterEx exists from Windows 7 on; looked up so that the program still starts
// where it does not.
void let_shell_messages_through(HWND window, UINT callback_message) {
    using filter_fn = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
    static const auto filter = reinterpret_cast<filter_fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "ChangeWindowMessageFilterEx")));
    if (!filter) return;
    for (const UINT message :
         {taskbar_button_created_message(), taskbar_created_message(), static_cast<UINT>(WM_COMMAND), callback_message})
        if (message) filter(window, message, MSGFLT_ALLOW, nullptr);
}
