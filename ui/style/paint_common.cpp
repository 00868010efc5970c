#include "ui/style/paint_common.h"

namespace skin_paint {

caption_text read_caption(HWND window) {
    caption_text caption{};
    // A text of max_caption_bytes units fills the buffer and may go on: that one is asked for.
    wchar_t wide[max_caption_bytes + 1];
    const int units = InternalGetWindowText(window, wide, max_caption_bytes + 1);
    const int bytes =
        units > 0 && units < static_cast<int>(max_caption_bytes)
            ? WideCharToMultiByte(CP_ACP, 0, wide, units, caption.bytes, max_caption_bytes, nullptr, nullptr)
            : 0;
    if (units > 0 && bytes == 0) caption.length = GetWindowTextA(window, caption.bytes, sizeof caption.bytes);
    else caption.length = bytes;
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

HFONT window_font(const skinned_control& control) {
    return control.font_known ? control.font : reinterpret_cast<HFONT>(SendMessageA(control.window, WM_GETFONT, 0, 0));
}

}  // namespace skin_paint
