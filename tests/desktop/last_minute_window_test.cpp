// The last-minute window, a real window under Wine: its styles, its place at the bottom right of
// the work area of its owner's monitor, its texts and buttons, that neither showing it nor a
// user's click on its buttons takes the foreground or the focus from the window in front, and
// what the buttons send to the main window.
#include "desktop/last_minute_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
