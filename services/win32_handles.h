#pragma once
// Owners of the GDI and USER handles that the windows, controls, painters and the desktop make:
// each gives its handle back when it goes out of scope, so that no return path can leak one.
// Owners that are declared later in a scope give their handles back first.
#include <windows.h>

#include <utility>

// A handle that is given back with `free_handle` (DeleteObject, DeleteDC, DestroyIcon, ...).
template <typename Handle, auto free_handle>
class unique_handle {
public:
    unique_handle() = default;
    explicit unique_handle(Handle handle) : handle_(handle) {}
    ~unique_handle() { reset(); }
    unique_handle(unique_handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    unique_handle& operator=(unique_handle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    unique_handle(const unique_handle&) = delete;
    unique_handle& operator=(const unique_handle&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Gives the handle back now: what `free_handle` returned, FALSE when nothing was held.
    BOOL reset() { return handle_ ? free_handle(std::exchange(handle_, nullptr)) : FALSE; }

private:
    Handle handle_ = nullptr;
};

using owned_brush = unique_handle<HBRUSH, DeleteObject>;
using owned_pen = unique_handle<HPEN, DeleteObject>;
using owned_bitmap = unique_handle<HBITMAP, DeleteObject>;
using owned_font = unique_handle<HFONT, DeleteObject>;
using owned_memory_dc = unique_handle<HDC, DeleteDC>;  // from CreateCompatibleDC
using owned_icon = unique_handle<HICON, DestroyIcon>;
using owned_hook = unique_handle<HHOOK, UnhookWindowsHookEx>;

inline owned_brush solid_brush(COLORREF colour) { return owned_brush(CreateSolidBrush(colour)); }

// A device context of a window, released with ReleaseDC.
class window_dc {
public:
    // GetDC: the client area.
    static window_dc client_area(HWND window) { return window_dc(window, GetDC(window)); }
    // GetWindowDC: the whole window, frame included.
    static window_dc whole_window(HWND window) { return window_dc(window, GetWindowDC(window)); }
    ~window_dc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    window_dc(const window_dc&) = delete;
    window_dc& operator=(const window_dc&) = delete;

    HDC get() const { return dc_; }

private:
    window_dc(HWND window, HDC dc) : window_(window), dc_(dc) {}
    HWND window_;
    HDC dc_;
};

// BeginPaint for the life of the scope, EndPaint at its end.
class paint_scope {
public:
    explicit paint_scope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~paint_scope() { EndPaint(window_, &paint_); }
    paint_scope(const paint_scope&) = delete;
    paint_scope& operator=(const paint_scope&) = delete;

    HDC dc() const { return dc_; }
    // The part of the client area that is to be painted.
    const RECT& area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_;
    HDC dc_;
};

// An object selected into a context while the scope lasts; the previous one is selected back at
// its end. A null object selects nothing and leaves the context alone.
class selected_object {
public:
    selected_object(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~selected_object() {
        if (previous_) SelectObject(dc_, previous_);
    }
    selected_object(const selected_object&) = delete;
    selected_object& operator=(const selected_object&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
