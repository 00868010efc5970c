#include "ui/style/offscreen.h"

namespace {

SIZE window_size(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

offscreen_surface::offscreen_surface(HWND window, start from)
    : size_(window_size(window)),
      window_dc_(window_dc::whole_window(window)),
      memory_dc_(window_dc_.get() ? CreateCompatibleDC(window_dc_.get()) : nullptr),
      bitmap_(memory_dc_ ? CreateCompatibleBitmap(window_dc_.get(), size_.cx, size_.cy) : nullptr) {
    if (!bitmap_) return;
    SetBkMode(memory_dc_.get(), TRANSPARENT);
    selected_bitmap_.emplace(memory_dc_.get(), bitmap_.get());
    if (from == copy_of_window)
        BitBlt(memory_dc_.get(), 0, 0, size_.cx, size_.cy, window_dc_.get(), 0, 0, SRCCOPY);
}

void offscreen_surface::copy_to_window() const {
    BitBlt(window_dc_.get(), 0, 0, size_.cx, size_.cy, memory_dc_.get(), 0, 0, SRCCOPY);
}
