#include "desktop/command_guard.h"

#include <shobjidl.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "desktop/command_origin.h"
#include "desktop/last_minute_window.h"
#include "desktop/notification_icon.h"
#include "desktop/taskbar_button.h"
#include "services/win32_handles.h"

namespace {

std::vector<HWND> guarded_windows;
owned_hook modal_loop_filter;

std::optional<command_kind> command_kind_of(UINT message, WPARAM wparam) {
    switch (message) {
        case WM_COMMAND:
            return HIWORD(wparam) == THBN_CLICKED && LOWORD(wparam) == postpone_button_id
                       ? command_kind::thumbnail_postpone
                       : command_kind::control_command;
        case last_minute_window::request_message:
            return command_kind::last_minute_request;
        case notification_icon::callback_message:
            return command_kind::icon_callback;
        default:
            return std::nullopt;
    }
}

bool is_guarded(HWND window) {
    return std::find(guarded_windows.begin(), guarded_windows.end(), window) != guarded_windows.end();
}

// The system's modal loops hand each message that they take from the queue to the thread's
// message filter before they dispatch it; a nonzero answer drops it.
LRESULT CALLBACK filter_modal_loop(int code, WPARAM wparam, LPARAM lparam) {
    if (code >= 0 && refuses_posted_message(*reinterpret_cast<const MSG*>(lparam))) return TRUE;
    return CallNextHookEx(modal_loop_filter.get(), code, wparam, lparam);
}

}  // namespace

void command_guard::attach(HWND window) {
    release();
    window_ = window;
    guarded_windows.push_back(window);
    if (!modal_loop_filter)
        modal_loop_filter =
            owned_hook(SetWindowsHookExA(WH_MSGFILTER, filter_modal_loop, nullptr, GetCurrentThreadId()));
}

void command_guard::release() {
    if (!window_) return;
    std::erase(guarded_windows, window_);
    window_ = nullptr;
    if (guarded_windows.empty()) modal_loop_filter.reset();
}

// A message sent from the own thread and one dispatched from the queue both read as not sent;
// the posted ones never get here.
bool command_guard::refuses(UINT message, WPARAM wparam) const {
    const std::optional<command_kind> kind = command_kind_of(message, wparam);
    if (!kind) return false;
    const message_route route =
        InSendMessageEx(nullptr) == ISMEX_NOSEND ? message_route::own_thread : message_route::other_thread;
    return !takes_command(*kind, route);
}

bool refuses_posted_message(const MSG& message) {
    if (!is_guarded(message.hwnd)) return false;
    const std::optional<command_kind> kind = command_kind_of(message.message, message.wParam);
    return kind && !takes_command(*kind, message_route::posted);
}
