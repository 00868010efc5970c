#pragma once
// The program's own small window for the last minute before a firing that acts. Balloons can be
// hidden by a quiet mode of the system (Focus Assist, a full-screen program, the program's
// notifications switched off); this window is not. It is put on top of the other windows at the
// bottom right of the work area of the main window's monitor when it appears and when that place
// changes, not at each update, so that the icon's menu and balloons open over it; and it never
// takes the focus or the foreground, so that typing in another program goes on. It says what happens in how many
// seconds and when; its buttons "推迟10分钟" and "取消倒计时" send their request to the main window, which carries it
// out as it carries out the icon menu's, and takes it from its own thread only.
#include <windows.h>

#include <string>
#include <string_view>

#include "desktop/desktop_request.h"
#include "desktop/desktop_view.h"
#include "services/win32_handles.h"

class last_minute_window {
public:
    // Sent to the main window by a button: the request in `wparam`.
    static constexpr UINT request_message = WM_APP + 2;
    static constexpr wchar_t class_name[] = L"QuorvelLastMinute";

    last_minute_window() = default;
    ~last_minute_window() { release(); }
    last_minute_window(const last_minute_window&) = delete;
    last_minute_window& operator=(const last_minute_window&) = delete;

    // Shows `view` for `main_window`, the window made on first use, or hides it for an empty
    // text. "取消倒计时" is greyed while `main_window` is disabled, as its close box is.
    void show(HWND main_window, const last_minute_view& view);
    // The main window goes: this one goes with it.
    void release();
    // Null until the window is first shown.
    HWND hwnd() const { return window_; }

private:
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    bool create();
    bool take_texts(const last_minute_view& view);
    bool lay_out();
    bool work_area_changed();
    void place();
    void paint();
    void on_click(int button_id);

    HWND main_window_ = nullptr;
    HWND hidden_owner_ = nullptr;
    HWND window_ = nullptr;
    HWND postpone_ = nullptr;
    HWND cancel_ = nullptr;
    owned_font font_, large_font_;
    owned_memory_dc measuring_dc_;
    SIZE button_size_{};
    std::wstring title_, text_;
    SIZE title_size_{}, text_size_{};
    RECT title_at_{}, text_at_{};
    int text_width_ = 0;  // the widest text while shown, so that the window does not shrink each second
    SIZE size_{};         // as laid out
    RECT work_area_{};    // that it was placed in
    RECT owner_rect_{};   // the main window's when the work area was read
    bool work_area_stale_ = true;
    bool visible_ = false;
};
