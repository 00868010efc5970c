#include "desktop/desktop_presence.h"

#include <shobjidl.h>

#include "desktop/shell_messages.h"

static_assert(power_event::suspend == PBT_APMSUSPEND);
static_assert(power_event::resume_suspend == PBT_APMRESUMESUSPEND);
static_assert(power_event::resume_automatic == PBT_APMRESUMEAUTOMATIC);

namespace {

desktop_command_handler command_handler = nullptr;

void run_command(std::uint32_t window_id, desktop_command command) {
    if (command_handler) command_handler(window_id, command);
}

// What the last-minute window's buttons send; anything else that arrives so asks for nothing.
desktop_request last_minute_request(WPARAM wparam) {
    const auto request = static_cast<desktop_request>(wparam);
    return request == desktop_request::postpone || request == desktop_request::close_window ? request
                                                                                            : desktop_request::none;
}

// Shown, restored if minimised, and brought forward.
void bring_forward(HWND window) {
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window);
}

}  // namespace

desktop_command_handler install_desktop_command_handler(desktop_command_handler handler) {
    return std::exchange(command_handler, handler);
}

void desktop_presence::attach(HWND window, std::uint32_t window_id) {
    window_ = window;
    window_id_ = window_id;
    guard_.attach(window);
    let_shell_messages_through(window, notification_icon::callback_message);
    taskbar_.attach(window);
    icon_.attach(window);
    power_notification_.register_window(window);
}

bool desktop_presence::handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    result = 0;
    if (guard_.refuses(message, wparam)) return true;
    if (is_taskbar_button_created(message)) {
        taskbar_.on_button_created();
        return true;
    }
    if (is_taskbar_created(message)) {
        icon_.on_taskbar_created();
        return true;
    }
    switch (message) {
        case notification_icon::callback_message:
            carry_out(icon_.on_callback(wparam, lparam));
            return true;
        case last_minute_window::request_message:
            carry_out(last_minute_request(wparam));
            return true;
        case WM_COMMAND:
            // The thumbnail toolbar's button, from wherever it came; the controls' notifications go on
            // to the window.
            if (HIWORD(wparam) != THBN_CLICKED || LOWORD(wparam) != postpone_button_id) return false;
            run_command(window_id_, desktop_command::postpone);
            return true;
        case WM_POWERBROADCAST:
            if (resumes_.is_new_wake(static_cast<std::uint32_t>(wparam)))
                run_command(window_id_, desktop_command::resumed);
            result = TRUE;
            return true;
        default:
            return false;
    }
}

void desktop_presence::show(const desktop_view& view) {
    taskbar_.show(view.taskbar);
    icon_.show(view.notification_tip);
    last_minute_.show(window_, view.last_minute);
    if (view.taskbar.action != armed_action::sleep) sleep_asked_ = false;
    if (view.awake_reason.empty() || sleep_asked_) awake_.release(active_keep_awake_platform());
    else awake_.hold(active_keep_awake_platform(), view.awake_reason);
}

void desktop_presence::warn(const std::string& title, const std::string& text) { icon_.warn(title, text); }

bool desktop_presence::is_new_wake_at_tick(bool slept_through) { return resumes_.is_new_wake_at_tick(slept_through); }

void desktop_presence::take_wake() {
    resumes_.take_wake();
    sleep_asked_ = false;
}

void desktop_presence::let_system_sleep() {
    awake_.release(active_keep_awake_platform());
    sleep_asked_ = true;
}

void desktop_presence::release() {
    taskbar_.release();
    icon_.release();
    last_minute_.release();
    awake_.release(active_keep_awake_platform());
    power_notification_.unregister();
    guard_.release();
    window_ = nullptr;
}

void desktop_presence::carry_out(desktop_request request) {
    switch (request) {
        case desktop_request::show_window:
            bring_forward(window_);
            break;
        case desktop_request::postpone:
            run_command(window_id_, desktop_command::postpone);
            break;
        case desktop_request::close_window:
            // As the close box does it, from the message loop once the menu has gone.
            PostMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case desktop_request::none:
            break;
    }
}
