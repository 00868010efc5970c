#include "desktop/command_guard.h"

#include <shobjidl.h>

#include <optional>

#include "desktop/command_origin.h"
#include "desktop/last_minute_window.h"
#include "desktop/notification_icon.h"
#include "desktop/taskbar_button.h"

namespace {

command_guard* first_guard = nullptr;
HHOOK modal_loop_filter = nullptr;  // while any window is guarded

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

// The system's modal loops hand each message that they take from the queue to the thread's
// message filter before they dispatch it; a nonzero answer drops it.
LRESULT CALLBACK filter_modal_loop(int code, WPARAM wparam, LPARAM lparam) {
    if (code >= 0 && command_guard::refuses_posted(*reinterpret_cast<const MSG*>(lparam))) return TRUE;
    return CallNextHookEx(modal_loop_filter, code, wparam, lparam);
}

}  // namespace

void command_guard::attach(HWND window) {
    if (!first_guard)
        modal_loop_filter = SetWindowsHookExW(WH_MSGFILTER, filter_modal_loop, nullptr, GetCurrentThreadId());
    window_ = window;
    next_ = first_guard;
    first_guard = this;
}

void command_guard::release() {
    if (!window_) return;
    for (command_guard** link = &first_guard; *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
    window_ = nullptr;
    if (first_guard) return;
    UnhookWindowsHookEx(modal_loop_filter);
    modal_loop_filter = nullptr;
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

bool command_guard::refuses_posted(const MSG& message) {
    for (const command_guard* guard = first_guard; guard; guard = guard->next_) {
        if (guard->window_ != message.hwnd) continue;
        const std::optional<command_kind> kind = command_kind_of(message.message, message.wParam);
        return kind && !takes_command(*kind, message_route::posted);
    }
    return false;
}
