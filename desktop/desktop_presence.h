#pragma once
// What a loaded window has outside itself: its taskbar button, its notification-area icon, the
// window of the last minute before a firing, the request that keeps the system awake for it, and
// the messages of the shell and the system that concern them. The window offers it every message
// first; a command that comes from elsewhere than where it may come from (desktop/command_origin.h)
// is taken here and does nothing.
#include <windows.h>

#include <cstdint>
#include <string>

#include "desktop/command_guard.h"
#include "desktop/desktop_request.h"
#include "desktop/desktop_view.h"
#include "desktop/last_minute_window.h"
#include "desktop/notification_icon.h"
#include "desktop/resume_broadcasts.h"
#include "desktop/suspend_resume_notification.h"
#include "desktop/taskbar_button.h"
#include "services/keep_awake.h"

// What reaches the program from outside its window, for the program to carry out.
enum class desktop_command {
    resumed,   // the system woke from sleep (once per wake)
    postpone,  // "推迟10分钟", from the thumbnail toolbar, the icon's menu or the last-minute window
};
using desktop_command_handler = void (*)(std::uint32_t window_id, desktop_command command);
// The program's handler of the commands of every loaded window; none by default. Gives back the
// handler installed before (services/platform_seam.h).
desktop_command_handler install_desktop_command_handler(desktop_command_handler handler);

class desktop_presence {
public:
    void attach(HWND window, std::uint32_t window_id);
    // True when the message was one of these, with the window procedure's answer in `result`.
    bool handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
    void show(const desktop_view& view);
    // A warning balloon from the notification icon, while it is shown.
    void warn(const std::string& title, const std::string& text);
    // A tick of the window's clock: whether the computer slept through it (`slept_through`) in a
    // wake not taken yet, for which the program restarts its countdown.
    bool is_new_wake_at_tick(bool slept_through);
    // The program takes a wake: the broadcasts of it change nothing, and the system is held awake
    // again as the views ask.
    void take_wake();
    // A sleep is about to be asked for: the keep-awake request goes, and is not taken again
    // until a wake is taken or the views arm something other than a sleep. Held, it would keep a
    // computer with Modern Standby out of its low-power idle.
    void let_system_sleep();
    // The window goes: the button's object, the icon, the last-minute window, the keep-awake request,
    // the registration for suspend and resume and the guard of its commands go with it.
    void release();

private:
    void carry_out(desktop_request request);

    HWND window_ = nullptr;
    std::uint32_t window_id_ = 0;
    command_guard guard_;
    taskbar_button taskbar_;
    notification_icon icon_;
    last_minute_window last_minute_;
    keep_awake awake_;
    suspend_resume_notification power_notification_;
    resume_broadcasts resumes_;
    bool sleep_asked_ = false;  // since the last sleep request, until the wake
};
