#pragma once
// Real controls on a test window, their skin records, and their pixels read back.
#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/support/pixels.h"
#include "ui/style/corner_gradient.h"
#include "ui/style/skinned_control.h"

// How far a pixel must lie from its ground to count as ink (a glyph's stroke, a dot of a focus
// rectangle), in the largest channel: a quarter of the range, far beyond rounding and a gradient's
// steps, while glyphs drawn in full and inverted dots lie further still. It finds where ink is;
// its colour is checked elsewhere, within rasteriser_rounding.
constexpr int ink_contrast = 64;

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

// What GradientFill gives at pixel (x, y) of `area` for `colours` as Wine draws it: a pixel takes
// the colour of its top-left point, so the first row and column start on the corner colours and
// the last ones end one step short of the far corners.
COLORREF gradient_colour_at(const corner_gradient& colours, const RECT& area, int x, int y);

// Every channel of a colour between those of `low` and `high`.
struct colour_range {
    COLORREF low, high;
    bool holds(COLORREF colour) const;
    std::string text() const;  // "0xBBGGRR..0xBBGGRR"
};

// The colours that pixel (x, y) of a GradientFill of `area` may show on Wine and on Windows:
// - at the painter's own colours, the first row and column, what gradient_colour_at gives;
// - on the far edge, from there to the end colour: Wine stops one step short, Windows may not;
// - inside, where the colour is interpolated, one gradient step either way along each axis in
//   which it changes: a rasteriser may sample a pixel anywhere within it;
// and everywhere the rasterisers' rounding.
colour_range gradient_range_at(const corner_gradient& colours, const RECT& area, int x, int y);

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
    // The control made in the wide form: a Unicode window.
    control_host(const wchar_t* class_name, const wchar_t* text, DWORD style, int width, int height,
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
    control_host(int width, int height);  // the host alone
    void adopt_control(HWND control);     // with the GUI font, painted

    HWND host_ = nullptr;
    HWND control_ = nullptr;
    COLORREF background_colour_ = RGB(0x3C, 0x9A, 0xE1);
    owned_brush background_;
};
