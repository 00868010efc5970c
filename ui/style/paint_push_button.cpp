#include "ui/style/draw_caption.h"
#include "ui/style/offscreen.h"
#include "ui/style/paint_common.h"
#include "ui/style/painters.h"
#include "ui/style/palette.h"

using namespace skin_paint;

namespace {

int ring_for(std::uint32_t state) {
    if (state & skin_state::pressed) return push_ring::pressed;
    if (state & skin_state::hot) return push_ring::hot;
    if (state & (skin_state::checked | skin_state::indeterminate)) return push_ring::checked;
    if (state & (skin_state::focused | skin_state::default_button)) return push_ring::focused_or_default;
    return push_ring::normal;
}

// Cuts the frame's corners: the corner pixel takes the button face, its neighbours along the
// frame and the pixel diagonally inside take the softer frame colours.
void cut_corners(HDC dc, int width, int height, COLORREF inner, COLORREF along) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int right = width - 2, bottom = height - 2;
    const POINT corners[4] = {{1, 1}, {right, 1}, {1, bottom}, {right, bottom}};
    for (const POINT& corner : corners) {
        const int dx = corner.x == 1 ? 1 : -1, dy = corner.y == 1 ? 1 : -1;
        SetPixelV(dc, corner.x, corner.y, face);
        SetPixelV(dc, corner.x + dx, corner.y + dy, inner);
        SetPixelV(dc, corner.x + dx, corner.y, along);
        SetPixelV(dc, corner.x, corner.y + dy, along);
    }
}

}  // namespace

void paint_push_button(skinned_control& control) {
    const offscreen_surface surface(control.window, offscreen_surface::blank, control.surface, control.paint_context);
    HDC dc = surface.dc();
    if (!dc) return;

    const std::uint32_t state = control.state;
    const bool disabled = state & skin_state::disabled;
    const style_palette& palette = palette_for_style(skin_style_number());
    RECT r{};
    GetClientRect(control.window, &r);
    const int width = r.right, height = r.bottom;

    FillRect(dc, &r, background_brush(control));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    frame_colour(dc, inset(r, 1), disabled ? face_minus(0x202020) : palette.push_frame);

    const RECT ring = inset(r, 2);
    if (disabled) fill_colour(dc, ring, skin_colour::push_disabled_fill);
    else fill_corner_gradient(dc, ring, palette.push_rings[ring_for(state)]);

    const RECT face = inset(r, 4);
    if (state & (skin_state::pressed | skin_state::checked | skin_state::indeterminate))
        fill_corner_gradient(dc, face, palette.push_face_down);
    else if (!disabled) fill_corner_gradient(dc, face, palette.push_face_up);

    if (disabled) cut_corners(dc, width, height, face_minus(0x151515), face_minus(0x111111));
    else cut_corners(dc, width, height, palette.push_frame, palette.push_frame);

    if (state & skin_state::focused) {
        const RECT focus = inset(r, 3);
        DrawFocusRect(dc, &focus);
    }

    const caption_text caption = read_caption(control.window);
    if (caption.length > 0) {
        RECT text_area = face;
        if (state & skin_state::pressed) OffsetRect(&text_area, 1, 1);
        SetTextColor(dc, (state & (skin_state::indeterminate | skin_state::disabled)) ? skin_colour::push_text_greyed
                                                                                      : skin_colour::push_text);
        const selected_object font(dc, window_font(control));
        draw_caption(dc, caption.text(), text_area,
                     caption_alignment(static_cast<std::uint32_t>(GetWindowLongA(control.window, GWL_STYLE))));
    }

    surface.copy_to_window();
}
