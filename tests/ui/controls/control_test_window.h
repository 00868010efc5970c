#pragma once
// Shared by the control tests: a plain visible parent window that hands notifications and colour
// requests to the control objects as the main window does, a capture of a window's client pixels,
// and a message pump.
#include <windows.h>

#include <cstdint>
#include <vector>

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

// The client area of `window` as it is on the screen, after it has painted.
class client_pixels {
public:
    explicit client_pixels(HWND window);
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> bgra_;
};

bool colour_near(COLORREF got, COLORREF wanted, int tolerance);

// Dispatches this thread's messages for `ms` milliseconds.
void pump_messages_for(DWORD ms);
