#include "ui/style/offscreen.h"

#include <algorithm>
#include <utility>

namespace {

SIZE window_size(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

window_target::window_target(HWND window, HDC lent)
    : window_(window), dc_(lent ? lent : GetWindowDC(window)), owned_(lent == nullptr) {}

window_target::~window_target() {
    if (owned_ && dc_) ReleaseDC(window_, dc_);
}

kept_surface::kept_surface(kept_surface&& other) noexcept
    : dc_(std::move(other.dc_)),
      bitmap_(std::move(other.bitmap_)),
      first_bitmap_(std::exchange(other.first_bitmap_, nullptr)),
      size_(std::exchange(other.size_, SIZE{})),
      part_count_(std::exchange(other.part_count_, 0)) {
    std::copy(other.parts_, other.parts_ + part_count_, parts_);
}

kept_surface& kept_surface::operator=(kept_surface&& other) noexcept {
    if (this != &other) {
        release();
        dc_ = std::move(other.dc_);
        bitmap_ = std::move(other.bitmap_);
        first_bitmap_ = std::exchange(other.first_bitmap_, nullptr);
        size_ = std::exchange(other.size_, SIZE{});
        part_count_ = std::exchange(other.part_count_, 0);
        std::copy(other.parts_, other.parts_ + part_count_, parts_);
    }
    return *this;
}

void kept_surface::release() {
    if (first_bitmap_) SelectObject(dc_.get(), std::exchange(first_bitmap_, nullptr));
    bitmap_.reset();
    dc_.reset();
    size_ = {};
    part_count_ = 0;
}

bool kept_surface::show(HWND window, HDC onto) const {
    if (part_count_ == 0) return false;
    const window_target target(window, onto);
    if (!target.get()) return false;
    for (const RECT* part = parts_; part != parts_ + part_count_; ++part)
        BitBlt(target.get(), part->left, part->top, part->right - part->left, part->bottom - part->top, dc_.get(),
               part->left, part->top, SRCCOPY);
    return true;
}

HDC kept_surface::prepare(HDC window_dc, SIZE size, bool& made) {
    made = false;
    part_count_ = 0;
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

offscreen_surface::offscreen_surface(HWND window, start from, kept_surface& kept, HDC onto)
    : size_(window_size(window)), target_(window, onto), kept_(&kept) {
    if (!target_.get()) return;
    bool made = false;
    dc_ = kept.prepare(target_.get(), size_, made);
    if (!dc_) return;
    if (from == copy_of_window) BitBlt(dc_, 0, 0, size_.cx, size_.cy, target_.get(), 0, 0, SRCCOPY);
    else if (!made) PatBlt(dc_, 0, 0, size_.cx, size_.cy, BLACKNESS);  // as a new bitmap starts
}

void offscreen_surface::copy_to_window(std::initializer_list<RECT> drawn) const {
    BitBlt(target_.get(), 0, 0, size_.cx, size_.cy, dc_, 0, 0, SRCCOPY);
    kept_->part_count_ = 0;
    if (drawn.size() == 0) kept_->parts_[kept_->part_count_++] = RECT{0, 0, size_.cx, size_.cy};
    else if (drawn.size() <= kept_surface::max_parts)
        for (const RECT& part : drawn) kept_->parts_[kept_->part_count_++] = part;
}
