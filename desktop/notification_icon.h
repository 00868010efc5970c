#pragma once
// The notification-area icon of a loaded window, the program's icon with a tip: shown while it
// is wanted, with warnings as balloons, added again when the shell announces itself, and what a
// click on it, its balloon or its menu asks for. Where the shell refuses, nothing is shown and
// nothing is reported; a refused icon is tried again a minute later and before each warning.
#include <windows.h>

#include <string>

#include "desktop/desktop_request.h"
#include "desktop/icon_bookkeeping.h"
#include "services/win32_handles.h"

class notification_icon {
public:
    // The icon's callback message to its window.
    static constexpr UINT callback_message = WM_APP + 1;

    void attach(HWND window);
    // Shows the icon with `tip` (GBK), or takes it away for an empty one.
    void show(const std::string& tip);
    // A balloon, while the icon is shown (tried once more first, if the shell refused it).
    void warn(const std::string& title, const std::string& text);
    // "TaskbarCreated": Explorer restarted, or someone said it did.
    void on_taskbar_created();
    // The icon's callback (version 4: the event in the low word of `lparam`, the point in
    // `wparam`). The menu is shown here, and its choice returned.
    desktop_request on_callback(WPARAM wparam, LPARAM lparam);
    // The window goes: the icon goes with it.
    void release();

private:
    void send();
    bool make(icon_call call);
    desktop_request choose_from_menu(POINT at);

    HWND window_ = nullptr;
    std::string wanted_tip_;
    icon_bookkeeping book_;
    owned_icon icon_;
};
