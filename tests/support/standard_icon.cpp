#include "tests/support/standard_icon.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int icon_size = 32;

// Read from the screen: a window of another process gives no pixels through its own DC.
std::vector<COLORREF> shown_pixels(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    std::vector<COLORREF> pixels;
    const HDC screen = GetDC(nullptr);
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) pixels.push_back(GetPixel(screen, place.left + x, place.top + y));
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The icon's edges are blended with the background; allow for rounding there.
bool same_picture(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (const int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > 2)
                return false;
    return true;
}

std::vector<COLORREF> drawn_pixels(HICON icon, COLORREF background) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, icon_size, icon_size);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, icon_size, icon_size};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    DrawIconEx(dc, 0, 0, icon, icon_size, icon_size, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

}  // namespace

const char* message_box_icon_name(HWND box) {
    // The icon's static has id 20 on Windows, 1088 on Wine.
    HWND icon_static = GetDlgItem(box, 20);
    if (!icon_static) icon_static = GetDlgItem(box, 1088);
    if (!icon_static || !IsWindowVisible(icon_static) || !SendMessageW(icon_static, STM_GETICON, 0, 0)) return "none";
    const std::vector<COLORREF> shown = shown_pixels(icon_static);
    const struct {
        const char* name;
        LPCSTR id;
    } standards[] = {
        {"error", IDI_HAND}, {"question", IDI_QUESTION}, {"warning", IDI_EXCLAMATION}, {"information", IDI_ASTERISK}};
    // The icon's corners are transparent: the corner pixel is the background it was drawn on.
    for (const auto& s : standards)
        if (same_picture(drawn_pixels(LoadIconA(nullptr, s.id), shown.front()), shown)) return s.name;
    return "other";
}
