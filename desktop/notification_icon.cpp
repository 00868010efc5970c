#include "desktop/notification_icon.h"

#include <shellapi.h>
#include <windowsx.h>

#include <vector>

#include "desktop/icon_menu.h"
#include "desktop/notification_platform.h"
#include "services/clock_platform.h"
#include "services/gbk_wide.h"

void notification_icon::attach(HWND window) { window_ = window; }

void notification_icon::show(const std::string& tip) {
    wanted_tip_ = tip;
    send();
}

void notification_icon::warn(const std::string& title, const std::string& text) {
    // A warning is worth one more try of an icon that the shell refused.
    if (!book_.shown()) {
        book_.try_again_now();
        send();
    }
    if (book_.shown()) active_notification_platform().show_balloon(window_, wide_from_gbk(title), wide_from_gbk(text));
}

void notification_icon::on_taskbar_created() {
    book_.shell_announced();
    send();
}

desktop_request notification_icon::on_callback(WPARAM wparam, LPARAM lparam) {
    switch (LOWORD(lparam)) {
        case NIN_SELECT:
        case NIN_KEYSELECT:
        case NIN_BALLOONUSERCLICK:
            return desktop_request::show_window;
        case WM_CONTEXTMENU:
            return choose_from_menu({GET_X_LPARAM(wparam), GET_Y_LPARAM(wparam)});
        default:
            return desktop_request::none;
    }
}

void notification_icon::release() {
    if (book_.may_be_shown()) active_notification_platform().remove_icon(window_);
    book_ = {};
    window_ = nullptr;
}

desktop_request notification_icon::choose_from_menu(POINT at) {
    notification_platform& platform = active_notification_platform();
    std::vector<menu_entry> entries;
    for (const icon_menu_entry& e : icon_menu(IsWindowEnabled(window_) != FALSE))
        entries.push_back({e.id, wide_from_gbk(e.text), e.enabled});
    const desktop_request chosen = icon_menu_request(platform.choose_from_menu(window_, at, entries));
    if (focus_back_to_icon(chosen)) platform.give_focus_back(window_);
    return chosen;
}

// What the shell does not take now is tried again at a later update, as the bookkeeping says.
void notification_icon::send() {
    book_.begin_update(active_clock_platform().tick_count_ms());
    while (const std::optional<icon_call> call = book_.next_call(wanted_tip_))
        book_.answered(*call, wanted_tip_, make(*call));
}

bool notification_icon::make(icon_call call) {
    notification_platform& platform = active_notification_platform();
    switch (call) {
        case icon_call::add:
            if (!icon_) {
                const int size = GetSystemMetrics(SM_CXSMICON);
                icon_ = owned_icon(static_cast<HICON>(
                    LoadImageA(GetModuleHandleA(nullptr), "DEFAULT_ICON", IMAGE_ICON, size, size, 0)));
            }
            return platform.add_icon(window_, callback_message, icon_.get(), wide_from_gbk(wanted_tip_));
        case icon_call::remove:
            return platform.remove_icon(window_);
        case icon_call::set_tip:
            return platform.set_tip(window_, wide_from_gbk(wanted_tip_));
    }
    return false;
}
