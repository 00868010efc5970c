#pragma once
// The shell's notification area (Shell_NotifyIconW, one icon per window, NOTIFYICON_VERSION_4) and
// the icon's pop-up menu behind an interface, so that tests can record every call, make the shell
// refuse and choose from the menu; the program uses the real ones. Each call is true when the
// shell took it.
#include <windows.h>

#include <string>
#include <vector>

#include "services/platform_seam.h"

struct menu_entry {
    UINT id;
    std::wstring text;
    bool enabled = true;  // false: greyed (MF_GRAYED)
};

class notification_platform {
public:
    // NIM_ADD with the callback message, the icon and the tip, then NIM_SETVERSION.
    virtual bool add_icon(HWND window, UINT callback_message, HICON icon, const std::wstring& tip) = 0;
    virtual bool set_tip(HWND window, const std::wstring& tip) = 0;
    // A balloon from the icon, with the warning icon; the standard tip stays (NIF_SHOWTIP).
    virtual bool show_balloon(HWND window, const std::wstring& title, const std::wstring& text) = 0;
    virtual bool remove_icon(HWND window) = 0;
    // Shows the menu at `at` (screen coordinates) for `owner` and waits for the user: the chosen
    // entry's identifier, 0 when the menu was dismissed.
    virtual UINT choose_from_menu(HWND owner, POINT at, const std::vector<menu_entry>& entries) = 0;
    // NIM_SETFOCUS: the keyboard focus back to the notification area, after the icon's menu.
    virtual bool give_focus_back(HWND window) = 0;

protected:
    ~notification_platform() = default;
};

// The platform that the notification icons of loaded windows use, and its installation (see
// services/platform_seam.h).
notification_platform& active_notification_platform();
notification_platform* install_notification_platform(notification_platform* platform);
