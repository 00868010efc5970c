#pragma once
// A control is painted into a memory bitmap of the window's size and copied onto the window in
// one operation, so it never shows a half-drawn state.
#include <windows.h>

struct offscreen_surface {
    HWND window;
    HDC window_dc;        // GetWindowDC: the whole window, frame included
    HDC memory_dc;
    HBITMAP bitmap;
    HBITMAP previous_bitmap;
    int width;            // of the window rectangle
    int height;
    bool copy;            // copy the window's picture in (begin) or out (end)
};

// Fills in `surface` (window and copy flag set by the caller) and returns the memory context,
// transparent background mode, in window coordinates; null, with nothing held, on failure.
HDC begin_offscreen(offscreen_surface& surface);
// Copies the picture onto the window when the copy flag is set and releases everything.
void end_offscreen(offscreen_surface& surface);
