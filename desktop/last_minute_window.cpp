#include "desktop/last_minute_window.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "services/gbk_wide.h"

namespace {

enum button_id : int { postpone_id = 1, cancel_id = 2 };

constexpr int edge_gap = 12;  // between the window and the work area's edges
constexpr int padding = 12;   // inside the window, around what it shows
constexpr int line_gap = 4;   // between the title and the text
constexpr int row_gap = 10;   // between the text and the buttons
constexpr int button_gap = 8;
constexpr SIZE button_padding{14, 6};

// The face and character set of the main window's lists; the countdown larger and bold.
owned_font program_font(LONG height, LONG weight) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = GB2312_CHARSET;
    font.lfQuality = PROOF_QUALITY;
    return owned_font(CreateFontIndirectW(&font));
}

SIZE text_size(HDC dc, HFONT font, const std::wstring& text) {
    const selected_object chosen(dc, font);
    RECT box{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return {box.right, box.bottom};
}

bool inside_client(HWND window, LPARAM at) {
    RECT client{};
    GetClientRect(window, &client);
    const int x = GET_X_LPARAM(at), y = GET_Y_LPARAM(at);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

// A push button that is pressed and clicked as any other but never takes the focus: a standard
// button takes it when pressed, which activates its window and can take the foreground from the
// program the user works in. Its own procedure is kept in its user data.
LRESULT CALLBACK unfocused_button_proc(HWND button, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_USERDATA));
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetCapture(button);
            SendMessageA(button, BM_SETSTATE, TRUE, 0);
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == button) SendMessageA(button, BM_SETSTATE, inside_client(button, lparam), 0);
            break;
        case WM_LBUTTONUP:
            if (GetCapture() == button) {
                const bool inside = inside_client(button, lparam);
                ReleaseCapture();
                if (inside)
                    SendMessageA(GetParent(button), WM_COMMAND,
                                 MAKEWPARAM(GetWindowLongPtrA(button, GWLP_ID), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(button));
            }
            return 0;
        case WM_CAPTURECHANGED:
            SendMessageA(button, BM_SETSTATE, FALSE, 0);
            break;
        default:
            break;
    }
    return CallWindowProcW(own, button, message, wparam, lparam);
}

HWND create_unfocused_button(HWND parent, int id, const char* text, HFONT font) {
    const HWND button =
        CreateWindowExW(0, L"BUTTON", wide_from_gbk(text).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0,
                        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!button) return nullptr;
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowLongPtrA(button, GWLP_USERDATA,
                      SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(unfocused_button_proc)));
    return button;
}

// The work area of the monitor that shows most of `window`; the primary screen when there is none.
RECT work_area_of(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// EnableWindow only where the state differs: each call is a round trip to the window manager.
void keep_enabled(HWND window, bool enabled) {
    if ((IsWindowEnabled(window) != FALSE) != enabled) EnableWindow(window, enabled);
}

BOOL CALLBACK find_menu(HWND window, LPARAM found) {
    wchar_t name[8] = {};
    const int length = GetClassNameW(window, name, 8);
    if (!IsWindowVisible(window) || std::wstring_view(name, length > 0 ? length : 0) != L"#32768") return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A pop-up menu of this thread that is open (the notification icon's), or null. Its window
// belongs to the thread that tracks it.
HWND open_menu_of_thread() {
    HWND menu = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), find_menu, reinterpret_cast<LPARAM>(&menu));
    return menu;
}

}  // namespace

void last_minute_window::show(HWND main_window, const last_minute_view& view) {
    if (view.text.empty()) {
        if (visible_) ShowWindow(window_, SW_HIDE);
        visible_ = false;
        text_width_ = 0;
        size_ = {};
        return;
    }
    main_window_ = main_window;
    if (!window_ && !create()) return;
    const bool resized = take_texts(view);
    // A message box of the program disables every window of its thread; this one stays usable.
    keep_enabled(window_, true);
    keep_enabled(postpone_, view.can_postpone);
    keep_enabled(cancel_, IsWindowEnabled(main_window_) != FALSE);
    if (!visible_) work_area_stale_ = true;
    const bool moved = work_area_changed();
    if (!visible_ || resized || moved) place();
    visible_ = true;
}

void last_minute_window::release() {
    if (window_) DestroyWindow(window_);
    if (hidden_owner_) DestroyWindow(hidden_owner_);
    window_ = postpone_ = cancel_ = main_window_ = hidden_owner_ = nullptr;
    measuring_dc_.reset();
    title_.clear();
    text_.clear();
    text_width_ = 0;
    size_ = {};
    visible_ = false;
}

bool last_minute_window::create() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = window_proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = class_name;
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered) return false;
    // Owned by a hidden window of its own: a tool window stays off Windows' taskbar, and shells
    // that list every window without an owner (Wine's among them) leave owned ones out. The main
    // window cannot own it: an owned window hides while its owner is minimised.
    hidden_owner_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, class_name, L"",
                              WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, hidden_owner_, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
    if (!window_) return false;
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    font_ = program_font(-16, FW_NORMAL);
    large_font_ = program_font(-22, FW_BOLD);
    postpone_ = create_unfocused_button(window_, postpone_id, "推迟10分钟", font_.get());
    cancel_ = create_unfocused_button(window_, cancel_id, "取消倒计时", font_.get());
    // Texts are measured on a memory context of the screen's kind, kept with the window: a
    // window's context is fetched from the window manager each time.
    measuring_dc_ = owned_memory_dc(CreateCompatibleDC(nullptr));
    for (const char* text : {"推迟10分钟", "取消倒计时"}) {
        const SIZE size = text_size(measuring_dc_.get(), font_.get(), wide_from_gbk(text));
        button_size_.cx = std::max(button_size_.cx, size.cx + 2 * button_padding.cx);
        button_size_.cy = std::max(button_size_.cy, size.cy + 2 * button_padding.cy);
    }
    return true;
}

// The texts of `view`, each measured when it changes; true when the window's size changed.
bool last_minute_window::take_texts(const last_minute_view& view) {
    if (std::wstring title = wide_from_gbk(view.title); title != title_) {
        title_ = std::move(title);
        title_size_ = text_size(measuring_dc_.get(), font_.get(), title_);
        InvalidateRect(window_, nullptr, FALSE);
    }
    if (std::wstring text = wide_from_gbk(view.text); text != text_) {
        text_ = std::move(text);
        text_size_ = text_size(measuring_dc_.get(), large_font_.get(), text_);
        SetWindowTextW(window_, text_.c_str());
        InvalidateRect(window_, nullptr, FALSE);
    }
    return lay_out();
}

// Sized to what it shows, the buttons side by side under the text at the right; as wide as the
// widest text while shown, so that it does not shrink each second. True when the size changed.
bool last_minute_window::lay_out() {
    text_width_ = std::max(text_width_, static_cast<int>(text_size_.cx));
    const int buttons_width = 2 * button_size_.cx + button_gap;
    const SIZE size{2 * padding + std::max({static_cast<int>(title_size_.cx), text_width_, buttons_width}),
                    2 * padding + title_size_.cy + line_gap + text_size_.cy + row_gap + button_size_.cy};
    if (size.cx == size_.cx && size.cy == size_.cy) return false;
    size_ = size;
    title_at_ = {padding, padding, size.cx - padding, padding + title_size_.cy};
    text_at_ = {padding, title_at_.bottom + line_gap, size.cx - padding, title_at_.bottom + line_gap + text_size_.cy};
    const int buttons_top = text_at_.bottom + row_gap;
    SetWindowPos(cancel_, nullptr, size.cx - padding - button_size_.cx, buttons_top, button_size_.cx, button_size_.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(postpone_, nullptr, size.cx - padding - buttons_width, buttons_top, button_size_.cx, button_size_.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// Whether the work area that it stands in differs from the one it was placed in. It is read again
// only when the system said that work areas changed or the main window moved (perhaps to another
// monitor): asking the system for it is a round trip to the window manager.
bool last_minute_window::work_area_changed() {
    RECT owner{};
    GetWindowRect(main_window_, &owner);
    if (!work_area_stale_ && same_rect(owner, owner_rect_)) return false;
    owner_rect_ = owner;
    work_area_stale_ = false;
    const RECT work = work_area_of(main_window_);
    if (same_rect(work, work_area_)) return false;
    work_area_ = work;
    return true;
}

// At the bottom right of the work area, on top of every window that is not itself always on top.
// This happens when it appears and when its place changes, not at every update: a menu or a
// balloon that opens over it later stays over it, so that a click lands on what the user sees.
// The icon's menu may already be open when it appears: it goes under that menu.
void last_minute_window::place() {
    const HWND menu = open_menu_of_thread();
    SetWindowPos(window_, menu ? menu : HWND_TOPMOST, work_area_.right - edge_gap - size_.cx,
                 work_area_.bottom - edge_gap - size_.cy, size_.cx, size_.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void last_minute_window::paint() {
    const paint_scope scope(window_);
    const HDC dc = scope.dc();
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    {
        const selected_object chosen(dc, font_.get());
        DrawTextW(dc, title_.c_str(), static_cast<int>(title_.size()), &title_at_, DT_SINGLELINE | DT_NOPREFIX);
    }
    const selected_object chosen(dc, large_font_.get());
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &text_at_, DT_SINGLELINE | DT_NOPREFIX);
}

void last_minute_window::on_click(int button_id) {
    const desktop_request request = button_id == postpone_id ? desktop_request::postpone
                                    : button_id == cancel_id ? desktop_request::close_window
                                                             : desktop_request::none;
    if (request != desktop_request::none) SendMessageA(main_window_, request_message, static_cast<WPARAM>(request), 0);
}

LRESULT CALLBACK last_minute_window::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<last_minute_window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_MOUSEACTIVATE:
            // Neither a click nor the pointer resting on it (where windows follow the pointer)
            // activates it.
            return MA_NOACTIVATE;
        case WM_PAINT:
            if (!self) break;
            self->paint();
            return 0;
        case WM_COMMAND:
            if (self && HIWORD(wparam) == BN_CLICKED) self->on_click(LOWORD(wparam));
            return 0;
        case WM_SETTINGCHANGE:
            if (wparam != SPI_SETWORKAREA) break;
            [[fallthrough]];
        case WM_DISPLAYCHANGE:
            // Work areas changed (a taskbar moved or resized, a monitor came or went).
            if (!self) break;
            self->work_area_stale_ = true;
            if (self->visible_ && self->work_area_changed()) self->place();
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
