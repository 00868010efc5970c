#include "ui/controls/control_base.h"

#include <unordered_map>

#include "services/gbk_wide.h"

namespace {
// From a control's window to its object. Kept in the process rather than as a window property:
// the lookup runs for every message a control receives, and a window property costs a round trip
// to the window manager each time under some Win32 implementations.
std::unordered_map<HWND, control_base*>& objects() {
    static std::unordered_map<HWND, control_base*> by_window;
    return by_window;
}

control_base* object_of(HWND window) {
    const auto found = objects().find(window);
    return found == objects().end() ? nullptr : found->second;
}

// The extended style and WS_BORDER that a border kind gives.
struct border_styles {
    DWORD ex_style;
    bool border;
};

border_styles border_styles_for(int border_kind) {
    switch (border_kind) {
        case 1:
            return {WS_EX_CLIENTEDGE, false};
        case 2:
            return {WS_EX_DLGMODALFRAME, false};
        case 3:
            return {WS_EX_STATICEDGE, false};
        case 4:
            return {WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, false};
        case 5:
            return {0, true};
        default:
            return {0, false};
    }
}

}  // namespace

COLORREF resolve_colour(std::uint32_t colour) {
    return colour == tpl::default_colour ? GetSysColor(COLOR_BTNFACE) : colour;
}

control_base::control_base(const tpl::control_record& record, std::uint32_t window_id)
    : record_(record), window_id_(window_id), font_(record.font) {}

control_base::~control_base() {
    if (window_) DestroyWindow(window_);
}

bool control_base::create_window(const wchar_t* class_name, const char* text, DWORD own_style, HWND parent,
                                 int child_id, DWORD extra_style) {
    const DWORD style = (WS_CHILD | WS_CLIPSIBLINGS | own_style | extra_style) & ~WS_VISIBLE;
    HWND window = CreateWindowExW(
        0, class_name, wide_from_gbk(text).c_str(), style, record_.left, record_.top, record_.width, record_.height,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(child_id)), GetModuleHandleA(nullptr), nullptr);
    if (!window) return false;
    window_ = window;
    objects()[window] = this;
    // The wide form keeps the window a Unicode one: an ANSI procedure in its chain would pass
    // every text through the system's code page.
    previous_proc_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(window_proc)));
    return true;
}

void control_base::make_background_brush() { brush_ = solid_brush(resolve_colour(record_.back_colour)); }

void control_base::apply_border_kind() {
    const border_styles wanted = border_styles_for(record_.border_kind);
    const LONG_PTR frames = WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE;
    const LONG_PTR ex_style = GetWindowLongPtrA(window_, GWL_EXSTYLE);
    SetWindowLongPtrA(window_, GWL_EXSTYLE, (ex_style & ~frames) | wanted.ex_style);
    const LONG_PTR style = GetWindowLongPtrA(window_, GWL_STYLE);
    SetWindowLongPtrA(window_, GWL_STYLE, wanted.border ? style | WS_BORDER : style & ~WS_BORDER);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

void control_base::set_font() { SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE); }

void control_base::raise_event_number(std::int32_t event_number) { raise_event(window_id_, record_.id, event_number); }

HBRUSH control_base::answer_colour_request(HDC dc) {
    if (!brush_) return nullptr;
    SetTextColor(dc, record_.text_colour);
    SetBkColor(dc, resolve_colour(record_.back_colour));
    return brush_.get();
}

LRESULT control_base::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    return default_message(message, wparam, lparam);
}

LRESULT control_base::default_message(UINT message, WPARAM wparam, LPARAM lparam) {
    return CallWindowProcW(previous_proc_, window_, message, wparam, lparam);
}

LRESULT CALLBACK control_base::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    control_base* self = object_of(window);
    if (!self) return DefWindowProcW(window, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        // The window's last message: the object stays (its owner deletes it) but knows it has
        // no window any more.
        objects().erase(window);
        self->window_ = nullptr;
        return CallWindowProcW(self->previous_proc_, window, message, wparam, lparam);
    }
    return self->handle_message(message, wparam, lparam);
}

control* control_from_window(HWND window) { return window ? object_of(window) : nullptr; }
