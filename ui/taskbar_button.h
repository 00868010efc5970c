#pragma once
// The progress bar and thumbnail tooltip on the taskbar button of a loaded window. The shell
// announces a button with the registered message "TaskbarButtonCreated" (again after Explorer has
// restarted); until then, or when its taskbar object cannot be made, nothing is shown and nothing
// is reported.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/taskbar_platform.h"

// What a taskbar button is to show.
struct taskbar_progress {
    taskbar_state state = taskbar_state::none;  // none: no bar, and the window's caption as tooltip
    std::uint32_t completed = 0;
    std::uint32_t total = 0;
    std::string tooltip;  // GBK; empty: the window's caption
    bool operator==(const taskbar_progress&) const = default;
};

// Whether `message` is the shell's registered "TaskbarButtonCreated".
bool is_taskbar_button_created(UINT message);

class taskbar_button {
public:
    // For the window's life: lets the shell's announcement through to a program started elevated.
    void attach(HWND window);
    // The shell announced the window's button: a new taskbar object, given what is wanted in full.
    void on_button_created();
    // Sends what differs from what the button already shows: once a second, most calls are
    // skipped.
    void show(const taskbar_progress& progress);
    // The window goes: the taskbar object is released.
    void release();

private:
    void send();

    HWND window_ = nullptr;
    std::unique_ptr<taskbar_list> list_;
    taskbar_progress wanted_;
    taskbar_progress sent_;  // what the current taskbar object took
};

// Shows `progress` on the taskbar button of the loaded window `window_id`; nothing happens for a
// window that is not loaded.
void show_on_taskbar(std::uint32_t window_id, const taskbar_progress& progress);
