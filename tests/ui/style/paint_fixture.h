#pragma once
// Real controls on a test window, their skin records, and their pixels read back.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/style/corner_gradient.h"
#include "ui/style/skinned_control.h"

// The pixels of a whole window (frame included), as COLORREFs.
struct window_pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
window_pixels capture_window(HWND window);

// A top-down 32-bit bitmap selected into a memory context, to draw on and read back.
class pixel_canvas {
public:
    pixel_canvas(int width, int height);
    ~pixel_canvas();
    pixel_canvas(const pixel_canvas&) = delete;
    pixel_canvas& operator=(const pixel_canvas&) = delete;
    HDC dc() const { return dc_; }
    window_pixels pixels() const;

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

std::string hex_colour(COLORREF colour);
// The largest difference of one colour channel.
int channel_distance(COLORREF a, COLORREF b);

// How many pixels of `area` are within `tolerance` of `colour` (channel_distance), and the
// smallest rectangle holding them (empty when there are none). Glyphs are anti-aliased, so text
// is found by the pixels close to its colour.
struct pixels_near {
    int count = 0;
    RECT bounds{};
};
pixels_near find_pixels_near(const window_pixels& got, const RECT& area, COLORREF colour, int tolerance);

// The size of `text` in `font` as GetTextExtentPoint32A measures it; for the empty text, the
// height of a line in the initial font of a fresh device context (the system font).
SIZE text_extent(const char* text, HFONT font);

// What GradientFill gives at pixel (x, y) of `area` for `colours`, and how far a pixel may be
// from it: one gradient step and a little rounding (Wine stops one step short at the far edge).
COLORREF gradient_colour_at(const corner_gradient& colours, const RECT& area, int x, int y);
int gradient_tolerance(const corner_gradient& colours, const RECT& area);

// The handle of a window that has been destroyed again.
HWND destroyed_window();

// A control of a kind that the skin paints, and its painter.
struct painter_case {
    const char* name;
    const char* class_name;
    const char* text;
    DWORD style;
    DWORD extended_style;  // an EDIT drops WS_BORDER when created with it: its frame is an edge here
    std::int32_t kind;
    void (*paint)(skinned_control&);
};

// A visible top-level window holding one control, destroyed with the fixture.
class control_host {
public:
    control_host(const char* class_name, const char* text, DWORD style, int width, int height,
                 DWORD extended_style = 0);
    ~control_host();
    control_host(const control_host&) = delete;
    control_host& operator=(const control_host&) = delete;

    HWND control() const { return control_; }
    // A zero-filled record for the control with the given kind, state bits and background brush.
    skinned_control record(std::int32_t kind, std::uint32_t state) const;
    COLORREF background() const { return background_colour_; }
    // Lets the control finish its own painting before the skin paints over it.
    void settle() const;

private:
    HWND host_ = nullptr;
    HWND control_ = nullptr;
    HBRUSH background_ = nullptr;
    COLORREF background_colour_ = RGB(0x3C, 0x9A, 0xE1);
};
