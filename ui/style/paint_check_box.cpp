#include "ui/style/draw_caption.h"
#include "ui/style/offscreen.h"
#include "ui/style/paint_common.h"
#include "ui/style/painters.h"
#include "ui/style/palette.h"

using namespace skin_paint;

namespace {

constexpr int box_size = 13;
constexpr int caption_gap = 18;  // from the box's near edge to the caption

// The tick inside the 7 x 7 square: three pixels a column, falling over three columns and rising
// over four; the first row of each column's stroke.
constexpr int tick_first_rows[7] = {2, 3, 4, 3, 2, 1, 0};

struct check_layout {
    RECT box;
    RECT text;
};

check_layout layout_for(LONG style, int width, int height) {
    check_layout layout{};
    if ((style & BS_VCENTER) == BS_VCENTER) {
        layout.box.top = (height - box_size) / 2;
        layout.text.top = 0;
    } else if (style & BS_BOTTOM) {
        layout.box.top = height - box_size;
        layout.text.top = height - caption_gap;
    } else {
        layout.box.top = 0;
        layout.text.top = 1;
    }
    layout.text.bottom = height;
    if (style & BS_RIGHTBUTTON) {
        layout.box.left = width - box_size;
        layout.text.left = 0;
        layout.text.right = width - caption_gap;
    } else {
        layout.box.left = 0;
        layout.text.left = caption_gap;
        layout.text.right = width;
    }
    layout.box.right = layout.box.left + box_size;
    layout.box.bottom = layout.box.top + box_size;
    return layout;
}

void draw_tick(HDC dc, const RECT& square, COLORREF colour) {
    // The stock DC pen is a solid 1-pixel pen in the context's pen colour.
    SetDCPenColor(dc, colour);
    const selected_object chosen(dc, GetStockObject(DC_PEN));
    for (int column = 0; column < 7; ++column) {
        const int x = square.left + column, y = square.top + tick_first_rows[column];
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x, y + 3);
    }
}

}  // namespace

void paint_check_box(skinned_control& control) {
    const offscreen_surface surface(control.window, offscreen_surface::blank, control.surface, control.paint_context);
    HDC dc = surface.dc();
    if (!dc) return;

    const std::uint32_t state = control.state;
    const bool disabled = state & skin_state::disabled;
    const bool pressed = state & skin_state::pressed;
    const bool hot = state & skin_state::hot;
    RECT client{};
    GetClientRect(control.window, &client);
    FillRect(dc, &client, background_brush(control));

    const LONG style = GetWindowLongA(control.window, GWL_STYLE);
    const check_layout layout = layout_for(style, client.right, client.bottom);
    frame_colour(dc, layout.box, disabled ? face_minus(0x202020) : skin_colour::check_frame);

    const RECT interior = inset(layout.box, 1);
    if (disabled) FillRect(dc, &interior, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    else
        fill_corner_gradient(dc, interior,
                             pressed ? skin_colour::check_interior_pressed
                             : hot   ? skin_colour::check_interior_hot
                                     : skin_colour::check_interior_normal);

    const RECT square = inset(layout.box, 3);
    if (state & skin_state::indeterminate) {
        fill_colour(dc, square,
                    disabled  ? skin_colour::check_mark_disabled
                    : pressed ? skin_colour::check_third_state_pressed
                    : hot     ? skin_colour::check_third_state_hot
                              : skin_colour::check_third_state);
    } else if (hot && !pressed) {
        fill_colour(
            dc, square,
            (state & skin_state::checked) ? skin_colour::check_hot_square_checked : skin_colour::check_hot_square);
    }
    if (state & skin_state::checked)
        draw_tick(dc, square, disabled ? skin_colour::check_mark_disabled : skin_colour::check_mark);

    const caption_text caption = read_caption(control.window);
    if (caption.length > 0) {
        SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : control.text_colour);
        const int alignment = caption_alignment(static_cast<std::uint32_t>(style));
        SIZE block{};
        {
            const selected_object font(dc, window_font(control));
            draw_caption(dc, caption.text(), layout.text, alignment, &block);
        }
        if (state & skin_state::focused) {
            const RECT focus = caption_block_rect(block, layout.text, alignment);
            DrawFocusRect(dc, &focus);
        }
    }

    surface.copy_to_window();
}
