#pragma once
// A control is painted into a memory bitmap of the window's size and copied onto the window in
// one operation, so it never shows a half-drawn state.
#include <windows.h>

#include <initializer_list>

#include "services/win32_handles.h"

// The context a picture is copied onto: one that the caller lends (a paint's context that reaches
// the whole window), or else the window's own, frame included, given back at the end.
class window_target {
public:
    window_target(HWND window, HDC lent);
    ~window_target();
    window_target(const window_target&) = delete;
    window_target& operator=(const window_target&) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    bool owned_;
};

// A memory context and a bitmap kept from one paint of a control to the next, so that a paint
// makes no GDI objects; a new bitmap is made only when the window's size has changed.
class kept_surface {
public:
    kept_surface() = default;
    ~kept_surface() { release(); }
    kept_surface(kept_surface&& other) noexcept;
    kept_surface& operator=(kept_surface&& other) noexcept;
    kept_surface(const kept_surface&) = delete;
    kept_surface& operator=(const kept_surface&) = delete;

    // Gives the bitmap and the memory context back.
    void release();

    // Copies the picture last copied onto `window` from this surface onto it again, the parts
    // that its painter drew in full, through `onto` (see window_target); false, leaving the window
    // alone, when there is none.
    bool show(HWND window, HDC onto = nullptr) const;
    // Keeps the bitmap but no picture to show again, as before a paint that may not finish.
    void forget_picture() { part_count_ = 0; }

private:
    friend class offscreen_surface;
    static constexpr int max_parts = 8;
    // The memory context, compatible with `window_dc`, with a bitmap of `size` selected; null
    // when it cannot be made. `made` tells whether the bitmap is new (black) or kept.
    HDC prepare(HDC window_dc, SIZE size, bool& made);

    owned_memory_dc dc_;
    owned_bitmap bitmap_;
    HGDIOBJ first_bitmap_ = nullptr;  // the context's own, selected back before it is deleted
    SIZE size_{};
    RECT parts_[max_parts]{};  // of the picture to show again, in window coordinates
    int part_count_ = 0;
};

class offscreen_surface {
public:
    enum start { blank, copy_of_window };

    // A memory context with a bitmap of the whole window (frame included) selected, transparent
    // background mode, in window coordinates; with copy_of_window it starts as the window's
    // current picture, otherwise black. The first form makes its context and bitmap for this
    // paint only; the second paints on `kept`, the control's own surface. The window's picture is
    // read from and copied onto `onto`, when given, else the window's own context (window_target).
    offscreen_surface(HWND window, start from);
    offscreen_surface(HWND window, start from, kept_surface& kept, HDC onto = nullptr);
    offscreen_surface(const offscreen_surface&) = delete;
    offscreen_surface& operator=(const offscreen_surface&) = delete;

    // Null when the surface could not be made: there is nothing to paint on.
    HDC dc() const { return dc_; }
    int width() const { return size_.cx; }
    int height() const { return size_.cy; }

    // Copies the picture onto the window. Going out of scope releases the window's context (and
    // a surface of its own); a surface that is not copied leaves the window as it was. The kept
    // surface keeps the picture for kept_surface::show, which copies only `drawn`: the parts
    // that the painter drew whatever the window showed before (the whole window when none are
    // given; none when there are more than it keeps). Elsewhere the picture is the window's own,
    // copied in.
    void copy_to_window(std::initializer_list<RECT> drawn = {}) const;

private:
    SIZE size_;
    window_target target_;
    kept_surface own_;  // declared after target_: given back before the target
    kept_surface* kept_;
    HDC dc_ = nullptr;
};
