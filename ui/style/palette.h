#pragma once
// The colours of the three visual styles (1 blue, 2 olive green, 3 silver) and the colours that
// all styles share.
#include <windows.h>

#include <cstdint>

#include "ui/style/corner_gradient.h"

namespace push_ring {
// Which ring gradient a push button gets; the first that applies wins.
constexpr int pressed = 0, hot = 1, checked = 2, focused_or_default = 3, normal = 4;
}  // namespace push_ring

struct style_palette {
    COLORREF push_frame;
    corner_gradient push_rings[5];   // indexed by push_ring
    corner_gradient push_face_down;  // pressed, checked or indeterminate
    corner_gradient push_face_up;
    COLORREF edit_frame;
};

// The palette of style 1, 2 or 3; any other number gets the silver style's.
const style_palette& palette_for_style(std::int32_t style);

// GetSysColor(COLOR_BTNFACE) minus `amount`, as one 32-bit subtraction.
COLORREF face_minus(COLORREF amount);

namespace skin_colour {
constexpr COLORREF push_disabled_fill = 0xEAF4F5;
constexpr COLORREF push_text = 0x000000;
constexpr COLORREF push_text_greyed = 0x94A2A5;  // disabled or indeterminate
constexpr COLORREF check_frame = 0x845118;
constexpr corner_gradient check_interior_pressed{0xA5B2B5, 0xCED7D6, 0xCED7D6, 0xDEEFF7};
constexpr corner_gradient check_interior_hot{0xCEF3FF, 0x63CBFF, 0x63CBFF, 0x31B2FF};
constexpr corner_gradient check_interior_normal{0xD6DFDE, 0xEFF3F7, 0xEFF3F7, 0xFFFFFF};
constexpr COLORREF check_mark = 0x21A221;
constexpr COLORREF check_mark_disabled = 0xBDCBCE;
constexpr COLORREF check_third_state = 0x73C373;
constexpr COLORREF check_third_state_hot = 0x21A221;
constexpr COLORREF check_third_state_pressed = 0x188A18;
constexpr COLORREF check_hot_square = 0xE7E7E7;
constexpr COLORREF check_hot_square_checked = 0xF7F7F7;
constexpr COLORREF group_frame = 0xBFB8BF;
}  // namespace skin_colour
