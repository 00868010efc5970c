#include "screen_watch.h"

#include <algorithm>
#include <cstring>

#include "stopwatch.h"

screen_sampler::screen_sampler(const RECT& area)
    : area_(area), width_(area.right - area.left), height_(area.bottom - area.top) {
    screen_ = GetDC(nullptr);
    memory_ = CreateCompatibleDC(screen_);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(screen_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<std::uint32_t*>(bits);
    previous_bitmap_ = SelectObject(memory_, bitmap_);
    last_.resize(static_cast<size_t>(width_) * height_);
}

screen_sampler::~screen_sampler() {
    SelectObject(memory_, previous_bitmap_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
    ReleaseDC(nullptr, screen_);
}

void screen_sampler::capture() {
    BitBlt(memory_, 0, 0, width_, height_, screen_, area_.left, area_.top, SRCCOPY);
    GdiFlush();
    // Only the colours count: under Wine the fourth byte of a captured pixel is not always zero.
    for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i) pixels_[i] &= 0xFFFFFFu;
}

void screen_sampler::ignore(const std::vector<RECT>& parts) {
    ignored_ = parts;
    blank_ignored_parts(last_.data());  // so that the next comparison leaves them out on both sides
}

void screen_sampler::blank_ignored_parts(std::uint32_t* pixels) const {
    for (const RECT& part : ignored_) {
        const int left = std::max(part.left, area_.left) - area_.left;
        const int right = std::min(part.right, area_.right) - area_.left;
        const int top = std::max(part.top, area_.top) - area_.top;
        const int bottom = std::min(part.bottom, area_.bottom) - area_.top;
        for (int y = top; y < bottom; ++y)
            std::fill(pixels + static_cast<size_t>(y) * width_ + left,
                      pixels + static_cast<size_t>(y) * width_ + std::max(left, right), 0u);
    }
}

bool screen_sampler::sample_differs() {
    if (!pixels_) return false;
    capture();
    blank_ignored_parts(pixels_);
    const size_t bytes = last_.size() * sizeof(std::uint32_t);
    const bool differs = have_last_ && std::memcmp(last_.data(), pixels_, bytes) != 0;
    std::memcpy(last_.data(), pixels_, bytes);
    have_last_ = true;
    return differs;
}

bool screen_sampler::save(const std::string& bmp_path) {
    if (!pixels_) return false;
    capture();
    const DWORD pixel_bytes = static_cast<DWORD>(width_) * height_ * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + pixel_bytes;
    info.biSize = sizeof info;
    info.biWidth = width_;
    info.biHeight = -height_;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    HANDLE out = CreateFileA(bmp_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(out, &file, sizeof file, &written, nullptr) &&
                    WriteFile(out, &info, sizeof info, &written, nullptr) &&
                    WriteFile(out, pixels_, pixel_bytes, &written, nullptr);
    CloseHandle(out);
    return ok;
}

bool wait_until_still(screen_sampler& sampler, double quiet_ms, double timeout_ms) {
    const double start = counter_ms();
    double last_change = start;
    sampler.sample_differs();
    for (;;) {
        Sleep(5);
        const double now = counter_ms();
        if (sampler.sample_differs()) last_change = now;
        if (now - last_change >= quiet_ms) return true;
        if (now - start > timeout_ms) return false;
    }
}
