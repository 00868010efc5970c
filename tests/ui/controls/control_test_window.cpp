#include "tests/ui/controls/control_test_window.h"

#include "ui/controls/control.h"

namespace {

LRESULT CALLBACK parent_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (forward_to_control(message, wparam, lparam, result)) return result;
    return DefWindowProcA(window, message, wparam, lparam);
}

const char* parent_class() {
    static const char* name = [] {
        WNDCLASSA info{};
        info.lpfnWndProc = parent_proc;
        info.hInstance = GetModuleHandleA(nullptr);
        info.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        info.lpszClassName = "ControlTestParent";
        RegisterClassA(&info);
        return info.lpszClassName;
    }();
    return name;
}

}  // namespace

test_parent::test_parent(int width, int height) {
    window_ = CreateWindowExA(0, parent_class(), "control test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, width,
                              height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(window_, SW_SHOWNA);
    UpdateWindow(window_);
}

test_parent::~test_parent() { DestroyWindow(window_); }
