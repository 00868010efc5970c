// The guard of a window's commands, on a real window under Wine with a real button: what another
// thread sends, and what is posted to the window while a message box or a menu runs its loop,
// does nothing, except the shell's thumbnail click and icon callback; the window's own button,
// clicked or pressed with Space, still reaches it.
#include "desktop/command_guard.h"

#include <gtest/gtest.h>

#include <shobjidl.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <vector>

#include "desktop/last_minute_window.h"
#include "desktop/notification_icon.h"
#include "desktop/taskbar_button.h"
#include "tests/support/message_box_watch.h"
#include "tests/support/message_pump.h"
#include "tests/support/test_window_class.h"

namespace {

constexpr int button_id = 100;
constexpr DWORD wait_ms = 5000;

struct arrival {
    UINT message;
    WPARAM wparam;
    bool operator==(const arrival&) const = default;
};

void PrintTo(const arrival& a, std::ostream* out) {
    *out << std::hex << "{message 0x" << a.message << ", wparam 0x" << a.wparam << "}";
}

command_guard* guard_of_window = nullptr;
std::vector<arrival> arrivals;  // what the window went on to act on, in order
std::atomic<int> arrival_count{0};
std::function<void()> on_arrival;  // runs after each arrival

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (guard_of_window && guard_of_window->refuses(message, wparam)) return 0;
    if (message == WM_COMMAND || message == last_minute_window::request_message ||
        message == notification_icon::callback_message) {
        arrivals.push_back({message, wparam});
        ++arrival_count;
        if (on_arrival) on_arrival();
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// One message of each kind that makes the window act; `from_anywhere`: taken from outside its
// thread too.
struct command_case {
    const char* what;
    UINT message;
    WPARAM wparam;
    bool from_button;  // the button's handle in lparam
    bool from_anywhere;
};
const command_case commands[] = {
    {"the button's click", WM_COMMAND, MAKEWPARAM(button_id, BN_CLICKED), true, false},
    {"a menu's command", WM_COMMAND, MAKEWPARAM(button_id, 0), false, false},
    {"the last-minute window's 推迟10分钟", last_minute_window::request_message,
     static_cast<WPARAM>(desktop_request::postpone), false, false},
    {"the thumbnail toolbar's 推迟10分钟", WM_COMMAND, MAKEWPARAM(postpone_button_id, THBN_CLICKED), false, true},
    {"the notification icon's callback", notification_icon::callback_message, MAKEWPARAM(0, 0), false, true},
};

std::vector<arrival> taken_from_outside() {
    std::vector<arrival> taken;
    for (const command_case& c : commands)
        if (c.from_anywhere) taken.push_back({c.message, c.wparam});
    return taken;
}

BOOL CALLBACK collect_dialog(HWND window, LPARAM found) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0) *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
}

// The message box of this thread, shown or not yet.
HWND own_message_box() {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), collect_dialog, reinterpret_cast<LPARAM>(&box));
    return box;
}

class CommandGuard : public testing::Test {
protected:
    void SetUp() override {
        arrivals.clear();
        arrival_count = 0;
        on_arrival = nullptr;
        window_ = CreateWindowExA(0, test_window_class("CommandGuardTest", window_proc), "caption",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        button_ = CreateWindowExA(0, "BUTTON", "按钮", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100, 30, window_,
                                  reinterpret_cast<HMENU>(button_id), GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(button_, nullptr);
        guard_.attach(window_);
        guard_of_window = &guard_;
        pump_pending();
    }

    void TearDown() override {
        on_arrival = nullptr;
        guard_.release();
        guard_of_window = nullptr;
        DestroyWindow(window_);
        pump_pending();
    }

    LPARAM lparam_of(const command_case& c) const { return c.from_button ? reinterpret_cast<LPARAM>(button_) : 0; }

    void post_every_command() {
        for (const command_case& c : commands) PostMessageA(window_, c.message, c.wparam, lparam_of(c));
    }

    HWND window_ = nullptr;
    HWND button_ = nullptr;
    command_guard guard_;
};

TEST_F(CommandGuard, FromItsOwnThreadEveryCommandReachesTheWindow) {
    std::vector<arrival> expected;
    for (const command_case& c : commands) {
        SendMessageA(window_, c.message, c.wparam, lparam_of(c));
        expected.push_back({c.message, c.wparam});
    }
    EXPECT_EQ(arrivals, expected);
}

TEST_F(CommandGuard, TheButtonsClickAndSpaceStillReachTheWindow) {
    const arrival click{WM_COMMAND, MAKEWPARAM(button_id, BN_CLICKED)};
    SendMessageA(button_, BM_CLICK, 0, 0);
    EXPECT_EQ(arrivals, std::vector<arrival>{click}) << "BM_CLICK, as a click of the mouse";
    // Keys come through the queue to the focused control, as the program's loop dispatches them.
    arrivals.clear();
    SetFocus(button_);
    PostMessageA(button_, WM_KEYDOWN, VK_SPACE, 0x00390001);
    PostMessageA(button_, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001));
    const auto dispatch_as_the_program = [](const MSG& m) { EXPECT_FALSE(command_guard::refuses_posted(m)); };
    EXPECT_TRUE(pump_until([] { return !arrivals.empty(); }, wait_ms, dispatch_as_the_program));
    EXPECT_EQ(arrivals, std::vector<arrival>{click}) << "Space on the focused button";
}

TEST_F(CommandGuard, WhatAnotherThreadSendsIsTakenOnlyFromTheShell) {
    for (const command_case& c : commands) {
        SCOPED_TRACE(c.what);
        for (const bool notify : {false, true}) {
            SCOPED_TRACE(notify ? "SendNotifyMessage" : "SendMessage");
            arrivals.clear();
            std::atomic<bool> done{false};
            const HWND window = window_;
            const LPARAM lparam = lparam_of(c);
            side_thread sender([&, window, lparam] {
                if (notify) SendNotifyMessageA(window, c.message, c.wparam, lparam);
                else SendMessageA(window, c.message, c.wparam, lparam);
                SendMessageA(window, WM_NULL, 0, 0);  // handled after what was sent before it
                done = true;
            });
            ASSERT_TRUE(pump_until([&] { return done.load(); }, wait_ms));
            sender.join();
            EXPECT_EQ(arrivals.size(), c.from_anywhere ? 1u : 0u);
        }
    }
}

TEST_F(CommandGuard, WhatIsPostedToTheWindowIsDroppedByAMessageBoxsLoop) {
    post_every_command();
    // The box goes once the last of them was taken from the queue by its loop.
    on_arrival = [] {
        if (arrival_count == static_cast<int>(taken_from_outside().size()))
            PostMessageA(own_message_box(), WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK | MB_TASKMODAL), IDOK);
    on_arrival = nullptr;
    pump_pending();  // whatever the box's loop left in the queue
    EXPECT_EQ(arrivals, taken_from_outside());
}

TEST_F(CommandGuard, WhatIsPostedToTheWindowIsDroppedByAMenusLoop) {
    const HMENU menu = CreatePopupMenu();
    ASSERT_NE(menu, nullptr);
    AppendMenuW(menu, MF_STRING, 1, L"推迟10分钟");
    SetForegroundWindow(window_);
    post_every_command();
    on_arrival = [] {
        if (arrival_count == static_cast<int>(taken_from_outside().size())) EndMenu();
    };
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY, 50, 50, window_, nullptr), 0);
    on_arrival = nullptr;
    DestroyMenu(menu);
    pump_pending();
    EXPECT_EQ(arrivals, taken_from_outside());
}

}  // namespace
