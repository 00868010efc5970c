#include "tests/ui/style/paint_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/support/message_pump.h"

namespace {

const char* host_class() {
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = "skin_paint_host";
        RegisterClassA(&wc);
        return "skin_paint_host";
    }();
    return name;
}

double channel(COLORREF colour, int shift) { return static_cast<double>((colour >> shift) & 0xFF); }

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
    const double w = area.right - area.left, h = area.bottom - area.top;
    const double u = (x - area.left) / w, v = (y - area.top) / h;
    // Two triangles split on the top-right to bottom-left diagonal.
    COLORREF result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double value;
        if (u + v <= 1.0)
            value = channel(c.top_left, shift) + u * (channel(c.top_right, shift) - channel(c.top_left, shift)) +
                    v * (channel(c.bottom_left, shift) - channel(c.top_left, shift));
        else
            value = channel(c.bottom_right, shift) +
                    (1 - u) * (channel(c.bottom_left, shift) - channel(c.bottom_right, shift)) +
                    (1 - v) * (channel(c.top_right, shift) - channel(c.bottom_right, shift));
        result |= static_cast<COLORREF>(std::lround(std::clamp(value, 0.0, 255.0))) << shift;
    }
    return result;
}

int gradient_tolerance(const corner_gradient& c, const RECT& area) {
    const int w = std::max<int>(1, area.right - area.left), h = std::max<int>(1, area.bottom - area.top);
    const int across =
        std::max(channel_distance(c.top_left, c.top_right), channel_distance(c.bottom_left, c.bottom_right));
    const int down =
        std::max(channel_distance(c.top_left, c.bottom_left), channel_distance(c.top_right, c.bottom_right));
    return (across + w - 1) / w + (down + h - 1) / h + 2;
}

HWND destroyed_window() {
    HWND window =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    DestroyWindow(window);
    return window;
}

control_host::control_host(const char* class_name, const char* text, DWORD style, int width, int height,
                           DWORD extended_style)
    : background_(solid_brush(background_colour_)) {
    host_ = CreateWindowExA(WS_EX_TOOLWINDOW, host_class(), "skin paint test", WS_POPUP | WS_VISIBLE, 40, 40,
                            width + 40, height + 40, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    control_ = CreateWindowExA(extended_style, class_name, text, WS_CHILD | WS_VISIBLE | style, 20, 20, width, height,
                               host_, nullptr, GetModuleHandleA(nullptr), nullptr);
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
