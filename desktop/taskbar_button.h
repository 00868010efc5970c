#pragma once
// The taskbar button of a loaded window: the progress bar in the colour of the countdown's state,
// the thumbnail tooltip, the overlay icon of the armed action and the thumbnail toolbar's
// "推迟10分钟" through the shell's taskbar object, and the flashing that asks for the user's
// attention.
// The shell announces a button with the registered message "TaskbarButtonCreated" (again after
// Explorer has restarted); until then, or when its taskbar object cannot be made, the bar, the
// tooltip and the overlay are not shown, and nothing is reported.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/desktop_view.h"
#include "desktop/taskbar_platform.h"
#include "services/win32_handles.h"

// The command identifier of "推迟10分钟" on the thumbnail toolbar: a click reaches the window as
// WM_COMMAND with THBN_CLICKED in the high word and this in the low word.
inline constexpr UINT postpone_button_id = 1;

class taskbar_button {
public:
    void attach(HWND window);
    // The shell announced the window's button: a new taskbar object, given what is wanted in full.
    void on_button_created();
    // Sends what differs from what the button already shows: once a second, most calls are
    // skipped. While the bar is red (the last minute before a firing that acts) the button
    // flashes whenever the window is not in the foreground.
    void show(const taskbar_view& view);
    // The window goes: the taskbar object is released.
    void release();

private:
    void send();
    void follow_flashing();
    HICON overlay_icon(armed_action action);
    thumb_button postpone_button(bool enabled);

    HWND window_ = nullptr;
    std::unique_ptr<taskbar_list> list_;
    taskbar_view wanted_;
    taskbar_view sent_;  // what the current taskbar object took
    bool flashing_ = false;
    // The toolbar is added once per announced button; where the shell refuses both the add and
    // an update, it is tried again at the next updates, twice in all, then only after the next
    // announcement.
    static constexpr int thumb_rounds_before_waiting = 2;
    bool thumb_added_ = false;  // to the current taskbar object's button
    int thumb_rounds_ = 0;      // refused rounds of add and update
    owned_icon shut_down_icon_, sleep_icon_, postpone_icon_;
};
