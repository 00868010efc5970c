#include "tests/support/standard_icon.h"

#include "tests/support/pixels.h"

namespace {

constexpr int icon_size = 32;
constexpr ULONGLONG drawing_wait_ms = 3000;

// Read from the screen: a window of another process gives no pixels through its own DC.
window_pixels shown_pixels(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    const window_dc screen = window_dc::client_area(nullptr);
    return read_pixels(screen.get(), {place.left, place.top, place.left + icon_size, place.top + icon_size});
}

// The icon's edges are blended with the background; allow for rounding there.
bool same_picture(const window_pixels& a, const window_pixels& b) {
    if (a.pixels.size() != b.pixels.size()) return false;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        if (channel_distance(a.pixels[i], b.pixels[i]) > 2) return false;
    return true;
}

window_pixels drawn_pixels(HICON icon, COLORREF background) {
    const pixel_canvas canvas(icon_size, icon_size);
    const RECT all{0, 0, icon_size, icon_size};
    FillRect(canvas.dc(), &all, solid_brush(background).get());
    DrawIconEx(canvas.dc(), 0, 0, icon, icon_size, icon_size, 0, nullptr, DI_NORMAL);
    return canvas.pixels();
}

}  // namespace

const char* message_box_icon_name(HWND box) {
    // The icon's static has id 20 on Windows, 1088 on Wine.
    HWND icon_static = GetDlgItem(box, 20);
    if (!icon_static) icon_static = GetDlgItem(box, 1088);
    if (!icon_static || !IsWindowVisible(icon_static) || !SendMessageW(icon_static, STM_GETICON, 0, 0)) return "none";
    const struct {
        const char* name;
        LPCSTR id;
    } standards[] = {
        {"error", IDI_HAND}, {"question", IDI_QUESTION}, {"warning", IDI_EXCLAMATION}, {"information", IDI_ASTERISK}};
    // A box that has just come up may not have drawn its icon yet: look again until it shows one.
    const ULONGLONG deadline = GetTickCount64() + drawing_wait_ms;
    do {
        const window_pixels shown = shown_pixels(icon_static);
        // The icon's corners are transparent: the corner pixel is the background it was drawn on.
        for (const auto& s : standards)
            if (same_picture(drawn_pixels(LoadIconA(nullptr, s.id), shown.at(0, 0)), shown)) return s.name;
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return "other";
}
