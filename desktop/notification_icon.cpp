#include "desktop/notification_icon.h"

#include <shellapi.h>
#include <windowsx.h>

#include "desktop/notification_platform.h"
#include "services/gbk_wide.h"

namespace {

// The menu's entries, in this order.
enum menu_id : UINT { show_window_id = 1, postpone_id, close_window_id };

icon_request request_of(UINT chosen) {
    switch (chosen) {
        case show_window_id:
            return icon_request::show_window;
        case postpone_id:
            return icon_request::postpone;
        case close_window_id:
            return icon_request::close_window;
        default:
            return icon_request::none;
    }
}

}  // namespace

void notification_icon::attach(HWND window) { window_ = window; }

void notification_icon::show(const std::string& tip) {
    wanted_tip_ = tip;
    send();
}

void notification_icon::warn(const std::string& title, const std::string& text) {
    if (added_) active_notification_platform().show_balloon(window_, wide_from_gbk(title), wide_from_gbk(text));
}

void notification_icon::on_taskbar_created() {
    added_ = false;  // the new taskbar has no icons
    send();
}

icon_request notification_icon::on_callback(WPARAM wparam, LPARAM lparam) {
    switch (LOWORD(lparam)) {
        case NIN_SELECT:
        case NIN_KEYSELECT:
        case NIN_BALLOONUSERCLICK:
            return icon_request::show_window;
        case WM_CONTEXTMENU: {
            const POINT at{GET_X_LPARAM(wparam), GET_Y_LPARAM(wparam)};
            return request_of(active_notification_platform().choose_from_menu(
                window_, at,
                {{show_window_id, wide_from_gbk("显示窗口")},
                 {postpone_id, wide_from_gbk("推迟10分钟")},
                 {close_window_id, wide_from_gbk("关闭（取消倒计时）")}}));
        }
        default:
            return icon_request::none;
    }
}

void notification_icon::release() {
    if (added_) active_notification_platform().remove_icon(window_);
    added_ = false;
    window_ = nullptr;
}

// A call that the shell did not take is made again at the next update.
void notification_icon::send() {
    notification_platform& platform = active_notification_platform();
    if (wanted_tip_.empty()) {
        if (added_) platform.remove_icon(window_);
        added_ = false;
        return;
    }
    if (!added_) {
        if (!icon_) {
            const int size = GetSystemMetrics(SM_CXSMICON);
            icon_ = owned_icon(
                static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "DEFAULT_ICON", IMAGE_ICON, size, size, 0)));
        }
        added_ = platform.add_icon(window_, callback_message, icon_.get(), wide_from_gbk(wanted_tip_));
        if (added_) sent_tip_ = wanted_tip_;
        return;
    }
    if (wanted_tip_ != sent_tip_ && platform.set_tip(window_, wide_from_gbk(wanted_tip_))) sent_tip_ = wanted_tip_;
}
