#pragma once
// Pixels read back from windows, the screen and bitmaps, and how far two colours lie apart.
#include <windows.h>

#include <string>
#include <vector>

#include "services/win32_handles.h"

// Pixels row by row from the top, as COLORREFs.
struct window_pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A top-down 32-bit bitmap selected into a memory context, to draw on and read back; throws
// when it cannot be made, which fails the test.
class pixel_canvas {
public:
    pixel_canvas(int width, int height);
    pixel_canvas(const pixel_canvas&) = delete;
    pixel_canvas& operator=(const pixel_canvas&) = delete;
    HDC dc() const { return dc_.get(); }
    window_pixels pixels() const;

private:
    int width_, height_;
    void* bits_ = nullptr;  // written by the bitmap's creation, so declared before it
    owned_memory_dc dc_;
    owned_bitmap bitmap_;
    selected_object selection_;
};

// An icon drawn at `size` x `size` over a plain `backdrop`; no pixels when it could not be drawn.
window_pixels icon_over(HICON icon, int size, COLORREF backdrop);

// The pixels of `area` of what `source` shows, copied with BitBlt.
window_pixels read_pixels(HDC source, const RECT& area);
// A window's own pixels, also where it is covered: all of it, frame included, or its client area.
window_pixels capture_window(HWND window);
window_pixels capture_client(HWND window);

// The largest difference of one colour channel.
int channel_distance(COLORREF a, COLORREF b);

// How far Wine's and Windows' rasterisers may round a colour apart where they blend or
// interpolate it: the tolerance for a colour that a painter asked for, seen where it is drawn in
// full (a gradient's corner, a glyph's stroke, the flat inside of a scaled picture). Colours that
// are written as they are (a frame, a flat fill) are compared exactly.
constexpr int rasteriser_rounding = 2;
// "0xBBGGRR", the COLORREF's digits.
std::string hex_colour(COLORREF colour);
