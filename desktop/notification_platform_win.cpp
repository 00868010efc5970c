// The real notification area of the shell and the icon's menu, and the choice of platform.
#include "desktop/notification_platform.h"

#include <shellapi.h>

#include "desktop/wide_field.h"

namespace {

constexpr UINT icon_id = 1;

NOTIFYICONDATAW icon_data(HWND window, UINT flags) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = icon_id;
    data.uFlags = flags;
    return data;
}

class shell_notification_platform final : public notification_platform {
public:
    bool add_icon(HWND window, UINT callback_message, HICON icon, const std::wstring& tip) override {
        // With version 4 the standard tip shows only when asked for (NIF_SHOWTIP).
        NOTIFYICONDATAW data = icon_data(window, NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
        data.uCallbackMessage = callback_message;
        data.hIcon = icon;
        copy_to_field(data.szTip, tip);
        if (!Shell_NotifyIconW(NIM_ADD, &data)) return false;
        data.uVersion = NOTIFYICON_VERSION_4;
        Shell_NotifyIconW(NIM_SETVERSION, &data);
        return true;
    }

    bool set_tip(HWND window, const std::wstring& tip) override {
        NOTIFYICONDATAW data = icon_data(window, NIF_TIP | NIF_SHOWTIP);
        copy_to_field(data.szTip, tip);
        return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    }

    bool show_balloon(HWND window, const std::wstring& title, const std::wstring& text) override {
        // A version-4 icon modified without NIF_SHOWTIP may lose its standard tip.
        NOTIFYICONDATAW data = icon_data(window, NIF_INFO | NIF_SHOWTIP);
        copy_to_field(data.szInfoTitle, title);
        copy_to_field(data.szInfo, text);
        data.dwInfoFlags = NIIF_WARNING;
        return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    }

    bool remove_icon(HWND window) override {
        NOTIFYICONDATAW data = icon_data(window, 0);
        return Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
    }

    // The owner comes to the foreground first, so that the menu closes when the user clicks
    // elsewhere, and gets a message after, so that a second menu opens at once.
    UINT choose_from_menu(HWND owner, POINT at, const std::vector<menu_entry>& entries) override {
        const HMENU menu = CreatePopupMenu();
        if (!menu) return 0;
        for (const menu_entry& entry : entries)
            AppendMenuW(menu, MF_STRING | (entry.enabled ? 0 : MF_GRAYED), entry.id, entry.text.c_str());
        SetForegroundWindow(owner);
        const auto chosen = static_cast<UINT>(
            TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, owner, nullptr));
        PostMessageA(owner, WM_NULL, 0, 0);
        DestroyMenu(menu);
        return chosen;
    }

    bool give_focus_back(HWND window) override {
        NOTIFYICONDATAW data = icon_data(window, 0);
        return Shell_NotifyIconW(NIM_SETFOCUS, &data) != FALSE;
    }
};

platform_seam<notification_platform, shell_notification_platform> seam;

}  // namespace

notification_platform& active_notification_platform() { return seam.active(); }

notification_platform* install_notification_platform(notification_platform* platform) { return seam.install(platform); }
