#include "tests/ui/controls/control_test_window.h"

#include <algorithm>
#include <cstdlib>

#include "ui/controls/control.h"

namespace {

LRESULT CALLBACK parent_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (forward_to_control(message, wparam, lparam, result)) return result;
    return DefWindowProcA(window, message, wparam, lparam);
}

const char* parent_class() {
    static const char* name = [] {
        WNDCLASSA info{};
        info.lpfnWndProc = parent_proc;
        info.hInstance = GetModuleHandleA(nullptr);
        info.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        info.lpszClassName = "ControlTestParent";
        RegisterClassA(&info);
        return info.lpszClassName;
    }();
    return name;
}

}  // namespace

test_parent::test_parent(int width, int height) {
    window_ = CreateWindowExA(0, parent_class(), "control test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, width,
                              height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(window_, SW_SHOWNA);
    UpdateWindow(window_);
}

test_parent::~test_parent() { DestroyWindow(window_); }

client_pixels::client_pixels(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    bgra_.resize(static_cast<std::size_t>(width_) * height_);
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width_;
    format.bmiHeader.biHeight = -height_;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, source, 0, 0, SRCCOPY);
    GdiFlush();
    std::copy_n(static_cast<const std::uint32_t*>(bits), bgra_.size(), bgra_.begin());
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
}

COLORREF client_pixels::at(int x, int y) const {
    const std::uint32_t p = bgra_[static_cast<std::size_t>(y) * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool colour_near(COLORREF got, COLORREF wanted, int tolerance) {
    return std::abs(GetRValue(got) - GetRValue(wanted)) <= tolerance &&
           std::abs(GetGValue(got) - GetGValue(wanted)) <= tolerance &&
           std::abs(GetBValue(got) - GetBValue(wanted)) <= tolerance;
}

void pump_messages_for(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}
