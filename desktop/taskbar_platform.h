#pragma once
// The shell's taskbar behind an interface, so that tests can record every call and make creation
// fail: the taskbar object (ITaskbarList3) of a button, and the button's flashing. The program
// uses the real ones.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/desktop_view.h"
#include "services/platform_seam.h"

// A button of the thumbnail toolbar (THUMBBUTTON with its icon, tooltip and flags).
struct thumb_button {
    UINT id = 0;
    HICON icon = nullptr;
    std::wstring tooltip;
    bool enabled = false;
};

// One taskbar object; destroying it releases the object. Each call is true when the shell took it.
class taskbar_list {
public:
    virtual ~taskbar_list() = default;
    // The bar's colour for the state: none TBPF_NOPROGRESS, counting TBPF_NORMAL, idle
    // TBPF_PAUSED, last_minute TBPF_ERROR.
    virtual bool set_progress_state(HWND window, countdown_state state) = 0;
    virtual bool set_progress_value(HWND window, std::uint64_t completed, std::uint64_t total) = 0;
    // A null tooltip gives the button back the window's caption.
    virtual bool set_thumbnail_tooltip(HWND window, const wchar_t* tooltip) = 0;
    // A null icon takes the overlay away.
    virtual bool set_overlay_icon(HWND window, HICON icon, const wchar_t* description) = 0;
    // The thumbnail toolbar: its buttons are added once per button of the window, then updated.
    virtual bool add_thumb_button(HWND window, const thumb_button& button) = 0;
    virtual bool update_thumb_button(HWND window, const thumb_button& button) = 0;
};

class taskbar_platform {
public:
    // CoCreateInstance(CLSID_TaskbarList) and HrInit; null when either fails (no shell, a Windows
    // older than 7, COM not initialised on the thread).
    virtual std::unique_ptr<taskbar_list> create_taskbar_list() = 0;
    // FlashWindowEx: the button flashes until the window comes to the foreground
    // (FLASHW_TRAY | FLASHW_TIMERNOFG), or stops flashing (FLASHW_STOP).
    virtual void flash_button(HWND window, bool flashing) = 0;
    virtual bool is_foreground(HWND window) = 0;

protected:
    ~taskbar_platform() = default;
};

// The platform that the taskbar buttons of loaded windows use, and its installation (see
// services/platform_seam.h).
taskbar_platform& active_taskbar_platform();
taskbar_platform* install_taskbar_platform(taskbar_platform* platform);
