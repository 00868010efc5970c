#include "ui/style/palette.h"

namespace {

constexpr corner_gradient hot_ring = vertical_gradient(0xCFF0FF, 0x0097E5);
constexpr corner_gradient checked_ring{0xBDCBD6, 0xC6CFD6, 0xEFF3F7, 0xEFF3F7};
constexpr corner_gradient normal_ring = vertical_gradient(0xFFFFFF, 0xD6DFE2);

constexpr style_palette blue{
    0x733C00,
    {vertical_gradient(0xC1CCD1, 0xEEF1F2), hot_ring, checked_ring, vertical_gradient(0xFFE7CE, 0xEE8269), normal_ring},
    {0xDEE3E7, 0xE7E7E7, 0xDEE3E7, 0xDEE3E7},
    vertical_gradient(0xFBFCFC, 0xE6EBEC),
    0xBD9E7B,
};

constexpr style_palette olive{
    0x066237,
    {flat_colour(0xCEE3EF), hot_ring, checked_ring, hot_ring, normal_ring},
    flat_colour(0xCEE3EF),
    vertical_gradient(0xFBFCFC, 0xC9E1EC),
    0x7FB9A4,
};

constexpr style_palette silver{
    0x743C00,
    {flat_colour(0xCEE3EF), hot_ring, checked_ring, vertical_gradient(0xFFE7CE, 0xEE8269), normal_ring},
    vertical_gradient(0xC5B2B3, 0xFBFCFC),
    vertical_gradient(0xFBFCFC, 0xD7C5C6),
    0xD7C5C6,
};

}  // namespace

const style_palette& palette_for_style(std::int32_t style) {
    switch (style) {
        case 1:
            return blue;
        case 2:
            return olive;
        default:
            return silver;
    }
}

COLORREF face_minus(COLORREF amount) { return GetSysColor(COLOR_BTNFACE) - amount; }
