#pragma once
// Small drawing aids shared by the control painters.
#include <windows.h>

#include <string_view>

#include "ui/style/caption_layout.h"
#include "ui/style/skinned_control.h"
#include "services/win32_handles.h"

namespace skin_paint {

// A control's window text, UTF-16 as the window keeps it, cut to the characters that a caption
// shows (shown_caption_length). Read from the window itself, without sending WM_GETTEXT.
struct caption_text {
    wchar_t units[max_caption_bytes + 1];
    int length;
    std::wstring_view text() const { return {units, static_cast<std::size_t>(length)}; }
};
caption_text read_caption(HWND window);

// The record's background brush; button face until the parent has answered WM_CTLCOLORBTN.
HBRUSH background_brush(const skinned_control& control);

RECT inset(RECT area, int pixels);
// The stock DC brush, set to `colour` for `dc`: painting in a colour makes no brush.
HBRUSH colour_brush(HDC dc, COLORREF colour);
void fill_colour(HDC dc, const RECT& area, COLORREF colour);
void frame_colour(HDC dc, const RECT& area, COLORREF colour);

// The control's own font: the one its WM_SETFONT messages gave it, or, before the skin has seen
// one, its answer to WM_GETFONT. Null when it has none, and selecting null leaves the context's
// font alone (selected_object).
HFONT window_font(const skinned_control& control);

}  // namespace skin_paint
