#include "ui/style/offscreen.h"

#include <utility>

namespace {

SIZE window_size(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

kept_surface::kept_surface(kept_surface&& other) noexcept
    : dc_(std::move(other.dc_)),
      bitmap_(std::move(other.bitmap_)),
      first_bitmap_(std::exchange(other.first_bitmap_, nullptr)),
      size_(std::exchange(other.size_, SIZE{})) {}

kept_surface& kept_surface::operator=(kept_surface&& other) noexcept {
    if (this != &other) {
        release();
        dc_ = std::move(other.dc_);
        bitmap_ = std::move(other.bitmap_);
        first_bitmap_ = std::exchange(other.first_bitmap_, nullptr);
        size_ = std::exchange(other.size_, SIZE{});
    }
    return *this;
}

void kept_surface::release() {
    if (first_bitmap_) SelectObject(dc_.get(), std::exchange(first_bitmap_, nullptr));
    bitmap_.reset();
    dc_.reset();
    size_ = {};
}

HDC kept_surface::prepare(HDC window_dc, SIZE size, bool& made) {
    made = false;
    if (bitmap_ && size.cx == size_.cx && size.cy == size_.cy) return dc_.get();
    if (!dc_) {
        dc_ = owned_memory_dc(CreateCompatibleDC(window_dc));
        if (!dc_) return nullptr;
        SetBkMode(dc_.get(), TRANSPARENT);
    }
    owned_bitmap bitmap(CreateCompatibleBitmap(window_dc, size.cx, size.cy));
    if (!bitmap) {
        release();
        return nullptr;
    }
    const HGDIOBJ previous = SelectObject(dc_.get(), bitmap.get());
    if (!first_bitmap_) first_bitmap_ = previous;
    bitmap_ = std::move(bitmap);  // the bitmap that was selected before goes now
    size_ = size;
    made = true;
    return dc_.get();
}

offscreen_surface::offscreen_surface(HWND window, start from) : offscreen_surface(window, from, own_) {}

offscreen_surface::offscreen_surface(HWND window, start from, kept_surface& kept)
    : size_(window_size(window)), window_dc_(window_dc::whole_window(window)) {
    if (!window_dc_.get()) return;
    bool made = false;
    dc_ = kept.prepare(window_dc_.get(), size_, made);
    if (!dc_) return;
    if (from == copy_of_window) BitBlt(dc_, 0, 0, size_.cx, size_.cy, window_dc_.get(), 0, 0, SRCCOPY);
    else if (!made) PatBlt(dc_, 0, 0, size_.cx, size_.cy, BLACKNESS);  // as a new bitmap starts
}

void offscreen_surface::copy_to_window() const {
    BitBlt(window_dc_.get(), 0, 0, size_.cx, size_.cy, dc_, 0, 0, SRCCOPY);
}
