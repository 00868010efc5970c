#include "ui/style/offscreen.h"

HDC begin_offscreen(offscreen_surface& surface) {
    RECT frame{};
    GetWindowRect(surface.window, &frame);
    surface.width = frame.right - frame.left;
    surface.height = frame.bottom - frame.top;
    surface.window_dc = GetWindowDC(surface.window);
    if (!surface.window_dc) return nullptr;
    surface.memory_dc = CreateCompatibleDC(surface.window_dc);
    surface.bitmap = surface.memory_dc
                         ? CreateCompatibleBitmap(surface.window_dc, surface.width, surface.height)
                         : nullptr;
    if (!surface.bitmap) {
        if (surface.memory_dc) DeleteDC(surface.memory_dc);
        ReleaseDC(surface.window, surface.window_dc);
        surface.memory_dc = nullptr;
        surface.window_dc = nullptr;
        return nullptr;
    }
    SetBkMode(surface.memory_dc, TRANSPARENT);
    surface.previous_bitmap = static_cast<HBITMAP>(SelectObject(surface.memory_dc, surface.bitmap));
    if (surface.copy)
        BitBlt(surface.memory_dc, 0, 0, surface.width, surface.height, surface.window_dc, 0, 0, SRCCOPY);
    return surface.memory_dc;
}

void end_offscreen(offscreen_surface& surface) {
    if (!surface.memory_dc) return;
    if (surface.copy)
        BitBlt(surface.window_dc, 0, 0, surface.width, surface.height, surface.memory_dc, 0, 0, SRCCOPY);
    SelectObject(surface.memory_dc, surface.previous_bitmap);
    DeleteObject(surface.bitmap);
    DeleteDC(surface.memory_dc);
    ReleaseDC(surface.window, surface.window_dc);
    surface.memory_dc = nullptr;
    surface.window_dc = nullptr;
    surface.bitmap = nullptr;
}
