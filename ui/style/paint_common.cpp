#include "ui/style/paint_common.h"

namespace skin_paint {

caption_text read_caption(HWND window) {
    caption_text caption{};
    // No caption shows more units than bytes: reading that many is enough.
    const int units = InternalGetWindowText(window, caption.units, max_caption_bytes + 1);
    caption.length = static_cast<int>(shown_caption_length({caption.units, static_cast<std::size_t>(units)}));
    return caption;
}

HBRUSH background_brush(const skinned_control& control) {
    return control.background_brush ? control.background_brush : GetSysColorBrush(COLOR_BTNFACE);
}

RECT inset(RECT area, int pixels) {
    InflateRect(&area, -pixels, -pixels);
    return area;
}

HBRUSH colour_brush(HDC dc, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

void fill_colour(HDC dc, const RECT& area, COLORREF colour) { FillRect(dc, &area, colour_brush(dc, colour)); }

void frame_colour(HDC dc, const RECT& area, COLORREF colour) { FrameRect(dc, &area, colour_brush(dc, colour)); }

HFONT window_font(const skinned_control& control) {
    return control.font_known ? control.font : reinterpret_cast<HFONT>(SendMessageW(control.window, WM_GETFONT, 0, 0));
}

}  // namespace skin_paint
