#include "tests/ui/style/paint_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/support/message_pump.h"
#include "tests/support/test_window_class.h"

namespace {

double channel(COLORREF colour, int shift) { return static_cast<double>((colour >> shift) & 0xFF); }

// A pixel's top-left point in the area, from (0, 0) to (1, 1).
struct gradient_point {
    double u, v;
};

gradient_point point_of(const RECT& area, int x, int y) {
    return {static_cast<double>(x - area.left) / (area.right - area.left),
            static_cast<double>(y - area.top) / (area.bottom - area.top)};
}

// One channel of the gradient at point (u, v): two triangles split on the top-right to
// bottom-left diagonal, as fill_corner_gradient draws it.
double channel_at(const corner_gradient& c, double u, double v, int shift) {
    if (u + v <= 1.0)
        return channel(c.top_left, shift) + u * (channel(c.top_right, shift) - channel(c.top_left, shift)) +
               v * (channel(c.bottom_left, shift) - channel(c.top_left, shift));
    return channel(c.bottom_right, shift) + (1 - u) * (channel(c.bottom_left, shift) - channel(c.bottom_right, shift)) +
           (1 - v) * (channel(c.top_right, shift) - channel(c.bottom_right, shift));
}

}  // namespace

pixels_near find_pixels_near(const window_pixels& got, const RECT& area, COLORREF colour, int tolerance) {
    pixels_near found;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, got.height); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, got.width); ++x) {
            if (channel_distance(got.at(x, y), colour) > tolerance) continue;
            RECT& b = found.bounds;
            if (found.count++ == 0) b = {x, y, x + 1, y + 1};
            b = {std::min<LONG>(b.left, x), std::min<LONG>(b.top, y), std::max<LONG>(b.right, x + 1),
                 std::max<LONG>(b.bottom, y + 1)};
        }
    return found;
}

SIZE text_extent(const char* text, HFONT font) {
    const owned_memory_dc dc(CreateCompatibleDC(nullptr));
    SIZE size{};
    if (*text) {
        const selected_object chosen(dc.get(), font);
        GetTextExtentPoint32A(dc.get(), text, static_cast<int>(std::strlen(text)), &size);
    } else {
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc.get(), &metrics);
        size.cy = metrics.tmHeight;
    }
    return size;
}

COLORREF gradient_colour_at(const corner_gradient& c, const RECT& area, int x, int y) {
    const gradient_point p = point_of(area, x, y);
    COLORREF result = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        result |= static_cast<COLORREF>(std::lround(std::clamp(channel_at(c, p.u, p.v, shift), 0.0, 255.0))) << shift;
    return result;
}

bool colour_range::holds(COLORREF colour) const {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int value = (colour >> shift) & 0xFF;
        if (value < static_cast<int>((low >> shift) & 0xFF) || value > static_cast<int>((high >> shift) & 0xFF))
            return false;
    }
    return true;
}

std::string colour_range::text() const { return hex_colour(low) + ".." + hex_colour(high); }

colour_range gradient_range_at(const corner_gradient& c, const RECT& area, int x, int y) {
    const gradient_point p = point_of(area, x, y);
    const int column = x - area.left, row = y - area.top;
    const int width = area.right - area.left, height = area.bottom - area.top;
    colour_range range{};
    for (int shift = 0; shift <= 16; shift += 8) {
        const double here = channel_at(c, p.u, p.v, shift);
        double low = here, high = here;
        const struct {
            int at, count;
            double step;  // to the next pixel along the axis
        } axes[] = {{column, width, channel_at(c, p.u + 1.0 / width, p.v, shift) - here},
                    {row, height, channel_at(c, p.u, p.v + 1.0 / height, shift) - here}};
        for (const auto& axis : axes) {
            if (axis.at == 0) continue;
            if (axis.at == axis.count - 1) {
                low += std::min(0.0, axis.step), high += std::max(0.0, axis.step);
            } else {
                low -= std::abs(axis.step), high += std::abs(axis.step);
            }
        }
        const auto bound = [](double value) { return static_cast<COLORREF>(std::clamp(value, 0.0, 255.0)); };
        range.low |= bound(std::floor(low - rasteriser_rounding)) << shift;
        range.high |= bound(std::ceil(high + rasteriser_rounding)) << shift;
    }
    return range;
}

HWND destroyed_window() {
    HWND window =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    DestroyWindow(window);
    return window;
}

control_host::control_host(int width, int height) : background_(solid_brush(background_colour_)) {
    host_ = CreateWindowExA(WS_EX_TOOLWINDOW, test_window_class("skin_paint_host"), "skin paint test",
                            WS_POPUP | WS_VISIBLE, 40, 40, width + 40, height + 40, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
}

control_host::control_host(const char* class_name, const char* text, DWORD style, int width, int height,
                           DWORD extended_style)
    : control_host(width, height) {
    adopt_control(CreateWindowExA(extended_style, class_name, text, WS_CHILD | WS_VISIBLE | style, 20, 20, width,
                                  height, host_, nullptr, GetModuleHandleA(nullptr), nullptr));
}

control_host::control_host(const wchar_t* class_name, const wchar_t* text, DWORD style, int width, int height,
                           DWORD extended_style)
    : control_host(width, height) {
    adopt_control(CreateWindowExW(extended_style, class_name, text, WS_CHILD | WS_VISIBLE | style, 20, 20, width,
                                  height, host_, nullptr, GetModuleHandleW(nullptr), nullptr));
}

void control_host::adopt_control(HWND control) {
    control_ = control;
    SendMessageA(control_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    settle();
}

control_host::~control_host() { DestroyWindow(host_); }

skinned_control control_host::record(std::int32_t kind, std::uint32_t state) const {
    skinned_control record{};
    record.window = control_;
    record.kind = kind;
    record.state = state;
    record.background_brush = background_.get();
    record.background_colour = background_colour_;
    record.text_colour = RGB(0xC0, 0x10, 0x20);
    return record;
}

void control_host::settle() const {
    RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump_pending();
}
