#include "ui/style/corner_gradient.h"

namespace {

TRIVERTEX vertex(LONG x, LONG y, COLORREF colour) {
    TRIVERTEX v{};
    v.x = x;
    v.y = y;
    v.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
    v.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
    v.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
    return v;
}

}  // namespace

void fill_corner_gradient(HDC dc, const RECT& area, const corner_gradient& colours) {
    if (IsRectEmpty(&area)) return;
    TRIVERTEX corners[4] = {
        vertex(area.left, area.top, colours.top_left),
        vertex(area.right, area.top, colours.top_right),
        vertex(area.left, area.bottom, colours.bottom_left),
        vertex(area.right, area.bottom, colours.bottom_right),
    };
    if (colours.top_left == colours.top_right && colours.bottom_left == colours.bottom_right) {
        GRADIENT_RECT whole{0, 3};
        GradientFill(dc, corners, 4, &whole, 1, GRADIENT_FILL_RECT_V);
    } else {
        GRADIENT_TRIANGLE halves[2] = {{0, 1, 2}, {3, 1, 2}};
        GradientFill(dc, corners, 4, halves, 2, GRADIENT_FILL_TRIANGLE);
    }
}
