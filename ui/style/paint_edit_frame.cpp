#include "ui/style/offscreen.h"
#include "ui/style/paint_common.h"
#include "ui/style/painters.h"
#include "ui/style/palette.h"

using namespace skin_paint;

namespace {

bool has_border(HWND window) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const LONG extended = GetWindowLongA(window, GWL_EXSTYLE);
    return (style & WS_BORDER) || (extended & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE));
}

// Opens the outer frame toward an up-down control beside the edit.
void open_column(HDC dc, int x, int height) {
    const selected_object white(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, x, 1, nullptr);
    LineTo(dc, x, height - 1);
}

}  // namespace

void paint_edit_frame(skinned_control& control) {
    if (!has_border(control.window)) return;
    // Copy in, so that the text that the edit has just drawn stays.
    const offscreen_surface surface(control.window, offscreen_surface::copy_of_window, control.surface,
                                    control.paint_context);
    HDC dc = surface.dc();
    if (!dc) return;

    const std::uint32_t state = control.state;
    const bool disabled = state & skin_state::disabled;
    const RECT r{0, 0, surface.width(), surface.height()};
    frame_colour(dc, r, disabled ? face_minus(0x202020) : palette_for_style(skin_style_number()).edit_frame);
    const RECT inner = inset(r, 1);
    FrameRect(dc, &inner,
              GetSysColorBrush((disabled || (state & skin_state::read_only)) ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & skin_state::up_down_left) open_column(dc, 0, surface.height());
    if (state & skin_state::up_down_right) open_column(dc, surface.width() - 1, surface.height());

    // Inside the frame the picture is the edit's own.
    const int w = surface.width(), h = surface.height();
    surface.copy_to_window({{0, 0, w, 2}, {0, h - 2, w, h}, {0, 2, 2, h - 2}, {w - 2, 2, w, h - 2}});
}
