#pragma once
// The object behind one control's Win32 window; it lives as long as that window.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "ui/control_model.h"
#include "ui/window_template.h"

class control {
public:
    virtual ~control() = default;
    virtual HWND hwnd() const = 0;
    virtual std::uint32_t window_id() const = 0;
    virtual const tpl::control_record& record() const = 0;
    std::uint32_t id() const { return record().id; }
};

// Creates the control's Win32 window, hidden, as a child of `parent` with the Win32 child
// identifier `child_id` and the extra styles (WS_DISABLED, WS_TABSTOP) derived from the record.
// Returns null when the window cannot be created.
std::unique_ptr<control> create_control(const tpl::control_record& record, std::uint32_t window_id,
                                        HWND parent, int child_id, DWORD extra_style);

// The control object of a Win32 window, or null.
control* control_from_window(HWND window);

// For the parents of controls (the main window and the group boxes): hands WM_COMMAND
// notifications and WM_CTLCOLOR* requests back to the control object that sent them. Returns true,
// with the message result in `result`, when such an object answered.
bool forward_to_control(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
