#include <optional>

#include "ui/style/offscreen.h"
#include "ui/style/paint_common.h"
#include "ui/style/painters.h"
#include "ui/style/palette.h"

using namespace skin_paint;

namespace {

enum class caption_side { left, right, centre };

caption_side side_of(LONG style) {
    switch (style & BS_CENTER) {
        case BS_RIGHT:
            return caption_side::right;
        case BS_CENTER:
            return caption_side::centre;
        default:
            return caption_side::left;
    }
}

void set_pixels(HDC dc, const POINT* points, int count, COLORREF colour) {
    for (int i = 0; i < count; ++i) SetPixelV(dc, points[i].x, points[i].y, colour);
}

// Rounds the frame's corners off: three pixels of each frame line at a corner take the
// background, the diagonal one step further in takes the frame colour.
void cut_corners(HDC dc, int width, int height, int top, COLORREF background) {
    const int r = width - 1, b = height - 1;
    const POINT cleared[] = {
        {0, top}, {0, top + 1}, {0, top + 2}, {1, top},     {2, top},      // top left
        {r, top}, {r - 1, top}, {r - 2, top}, {r, top + 1}, {r, top + 2},  // top right
        {0, b},   {0, b - 1},   {0, b - 2},   {1, b},       {2, b},        // bottom left
        {r, b},   {r, b - 1},   {r, b - 2},   {r - 1, b},   {r - 2, b},    // bottom right
    };
    const POINT rounded[] = {
        {2, top + 1}, {1, top + 2}, {r - 2, top + 1}, {r - 1, top + 2},  // top corners
        {1, b - 2},   {2, b - 1},   {r - 2, b - 1},   {r - 1, b - 2},    // bottom corners
    };
    set_pixels(dc, cleared, sizeof cleared / sizeof *cleared, background);
    set_pixels(dc, rounded, sizeof rounded / sizeof *rounded, skin_colour::group_frame);
}

}  // namespace

void paint_group_box(skinned_control& control) {
    const offscreen_surface surface(control.window, offscreen_surface::copy_of_window, control.surface,
                                    control.paint_context);
    HDC dc = surface.dc();
    if (!dc) return;

    RECT client{};
    GetClientRect(control.window, &client);
    const int width = client.right, height = client.bottom;
    HBRUSH background = background_brush(control);
    const caption_text caption = read_caption(control.window);
    const bool has_text = caption.length > 0;
    const caption_side side = side_of(GetWindowLongA(control.window, GWL_STYLE));

    std::optional<selected_object> font;
    SIZE text{};
    int caption_left = 0, text_left = 0;
    if (has_text) {
        font.emplace(dc, window_font(control));
        GetTextExtentPoint32W(dc, caption.units, caption.length, &text);
        caption_left = side == caption_side::left    ? 10
                       : side == caption_side::right ? width - 10 - text.cx
                                                     : (width - text.cx) / 2;
        text_left = side == caption_side::left ? 9 : caption_left;  // where DrawTextW puts it
        const RECT caption_box{caption_left, 0, caption_left + text.cx, text.cy};
        FillRect(dc, &caption_box, background);
    } else {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        text.cy = metrics.tmHeight;
    }

    // Clear whatever frame the system drew before.
    const int top = text.cy / 2;
    const RECT strips[] = {
        {0, 0, width, has_text ? top + 2 : 2},
        {0, 0, 2, height},
        {width - 2, 0, width, height},
        {0, height - 2, width, height},
    };
    for (const RECT& strip : strips) FillRect(dc, &strip, background);

    const RECT frame{0, top, width, height};
    frame_colour(dc, frame, skin_colour::group_frame);
    const COLORREF background_colour = GetPixel(dc, 0, 0);
    control.background_colour = background_colour;
    cut_corners(dc, width, height, top, background_colour);

    if (has_text) {
        int gap_from = 0, gap_to = 0;
        RECT text_area{0, 0, width, height};
        UINT format = DT_SINGLELINE | DT_TOP;
        switch (side) {
            case caption_side::left:
                gap_from = 8, gap_to = text.cx + 9;
                text_area.left = 9;
                format |= DT_LEFT;
                break;
            case caption_side::right:
                gap_from = width - 10 - text.cx, gap_to = width - 11;
                text_area.right = width - 10;
                format |= DT_RIGHT;
                break;
            case caption_side::centre:
                gap_from = caption_left - 5, gap_to = caption_left + text.cx + 4;
                format |= DT_CENTER;
                break;
        }
        fill_colour(dc, RECT{gap_from, top, gap_to + 1, top + 1}, background_colour);
        SetTextColor(dc, control.text_colour);
        DrawTextW(dc, caption.units, caption.length, &text_area, format);
        font.reset();
    }

    // Inside the frame the picture is the window's own, but for the caption and the frame line.
    if (has_text)
        surface.copy_to_window(
            {strips[0], RECT{text_left, 0, caption_left + text.cx, text.cy}, strips[1], strips[2], strips[3]});
    else  // the frame line and its corners lie below the cleared band
        surface.copy_to_window({strips[0], RECT{0, top, width, top + 1}, RECT{2, top + 1, 3, top + 2},
                                RECT{width - 3, top + 1, width - 2, top + 2}, strips[1], strips[2], strips[3]});
}
