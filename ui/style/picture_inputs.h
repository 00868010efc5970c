#pragma once
// Everything a painter's picture of a control is made from, read without sending the control a
// message: two paints from equal inputs give the same picture.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "ui/style/caption_layout.h"

// What a font draws, compared byte by byte.
struct font_description {
    LOGFONTW logical;  // wide: face names outside the system code page stay apart
    bool operator==(const font_description& other) const {
        return std::memcmp(&logical, &other.logical, sizeof logical) == 0;
    }
};

struct picture_inputs {
    std::int32_t style_number;
    std::uint32_t state;  // skin_state bits
    LONG style, extended_style;
    int window_width, window_height, client_width, client_height;
    HBRUSH background_brush;
    UINT brush_style;  // what the brush holds: a handle may come back for another brush
    COLORREF brush_colour;
    ULONG_PTR brush_hatch;
    COLORREF text_colour;
    COLORREF face_colour, grey_text_colour, window_colour;  // the system colours the painters use
    HFONT font;
    font_description font_drawn;  // a handle may come back for another font, as for a brush
    // The window text's first UTF-16 units, one more than a caption can show; the rest zero.
    wchar_t caption[max_caption_bytes + 2];

    bool operator==(const picture_inputs&) const = default;
};
