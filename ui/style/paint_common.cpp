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

void fill_colour(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void frame_colour(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &area, brush);
    DeleteObject(brush);
}

selected_font::selected_font(HDC dc, HWND window) : dc_(dc), previous_(nullptr) {
    if (HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0)))
        previous_ = SelectObject(dc, font);
}

selected_font::~selected_font() {
    if (previous_) SelectObject(dc_, previous_);
}

}  // namespace skin_paint
