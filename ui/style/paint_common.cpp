#include "ui/style/paint_common.h"

namespace skin_paint {

caption_text read_caption(HWND window) {
    caption_text caption{};
    caption.length = GetWindowTextA(window, caption.bytes, sizeof caption.bytes);
    if (caption.length < 0) caption.length = 0;
    caption.bytes[caption.length] = '\0';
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

HFONT window_font(HWND window) { return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)); }

}  // namespace skin_paint
