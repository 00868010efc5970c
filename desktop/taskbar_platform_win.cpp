// The real taskbar object of the shell and the button's flashing, and the choice of platform.
#include "desktop/taskbar_platform.h"

#include <shobjidl.h>

#include "desktop/wide_field.h"

namespace {

TBPFLAG flag_of(countdown_state state) {
    switch (state) {
        case countdown_state::counting:
            return TBPF_NORMAL;
        case countdown_state::idle:
            return TBPF_PAUSED;
        case countdown_state::last_minute:
            return TBPF_ERROR;
        case countdown_state::none:
            break;
    }
    return TBPF_NOPROGRESS;
}

THUMBBUTTON button_of(const thumb_button& button) {
    THUMBBUTTON shown{};
    shown.dwMask = THB_ICON | THB_TOOLTIP | THB_FLAGS;
    shown.iId = button.id;
    shown.hIcon = button.icon;
    copy_to_field(shown.szTip, button.tooltip);
    shown.dwFlags = button.enabled ? THBF_ENABLED : THBF_DISABLED;
    return shown;
}

class com_taskbar_list final : public taskbar_list {
public:
    explicit com_taskbar_list(ITaskbarList3* list) : list_(list) {}
    ~com_taskbar_list() override { list_->Release(); }
    com_taskbar_list(const com_taskbar_list&) = delete;
    com_taskbar_list& operator=(const com_taskbar_list&) = delete;

    bool set_progress_state(HWND window, countdown_state state) override {
        return SUCCEEDED(list_->SetProgressState(window, flag_of(state)));
    }
    bool set_progress_value(HWND window, std::uint64_t completed, std::uint64_t total) override {
        return SUCCEEDED(list_->SetProgressValue(window, completed, total));
    }
    bool set_thumbnail_tooltip(HWND window, const wchar_t* tooltip) override {
        return SUCCEEDED(list_->SetThumbnailTooltip(window, tooltip));
    }
    bool set_overlay_icon(HWND window, HICON icon, const wchar_t* description) override {
        return SUCCEEDED(list_->SetOverlayIcon(window, icon, description));
    }
    bool add_thumb_button(HWND window, const thumb_button& button) override {
        THUMBBUTTON shown = button_of(button);
        return SUCCEEDED(list_->ThumbBarAddButtons(window, 1, &shown));
    }
    bool update_thumb_button(HWND window, const thumb_button& button) override {
        THUMBBUTTON shown = button_of(button);
        return SUCCEEDED(list_->ThumbBarUpdateButtons(window, 1, &shown));
    }

private:
    ITaskbarList3* list_;
};

class com_taskbar_platform final : public taskbar_platform {
public:
    std::unique_ptr<taskbar_list> create_taskbar_list() override {
        ITaskbarList3* list = nullptr;
        if (FAILED(CoCreateInstance(__uuidof(TaskbarList), nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&list))) ||
            !list)
            return nullptr;
        if (FAILED(list->HrInit())) {
            list->Release();
            return nullptr;
        }
        return std::make_unique<com_taskbar_list>(list);
    }

    void flash_button(HWND window, bool flashing) override {
        FLASHWINFO flash{};
        flash.cbSize = sizeof flash;
        flash.hwnd = window;
        flash.dwFlags = flashing ? FLASHW_TRAY | FLASHW_TIMERNOFG : FLASHW_STOP;
        FlashWindowEx(&flash);
    }

    bool is_foreground(HWND window) override { return GetForegroundWindow() == window; }
};

platform_seam<taskbar_platform, com_taskbar_platform> seam;

}  // namespace

taskbar_platform& active_taskbar_platform() { return seam.active(); }

taskbar_platform* install_taskbar_platform(taskbar_platform* platform) { return seam.install(platform); }
