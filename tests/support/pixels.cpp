#include "tests/support/pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "tests/support/hex.h"

namespace {

HBITMAP top_down_bitmap(HDC dc, int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};  // top-down
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

pixel_canvas::pixel_canvas(int width, int height)
    : width_(width),
      height_(height),
      dc_(CreateCompatibleDC(nullptr)),
      bitmap_(top_down_bitmap(dc_.get(), width, height, &bits_)),
      selection_(dc_.get(), bitmap_.get()) {
    if (!bits_) throw std::runtime_error("no bitmap to draw on");
}

window_pixels pixel_canvas::pixels() const {
    GdiFlush();
    window_pixels out;
    out.width = width_;
    out.height = height_;
    out.pixels.resize(static_cast<std::size_t>(width_) * height_);
    const auto* bgrx = static_cast<const std::uint32_t*>(bits_);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint32_t p = bgrx[i];
        out.pixels[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    return out;
}

window_pixels icon_over(HICON icon, int size, COLORREF backdrop) {
    pixel_canvas canvas(size, size);
    const RECT all{0, 0, size, size};
    FillRect(canvas.dc(), &all, solid_brush(backdrop).get());
    if (!DrawIconEx(canvas.dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL)) return {};
    return canvas.pixels();
}

window_pixels read_pixels(HDC source, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    const pixel_canvas canvas(width, height);
    BitBlt(canvas.dc(), 0, 0, width, height, source, area.left, area.top, SRCCOPY);
    return canvas.pixels();
}

window_pixels capture_window(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const window_dc dc = window_dc::whole_window(window);
    return read_pixels(dc.get(), {0, 0, frame.right - frame.left, frame.bottom - frame.top});
}

window_pixels capture_client(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const window_dc dc = window_dc::client_area(window);
    return read_pixels(dc.get(), client);
}

int channel_distance(COLORREF a, COLORREF b) {
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

std::string hex_colour(COLORREF colour) { return hex(colour & 0xFFFFFF, 6); }
