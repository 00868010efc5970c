#include "tests/ui/controls/control_test_window.h"

#include "tests/support/test_window_class.h"
#include "ui/controls/control.h"
#include "ui/controls/parent_forwarding.h"

namespace {

LRESULT CALLBACK parent_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (forward_to_control(message, wparam, lparam, result)) return result;
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

test_parent::test_parent(int width, int height) {
    window_ = CreateWindowExA(0, test_window_class("ControlTestParent", parent_proc), "control test",
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, width, height, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ShowWindow(window_, SW_SHOWNA);
    UpdateWindow(window_);
}

test_parent::~test_parent() { DestroyWindow(window_); }
