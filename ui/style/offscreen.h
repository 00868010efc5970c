#pragma once
// A control is painted into a memory bitmap of the window's size and copied onto the window in
// one operation, so it never shows a half-drawn state.
#include <windows.h>

struct offscreen_surface {
    HWND window = nullptr;
    HDC window_dc = nullptr;  // GetWindowDC: the whole window, frame included
    HDC memory_dc = nullptr;
    HBITMAP bitmap = nullptr;
    HBITMAP previous_bitmap = nullptr;
    int width = 0;  // of the window rectangle
    int height = 0;
    bool copy = false;  // copy the window's picture in (begin) or out (end)
};

// Fills in `surface` (window and copy flag set by the caller) and returns the memory context,
// transparent background mode, in window coordinates; null, with nothing held, on failure.
HDC begin_offscreen(offscreen_surface& surface);
// Copies the picture onto the window when the copy flag is set and releases everything.
void end_offscreen(offscreen_surface& surface);
