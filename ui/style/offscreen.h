#pragma once
// A control is painted into a memory bitmap of the window's size and copied onto the window in
// one operation, so it never shows a half-drawn state.
#include <windows.h>

#include <optional>

#include "ui/win32_handles.h"

class offscreen_surface {
public:
    enum start { blank, copy_of_window };

    // A memory context with a bitmap of the whole window (frame included) selected, transparent
    // background mode, in window coordinates; with copy_of_window it starts as the window's
    // current picture.
    offscreen_surface(HWND window, start from);
    offscreen_surface(const offscreen_surface&) = delete;
    offscreen_surface& operator=(const offscreen_surface&) = delete;

    // Null when the surface could not be made: there is nothing to paint on.
    HDC dc() const { return bitmap_ ? memory_dc_.get() : nullptr; }
    int width() const { return size_.cx; }
    int height() const { return size_.cy; }

    // Copies the picture onto the window. Going out of scope releases everything; a surface that
    // is not copied leaves the window as it was.
    void copy_to_window() const;

private:
    SIZE size_;
    window_dc window_dc_;
    owned_memory_dc memory_dc_;
    owned_bitmap bitmap_;
    std::optional<selected_object> selected_bitmap_;
};
