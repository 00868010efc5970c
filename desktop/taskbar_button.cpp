#include "desktop/taskbar_button.h"

#include "resources/icon_names.h"
#include "services/gbk_wide.h"

namespace {

owned_icon load_small_icon(const char* name) {
    const int size = GetSystemMetrics(SM_CXSMICON);
    return owned_icon(static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, size, size, 0)));
}

}  // namespace

void taskbar_button::attach(HWND window) { window_ = window; }

void taskbar_button::on_button_created() {
    list_.reset();
    list_ = active_taskbar_platform().create_taskbar_list();
    sent_ = {};  // a new button shows nothing yet
    thumb_added_ = false;
    thumb_rounds_ = 0;
    send();
}

void taskbar_button::show(const taskbar_view& view) {
    wanted_ = view;
    send();
    follow_flashing();
}

void taskbar_button::release() {
    if (flashing_) active_taskbar_platform().flash_button(window_, false);
    flashing_ = false;
    list_.reset();
    window_ = nullptr;
}

HICON taskbar_button::overlay_icon(armed_action action) {
    if (action == armed_action::none) return nullptr;
    owned_icon& icon = action == armed_action::sleep ? sleep_icon_ : shut_down_icon_;
    if (!icon)
        icon = load_small_icon(action == armed_action::sleep ? icon_name::sleep_overlay : icon_name::shutdown_overlay);
    return icon.get();
}

thumb_button taskbar_button::postpone_button(bool enabled) {
    if (!postpone_icon_) postpone_icon_ = load_small_icon(icon_name::postpone);
    return {postpone_button_id, postpone_icon_.get(), wide_from_gbk("推迟10分钟"), enabled};
}

// A call that the shell did not take is made again at the next update.
void taskbar_button::send() {
    if (!list_) return;
    if (wanted_.state != sent_.state && list_->set_progress_state(window_, wanted_.state)) {
        sent_.state = wanted_.state;
        // Without a bar the button forgets its value.
        if (sent_.state == countdown_state::none) sent_.completed = sent_.total = 0;
    }
    if (wanted_.state != countdown_state::none &&
        (wanted_.completed != sent_.completed || wanted_.total != sent_.total) &&
        list_->set_progress_value(window_, wanted_.completed, wanted_.total)) {
        sent_.completed = wanted_.completed;
        sent_.total = wanted_.total;
    }
    if (wanted_.tooltip != sent_.tooltip &&
        list_->set_thumbnail_tooltip(window_,
                                     wanted_.tooltip.empty() ? nullptr : wide_from_gbk(wanted_.tooltip).c_str()))
        sent_.tooltip = wanted_.tooltip;
    if (wanted_.action != sent_.action) {
        const bool shown = wanted_.action == armed_action::none
                               ? list_->set_overlay_icon(window_, nullptr, nullptr)
                               : list_->set_overlay_icon(window_, overlay_icon(wanted_.action),
                                                         wide_from_gbk(action_word(wanted_.action)).c_str());
        if (shown) sent_.action = wanted_.action;
    }
    if (!thumb_added_ && thumb_rounds_ < thumb_rounds_before_waiting) {
        // The shell takes a window's toolbar once: a button announced again may still have it,
        // and then only takes updates.
        const thumb_button button = postpone_button(wanted_.can_postpone);
        thumb_added_ = list_->add_thumb_button(window_, button) || list_->update_thumb_button(window_, button);
        if (thumb_added_) sent_.can_postpone = wanted_.can_postpone;
        else ++thumb_rounds_;
    } else if (thumb_added_ && wanted_.can_postpone != sent_.can_postpone &&
               list_->update_thumb_button(window_, postpone_button(wanted_.can_postpone))) {
        sent_.can_postpone = wanted_.can_postpone;
    }
}

// The flashing stops by itself when the window comes to the foreground; it is started again when
// the user leaves the window in the last minute, and stopped when the last minute is over.
void taskbar_button::follow_flashing() {
    taskbar_platform& platform = active_taskbar_platform();
    if (wanted_.state != countdown_state::last_minute) {
        if (flashing_) platform.flash_button(window_, false);
        flashing_ = false;
    } else if (platform.is_foreground(window_)) {
        flashing_ = false;
    } else if (!flashing_) {
        platform.flash_button(window_, true);
        flashing_ = true;
    }
}
