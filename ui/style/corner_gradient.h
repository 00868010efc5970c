#pragma once
#include <windows.h>

// Colours at the four corners of a rectangle. Equal top colours and equal bottom colours make a
// vertical gradient.
struct corner_gradient {
    COLORREF top_left, top_right, bottom_left, bottom_right;
};

constexpr corner_gradient vertical_gradient(COLORREF top, COLORREF bottom) { return {top, top, bottom, bottom}; }
constexpr corner_gradient flat_colour(COLORREF colour) { return vertical_gradient(colour, colour); }

// Fills `area` with GradientFill: one vertical rectangle when the gradient is vertical, otherwise
// two triangles meeting on the top-right to bottom-left diagonal. An empty area is left alone.
void fill_corner_gradient(HDC dc, const RECT& area, const corner_gradient& colours);
