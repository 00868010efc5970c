#pragma once
// Shared by the control tests: a plain visible parent window that hands notifications and colour
// requests to the control objects as the main window does.
#include <windows.h>

class test_parent {
public:
    explicit test_parent(int width = 400, int height = 300);
    ~test_parent();
    test_parent(const test_parent&) = delete;
    test_parent& operator=(const test_parent&) = delete;
    HWND hwnd() const { return window_; }

private:
    HWND window_ = nullptr;
};
