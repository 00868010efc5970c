// The last-minute window, a real window under Wine: its styles, its place at the bottom right of
// the work area of its owner's monitor, which it follows when the work area changes, its texts and
// buttons, that neither showing it nor a user's click on its buttons takes the foreground or the
// focus from the window in front, what the buttons send to the main window; that menus and
// balloons opening over it stay over it, and that an update of its count costs no more than its
// repaint.
#include "desktop/last_minute_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/import_hook.h"
#include "tests/support/message_pump.h"
#include "tests/support/test_window_class.h"
#include "tests/support/real_pointer.h"

namespace {

constexpr DWORD wait_ms = 5000;

std::vector<WPARAM> requests;  // what reached the main window, in order

LRESULT CALLBACK owner_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == last_minute_window::request_message) {
        requests.push_back(wparam);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

last_minute_view view_with(const char* text, bool can_postpone = true) {
    return {"Quorvel定时关机工具", text, can_postpone};
}

std::wstring text_of(HWND window) {
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

RECT rect_of(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The work area of the monitor that shows `window`.
RECT work_area_of(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// Whether `upper` comes before `lower` in the z-order of top-level windows.
bool above(HWND upper, HWND lower) {
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == lower) return true;
    return false;
}

// A point that both rectangles hold; the caller checks that they overlap.
POINT common_point(const RECT& a, const RECT& b) {
    return {(std::max(a.left, b.left) + std::min(a.right, b.right)) / 2,
            (std::max(a.top, b.top) + std::min(a.bottom, b.bottom)) / 2};
}

bool overlap(const RECT& a, const RECT& b) {
    RECT common{};
    return IntersectRect(&common, &a, &b) != FALSE;
}

// What the user sees at `at`: the top-level window there.
HWND top_level_at(POINT at) { return GetAncestor(WindowFromPoint(at), GA_ROOT); }

// The calls that an update may make to the window manager, counted while a test holds them.
struct counted_calls {
    int set_window_pos = 0, enable_window = 0, monitor_info = 0, window_dc = 0;
};
counted_calls counted;
const import_hook* set_window_pos_hook = nullptr;
const import_hook* enable_window_hook = nullptr;
const import_hook* monitor_info_hook = nullptr;
const import_hook* get_dc_hook = nullptr;

BOOL WINAPI counting_set_window_pos(HWND w, HWND after, int x, int y, int cx, int cy, UINT flags) {
    ++counted.set_window_pos;
    return set_window_pos_hook->original<decltype(&SetWindowPos)>()(w, after, x, y, cx, cy, flags);
}
BOOL WINAPI counting_enable_window(HWND w, BOOL enable) {
    ++counted.enable_window;
    return enable_window_hook->original<decltype(&EnableWindow)>()(w, enable);
}
std::optional<RECT> reported_work_area;  // in place of the monitor's, while set

BOOL WINAPI counting_monitor_info(HMONITOR monitor, LPMONITORINFO info) {
    ++counted.monitor_info;
    const BOOL got = monitor_info_hook->original<decltype(&GetMonitorInfoW)>()(monitor, info);
    if (got && reported_work_area) info->rcWork = *reported_work_area;
    return got;
}
HDC WINAPI counting_get_dc(HWND w) {
    ++counted.window_dc;
    return get_dc_hook->original<decltype(&GetDC)>()(w);
}

// What a tick of the clock sees while the icon's menu is open: it shows the window, then closes
// the menu.
struct seen_in_menu {
    last_minute_window* window;
    HWND owner, menu_window = nullptr;
    bool under_menu = false, menu_seen_where_both = false, overlapping = false;
};
seen_in_menu* in_menu = nullptr;

void CALLBACK show_in_menu(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    seen_in_menu& s = *in_menu;
    s.menu_window = FindWindowA("#32768", nullptr);
    s.window->show(s.owner, view_with("60秒后关机（23时30分）"));
    if (s.menu_window && s.window->hwnd()) {
        const RECT m = rect_of(s.menu_window), w = rect_of(s.window->hwnd());
        s.overlapping = overlap(m, w);
        s.under_menu = above(s.menu_window, s.window->hwnd());
        s.menu_seen_where_both = s.overlapping && top_level_at(common_point(m, w)) == s.menu_window;
    }
    EndMenu();
}

BOOL CALLBACK collect(HWND window, LPARAM found) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

class LastMinuteWindow : public testing::Test {
protected:
    void SetUp() override {
        requests.clear();
        owner_ = CreateWindowExA(0, test_window_class("LastMinuteOwner", owner_proc), "owner",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        // The program the user types in: a top-level edit box, which has the focus while in front.
        front_ = CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 80, 300, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner_, nullptr);
        ASSERT_NE(front_, nullptr);
        SetForegroundWindow(front_);
        ASSERT_TRUE(pump_until([this] { return GetForegroundWindow() == front_ && GetFocus() == front_; }, wait_ms))
            << "the window in front did not come to the foreground";
    }

    void TearDown() override {
        window_.release();
        DestroyWindow(front_);
        DestroyWindow(owner_);
    }

    // The window in front keeps the foreground, the activation and the focus.
    ::testing::AssertionResult front_keeps_the_foreground() const {
        if (GetForegroundWindow() != front_)
            return ::testing::AssertionFailure() << "the foreground went to " << GetForegroundWindow();
        if (GetActiveWindow() != front_)
            return ::testing::AssertionFailure() << "the active window became " << GetActiveWindow();
        if (GetFocus() != front_) return ::testing::AssertionFailure() << "the focus went to " << GetFocus();
        return ::testing::AssertionSuccess();
    }

    std::vector<HWND> buttons() const {
        std::vector<HWND> children;
        EnumChildWindows(window_.hwnd(), collect, reinterpret_cast<LPARAM>(&children));
        return children;
    }
    HWND button(const wchar_t* text) const {
        for (const HWND b : buttons())
            if (text_of(b) == text) return b;
        return nullptr;
    }

    // A user's click in the middle of `target`, once the thread has taken the release.
    ::testing::AssertionResult click(HWND target) {
        const RECT r = rect_of(target);
        const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        DWORD error = 0;
        if (!click_real_pointer(at, &error))
            return ::testing::AssertionFailure() << "cannot click the pointer, error " << error;
        bool released = false;
        if (!pump_until(
                [&] { return released; }, wait_ms,
                [&](const MSG& m) { released |= m.message == WM_LBUTTONUP && m.pt.x == at.x && m.pt.y == at.y; }))
            return ::testing::AssertionFailure() << "no click arrived at " << at.x << "," << at.y;
        pump_pending();  // what the release brought
        return ::testing::AssertionSuccess();
    }

    HWND owner_ = nullptr;
    HWND front_ = nullptr;
    last_minute_window window_;
};

TEST_F(LastMinuteWindow, IsATopmostToolWindowThatCannotBeActivatedAtTheBottomRightOfTheWorkArea) {
    EXPECT_EQ(window_.hwnd(), nullptr) << "made before it was needed";
    window_.show(owner_, view_with("58秒后关机（23时30分）"));
    const HWND shown = window_.hwnd();
    ASSERT_NE(shown, nullptr);
    wchar_t class_name[64] = {};
    GetClassNameW(shown, class_name, 64);
    EXPECT_STREQ(class_name, last_minute_window::class_name);
    EXPECT_TRUE(IsWindowVisible(shown));
    const LONG style = GetWindowLongA(shown, GWL_STYLE), ex_style = GetWindowLongA(shown, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    for (const LONG flag : {WS_EX_TOPMOST, WS_EX_NOACTIVATE, WS_EX_TOOLWINDOW}) EXPECT_TRUE(ex_style & flag) << flag;
    // Owned, to stay off every taskbar, by a window never shown: not by the main window, with
    // which it would hide when the main window is minimised.
    const HWND owner = GetWindow(shown, GW_OWNER);
    EXPECT_NE(owner, nullptr);
    EXPECT_NE(owner, owner_);
    EXPECT_FALSE(IsWindowVisible(owner));
    ShowWindow(owner_, SW_MINIMIZE);
    pump_pending();
    EXPECT_TRUE(IsWindowVisible(shown)) << "gone with the minimised main window";
    ShowWindow(owner_, SW_RESTORE);
    SetForegroundWindow(front_);
    EXPECT_EQ(text_of(shown), L"58秒后关机（23时30分）");

    const RECT r = rect_of(shown), work = work_area_of(owner_);
    EXPECT_TRUE(inside(r, work)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    EXPECT_LE(work.right - r.right, 24) << "not at the right edge";
    EXPECT_LE(work.bottom - r.bottom, 24) << "not at the bottom edge";
    EXPECT_GE(r.right - r.left, 150);
    EXPECT_LT(r.right - r.left, (work.right - work.left) / 2) << "a small window";

    // The buttons, side by side under the text, each wide enough for its text in its font.
    const HWND postpone = button(L"推迟10分钟"), cancel = button(L"取消倒计时");
    ASSERT_NE(postpone, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(buttons().size(), 2u);
    const RECT p = rect_of(postpone), c = rect_of(cancel);
    EXPECT_TRUE(inside(p, r));
    EXPECT_TRUE(inside(c, r));
    EXPECT_LE(p.right, c.left) << "推迟10分钟 is left of 取消倒计时, apart";
    EXPECT_EQ(p.top, c.top);
    for (const HWND b : {postpone, cancel}) {
        HDC dc = GetDC(b);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(b, WM_GETFONT, 0, 0)));
        const std::wstring text = text_of(b);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(b, dc);
        const RECT br = rect_of(b);
        EXPECT_LT(size.cx, br.right - br.left) << "cut off";
        EXPECT_LT(size.cy, br.bottom - br.top) << "cut off";
    }
}

TEST_F(LastMinuteWindow, ShowingAndHidingTakeNothingFromTheWindowInFront) {
    window_.show(owner_, view_with("58秒后关机（23时30分）"));
    pump_pending();
    EXPECT_TRUE(front_keeps_the_foreground());
    const int width = rect_of(window_.hwnd()).right - rect_of(window_.hwnd()).left;
    window_.show(owner_, view_with("9秒后关机（23时30分）"));
    pump_pending();
    EXPECT_EQ(text_of(window_.hwnd()), L"9秒后关机（23时30分）");
    EXPECT_EQ(rect_of(window_.hwnd()).right - rect_of(window_.hwnd()).left, width) << "it shrank as the count fell";
    EXPECT_TRUE(front_keeps_the_foreground());
    window_.show(owner_, view_with(""));
    pump_pending();
    EXPECT_FALSE(IsWindowVisible(window_.hwnd()));
    EXPECT_TRUE(front_keeps_the_foreground());
    window_.show(owner_, view_with("59秒后睡眠（23时40分）"));
    pump_pending();
    EXPECT_TRUE(IsWindowVisible(window_.hwnd())) << "not back for the next firing";
    EXPECT_TRUE(front_keeps_the_foreground());
    const HWND shown = window_.hwnd(), owner = GetWindow(shown, GW_OWNER);
    window_.release();
    EXPECT_FALSE(IsWindow(shown)) << "outlived the main window";
    EXPECT_FALSE(IsWindow(owner)) << "its hidden owner outlived it";
}

TEST_F(LastMinuteWindow, ItsButtonsSendTheirRequestsToTheMainWindowWithoutTakingTheForeground) {
    window_.show(owner_, view_with("58秒后关机（23时30分）"));
    pump_for(1000);
    window_.show(owner_, view_with("57秒后关机（23时30分）"));
    pump_for(1000);
    window_.show(owner_, view_with("56秒后关机（23时30分）"));
    pump_pending();
    struct click_case {
        const wchar_t* button;
        desktop_request request;
    };
    const click_case cases[] = {{L"推迟10分钟", desktop_request::postpone},
                                {L"取消倒计时", desktop_request::close_window}};
    for (const click_case& c : cases) {
        SCOPED_TRACE(std::string(c.request == desktop_request::postpone ? "推迟10分钟" : "取消倒计时"));
        requests.clear();
        const HWND target = button(c.button);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(click(target));
        ASSERT_TRUE(pump_until([] { return !requests.empty(); }, wait_ms)) << "nothing reached the main window";
        EXPECT_EQ(requests, std::vector<WPARAM>{static_cast<WPARAM>(c.request)});
        EXPECT_TRUE(front_keeps_the_foreground());
        EXPECT_EQ(SendMessageA(target, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "left pressed";
        EXPECT_EQ(GetCapture(), nullptr) << "the button kept the mouse";
    }
}

TEST_F(LastMinuteWindow, CancelIsGreyedWhileTheMainWindowIsDisabledAndPostponeWhileNothingCanBePostponed) {
    struct state_case {
        const char* what;
        bool owner_enabled, can_postpone;
    };
    const state_case cases[] = {
        {"as usual", true, true},
        {"a message box is up", false, true},
        {"nothing to postpone", true, false},
    };
    for (const state_case& c : cases) {
        SCOPED_TRACE(c.what);
        EnableWindow(owner_, c.owner_enabled);
        window_.show(owner_, view_with("30秒后关机（23时30分）", c.can_postpone));
        EXPECT_EQ(IsWindowEnabled(button(L"取消倒计时")) != FALSE, c.owner_enabled);
        EXPECT_EQ(IsWindowEnabled(button(L"推迟10分钟")) != FALSE, c.can_postpone);
    }
    // A click on the greyed button asks for nothing.
    EnableWindow(owner_, FALSE);
    window_.show(owner_, view_with("30秒后关机（23时30分）"));
    requests.clear();
    ASSERT_TRUE(click(button(L"取消倒计时")));
    pump_for(300);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(front_keeps_the_foreground());
    EnableWindow(owner_, TRUE);
}

TEST_F(LastMinuteWindow, StaysUsableWhileAMessageBoxDisablesTheThreadsWindows) {
    window_.show(owner_, view_with("30秒后关机（23时30分）"));
    EnableWindow(window_.hwnd(), FALSE);  // as a task-modal message box does to every window of the thread
    window_.show(owner_, view_with("29秒后关机（23时30分）"));
    EXPECT_TRUE(IsWindowEnabled(window_.hwnd()));
}

TEST_F(LastMinuteWindow, AWindowThatOpensOverItLaterStaysOverItAtItsUpdates) {
    window_.show(owner_, view_with("58秒后关机（23时30分）"));
    const RECT r = rect_of(window_.hwnd());
    // Where the shell's balloon or the icon's menu would open: always on top too, over the window.
    const HWND over = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                      test_window_class("LastMinuteOver"), "over", WS_POPUP | WS_BORDER, r.left + 40,
                                      r.top + 20, 160, 60, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(over, nullptr);
    SetWindowPos(over, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pump_pending();
    const POINT both = common_point(rect_of(over), r);
    ASSERT_EQ(top_level_at(both), over);
    // The updates of a minute: the count, the greyed buttons, a text of another width.
    const char* texts[] = {"57秒后关机（23时30分）", "56秒后关机（23时30分）", "9秒后关机（23时30分）",
                           "1秒后关机（23时30分）"};
    bool can_postpone = true;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        can_postpone = !can_postpone;
        window_.show(owner_, view_with(text, can_postpone));
        pump_pending();
        EXPECT_TRUE(above(over, window_.hwnd())) << "put on top of the window over it";
        EXPECT_EQ(top_level_at(both), over) << "a click there would go to the window under it";
    }
    EXPECT_TRUE(front_keeps_the_foreground());
    // Gone and back for the next firing, it is put on top again.
    window_.show(owner_, view_with(""));
    window_.show(owner_, view_with("59秒后关机（23时40分）"));
    pump_pending();
    EXPECT_TRUE(above(window_.hwnd(), over));
    EXPECT_TRUE(front_keeps_the_foreground());
    DestroyWindow(over);
}

TEST_F(LastMinuteWindow, AppearingWhileTheIconsMenuIsOpenItGoesUnderTheMenu) {
    const RECT work = work_area_of(owner_);
    const HMENU menu = CreatePopupMenu();
    ASSERT_NE(menu, nullptr);
    for (const char* entry : {"显示窗口", "推迟10分钟", "关闭（取消倒计时）"}) AppendMenuA(menu, MF_STRING, 1, entry);
    // The menu opens at the bottom right, where the window will appear; the clock ticks on while
    // it is open, and its first tick shows the window.
    seen_in_menu seen{&window_, owner_};
    in_menu = &seen;
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, show_in_menu);
    ASSERT_NE(timer, 0u);
    TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, work.right - 40, work.bottom - 40, owner_, nullptr);
    DestroyMenu(menu);
    in_menu = nullptr;
    ASSERT_NE(seen.menu_window, nullptr) << "no menu open when the clock ticked";
    ASSERT_TRUE(seen.overlapping) << "the menu is not where the window appears";
    EXPECT_TRUE(seen.under_menu) << "it appeared over the open menu";
    EXPECT_TRUE(seen.menu_seen_where_both);
    EXPECT_TRUE(IsWindowVisible(window_.hwnd()));
    EXPECT_TRUE(GetWindowLongA(window_.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(LastMinuteWindow, FollowsTheWorkAreaWhenItChangesOrTheMainWindowMoves) {
    // The monitor's work area as the system reports it, which the test changes: Wine's own changes
    // with its taskbar strip, but sends no message for it.
    const import_hook monitor_info("user32.dll", "GetMonitorInfoW",
                                   reinterpret_cast<const void*>(counting_monitor_info));
    ASSERT_TRUE(monitor_info.installed());
    monitor_info_hook = &monitor_info;
    const RECT work = work_area_of(owner_);
    window_.show(owner_, view_with("58秒后关机（23时30分）"));
    const RECT first = rect_of(window_.hwnd());
    const int width = first.right - first.left, height = first.bottom - first.top;
    // Where it stands, against the work area that the system reports now: its gaps to the edges as
    // at first.
    const LONG gap_x = work.right - first.right, gap_y = work.bottom - first.bottom;
    auto placed_in = [&](const RECT& area) {
        const RECT r = rect_of(window_.hwnd());
        return r.right - r.left == width && r.bottom - r.top == height && area.right - r.right == gap_x &&
               area.bottom - r.bottom == gap_y;
    };
    ASSERT_LE(gap_x, 24);
    ASSERT_LE(gap_y, 24);
    struct change_case {
        const char* what;
        RECT area;
        UINT message;
        WPARAM wparam;
    };
    const change_case cases[] = {
        {"a taskbar along the bottom and the right grew",
         {work.left, work.top, work.right - 50, work.bottom - 40},
         WM_SETTINGCHANGE,
         SPI_SETWORKAREA},
        {"the display's size changed", {work.left, work.top, work.right - 100, work.bottom - 80}, WM_DISPLAYCHANGE, 32},
        {"and back", work, WM_SETTINGCHANGE, SPI_SETWORKAREA},
    };
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.what);
        reported_work_area = c.area;
        // Windows sends it to every top-level window.
        SendMessageW(window_.hwnd(), c.message, c.wparam, c.message == WM_DISPLAYCHANGE ? MAKELPARAM(1024, 768) : 0);
        EXPECT_TRUE(placed_in(c.area));
    }
    // Another setting changed: the work area is not read again.
    reported_work_area = {work.left, work.top, work.right - 30, work.bottom - 30};
    counted = {};
    SendMessageW(window_.hwnd(), WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
    window_.show(owner_, view_with("57秒后关机（23时30分）"));
    EXPECT_EQ(counted.monitor_info, 0);
    EXPECT_TRUE(placed_in(work));
    // The main window moved, to another monitor perhaps: the work area of its monitor is read again.
    SetWindowPos(owner_, nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window_.show(owner_, view_with("56秒后关机（23时30分）"));
    EXPECT_TRUE(placed_in(*reported_work_area));
    EXPECT_TRUE(front_keeps_the_foreground());
    reported_work_area.reset();
    monitor_info_hook = nullptr;
}

TEST_F(LastMinuteWindow, AnUpdateOfTheCountCostsItsRepaintAndNoMore) {
    window_.show(owner_, view_with("58秒后关机（23时30分）"));
    pump_pending();
    const import_hook set_window_pos("user32.dll", "SetWindowPos",
                                     reinterpret_cast<const void*>(counting_set_window_pos));
    const import_hook enable_window("user32.dll", "EnableWindow",
                                    reinterpret_cast<const void*>(counting_enable_window));
    const import_hook monitor_info("user32.dll", "GetMonitorInfoW",
                                   reinterpret_cast<const void*>(counting_monitor_info));
    const import_hook get_dc("user32.dll", "GetDC", reinterpret_cast<const void*>(counting_get_dc));
    ASSERT_TRUE(set_window_pos.installed() && enable_window.installed() && monitor_info.installed() &&
                get_dc.installed());
    set_window_pos_hook = &set_window_pos;
    enable_window_hook = &enable_window;
    monitor_info_hook = &monitor_info;
    get_dc_hook = &get_dc;
    counted = {};
    for (const char* text : {"57秒后关机（23时30分）", "56秒后关机（23时30分）", "55秒后关机（23时30分）"}) {
        window_.show(owner_, view_with(text));
        RECT update{};
        EXPECT_TRUE(GetUpdateRect(window_.hwnd(), &update, FALSE)) << "the new count is not repainted";
        pump_pending();
    }
    EXPECT_EQ(text_of(window_.hwnd()), L"55秒后关机（23时30分）");
    EXPECT_EQ(counted.set_window_pos, 0) << "placed again";
    EXPECT_EQ(counted.enable_window, 0) << "buttons enabled again as they were";
    EXPECT_EQ(counted.monitor_info, 0) << "the work area read again";
    EXPECT_EQ(counted.window_dc, 0) << "a window's context fetched to measure the text";
    // What does change still reaches the window: a greyed button.
    window_.show(owner_, view_with("54秒后关机（23时30分）", false));
    EXPECT_EQ(counted.enable_window, 1);
    EXPECT_FALSE(IsWindowEnabled(button(L"推迟10分钟")));
    set_window_pos_hook = enable_window_hook = monitor_info_hook = get_dc_hook = nullptr;
}

}  // namespace
