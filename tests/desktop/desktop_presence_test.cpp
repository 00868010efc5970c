// A window's presence outside itself, on a real window whose procedure offers it every message:
// the notification icon that follows what is wanted, its balloons, what a click, the balloon or
// the menu asks for, the icon's return after Explorer restarts, the keep-awake request, the
// system's wake broadcasts and the registration for them; the shell and the power functions
// replaced by recording platforms, the registration's functions by stand-ins.
#include "desktop/desktop_presence.h"

#include <gtest/gtest.h>

#include <shellapi.h>
#include <shobjidl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/clock_platform.h"
#include "tests/support/import_hook.h"
#include "tests/support/recording_keep_awake_platform.h"
#include "tests/support/recording_notification_platform.h"
#include "tests/support/recording_taskbar_platform.h"
#include "tests/support/test_window_class.h"

namespace {

constexpr std::uint32_t window_id = 0x52010001;

desktop_presence* presence_of_window = nullptr;
std::vector<std::pair<std::uint32_t, desktop_command>> commands;

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (presence_of_window && presence_of_window->handle(message, wparam, lparam, result)) return result;
    return DefWindowProcA(window, message, wparam, lparam);
}

void record_command(std::uint32_t id, desktop_command command) { commands.emplace_back(id, command); }

// A tick count that moves only when the test moves it.
class stepped_clock final : public clock_platform {
public:
    std::uint32_t now_ms = 1000;
    std::uint32_t tick_count_ms() override { return now_ms; }
    std::optional<std::uint64_t> unbiased_time_ms() override { return now_ms; }
};

desktop_view view_with(const char* tip, const char* reason = "") {
    desktop_view view;
    view.notification_tip = tip;
    view.awake_reason = reason;
    return view;
}

class DesktopPresence : public testing::Test {
protected:
    void SetUp() override {
        commands.clear();
        window_ = CreateWindowExA(0, test_window_class("DesktopPresenceTest", window_proc), "caption",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        presence_.attach(window_, window_id);
        presence_of_window = &presence_;
    }

    void TearDown() override {
        if (IsWindow(window_)) DestroyWindow(window_);
        presence_.release();
        presence_of_window = nullptr;
    }

    LRESULT send_icon_event(UINT event, short x = 0, short y = 0) {
        return SendMessageW(window_, notification_icon::callback_message, MAKEWPARAM(x, y), MAKELPARAM(event, 1));
    }

    static void pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }

    std::vector<std::string> methods() const { return methods_since(0); }
    // The methods of the calls from the `first`-th on.
    std::vector<std::string> methods_since(std::size_t first) const {
        std::vector<std::string> names;
        for (std::size_t i = first; i < notification_.calls.size(); ++i) names.push_back(notification_.calls[i].method);
        return names;
    }

    HWND window_ = nullptr;
    desktop_presence presence_;
    recording_taskbar_platform taskbar_;
    recording_notification_platform notification_;
    recording_keep_awake_platform awake_;
    const scoped_install<desktop_command_handler> commands_in_use_{record_command, install_desktop_command_handler};
    const scoped_install<taskbar_platform*> taskbar_in_use_{&taskbar_, install_taskbar_platform};
    const scoped_install<notification_platform*> notification_in_use_{&notification_, install_notification_platform};
    const scoped_install<keep_awake_platform*> awake_in_use_{&awake_, install_keep_awake_platform};
};

TEST_F(DesktopPresence, TheIconFollowsTheWantedTip) {
    presence_.show(view_with(""));
    EXPECT_TRUE(notification_.calls.empty()) << "an icon while nothing is armed";
    presence_.show(view_with("将于 23时30分 关机"));
    ASSERT_EQ(notification_.calls.size(), 1u);
    const notification_call& added = notification_.calls.front();
    EXPECT_EQ(added.method, "add");
    EXPECT_EQ(added.window, window_);
    EXPECT_EQ(added.callback_message, notification_icon::callback_message);
    EXPECT_NE(added.icon, nullptr) << "the program's icon";
    EXPECT_EQ(added.tip, L"将于 23时30分 关机");
    presence_.show(view_with("将于 23时30分 关机"));
    presence_.show(view_with("将于 23时31分 睡眠"));
    presence_.show(view_with(""));
    presence_.show(view_with(""));
    EXPECT_EQ(methods(), (std::vector<std::string>{"add", "tip", "remove"}));
    EXPECT_EQ(notification_.calls[1].tip, L"将于 23时31分 睡眠");
    EXPECT_FALSE(notification_.icon_shown());
}

TEST_F(DesktopPresence, ARefusedTipIsSentAgainAndARefusedIconIsTriedAgainAMinuteLaterAndBeforeAWarning) {
    stepped_clock clock;
    const scoped_install<clock_platform*> clock_in_use(&clock, install_clock_platform);
    notification_.refused = {"add"};
    presence_.show(view_with("将于 23时30分 关机"));
    EXPECT_EQ(methods(), (std::vector<std::string>{"add", "remove", "add"}));
    // Once a second, for most of a minute: the shell is not asked.
    for (int second = 1; second < 60; ++second) {
        clock.now_ms += 1000;
        presence_.show(view_with("将于 23时30分 关机"));
    }
    EXPECT_EQ(methods().size(), 3u) << "the refused icon was tried again within the minute";
    clock.now_ms += 1000;
    presence_.show(view_with("将于 23时30分 关机"));
    ASSERT_EQ(methods_since(3), (std::vector<std::string>{"add", "remove", "add"})) << "a minute after";
    // Before a warning it is tried at once; the shell takes it this time, and the warning comes.
    clock.now_ms += 5000;
    notification_.refused.clear();
    presence_.warn("Quorvel定时关机工具", "1分钟后关机（23时30分）");
    ASSERT_EQ(methods_since(6), (std::vector<std::string>{"add", "balloon"}));
    EXPECT_TRUE(notification_.icon_shown());
    EXPECT_EQ(notification_.calls[6].tip, L"将于 23时30分 关机");
    // A refused tip is sent again at the next update.
    notification_.refused = {"tip"};
    presence_.show(view_with("将于 23时31分 关机"));
    notification_.refused.clear();
    presence_.show(view_with("将于 23时31分 关机"));
    presence_.show(view_with("将于 23时31分 关机"));
    EXPECT_EQ(methods_since(8), (std::vector<std::string>{"tip", "tip"}));
    EXPECT_EQ(notification_.calls.back().tip, L"将于 23时31分 关机");
}

TEST_F(DesktopPresence, AnIconRefusedTwiceComesBackAtOnceWhenTheShellAnnouncesItself) {
    notification_.refused = {"add"};
    presence_.show(view_with("将于 23时30分 关机"));
    presence_.warn("Quorvel定时关机工具", "1分钟后关机（23时30分）");
    EXPECT_TRUE(notification_.of("balloon").empty()) << "a balloon without an icon";
    notification_.refused.clear();
    SendMessageA(window_, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(notification_.icon_shown());
    EXPECT_EQ(methods().back(), "add");
}

TEST_F(DesktopPresence, TheIconSurvivesTheShellsAnnouncements) {
    const UINT taskbar_created = RegisterWindowMessageA("TaskbarCreated");
    presence_.show(view_with("将于 23时30分 关机"));
    // Explorer restarted: the new notification area has no icons.
    notification_.holds_icon = false;
    SendMessageA(window_, taskbar_created, 0, 0);
    EXPECT_EQ(methods(), (std::vector<std::string>{"add", "add"}));
    EXPECT_EQ(notification_.calls.back().tip, L"将于 23时30分 关机");
    // Some program broadcast the announcement: the shell kept the icon and refuses a second one.
    SendMessageA(window_, taskbar_created, 0, 0);
    EXPECT_EQ(methods(), (std::vector<std::string>{"add", "add", "add", "remove", "add"}));
    EXPECT_FALSE(notification_.calls[2].taken);
    EXPECT_EQ(notification_.calls.back().tip, L"将于 23时30分 关机");
    // The tip, the warnings and the icon's end follow as before.
    presence_.show(view_with("将于 23时31分 关机"));
    presence_.warn("Quorvel定时关机工具", "1分钟后关机（23时31分）");
    presence_.show(view_with(""));
    EXPECT_EQ(methods(), (std::vector<std::string>{"add", "add", "add", "remove", "add", "tip", "balloon", "remove"}));
    EXPECT_FALSE(notification_.holds_icon) << "the icon stayed with nothing armed";
    SendMessageA(window_, taskbar_created, 0, 0);
    EXPECT_EQ(methods().size(), 8u) << "an icon nobody wants came back";
}

TEST_F(DesktopPresence, AnIconTheShellMayHoldIsDeletedWithTheWindow) {
    presence_.show(view_with("将于 23时30分 关机"));
    notification_.refused = {"add"};
    SendMessageA(window_, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_EQ(methods(), (std::vector<std::string>{"add", "add", "remove", "add"}));
    notification_.refused.clear();
    presence_.release();
    EXPECT_EQ(methods(), (std::vector<std::string>{"add", "add", "remove", "add", "remove"}))
        << "a refused add may have left the icon";
}

TEST_F(DesktopPresence, WarningsAreBalloonsFromTheShownIcon) {
    presence_.show(view_with("将于 23时30分 关机"));
    presence_.warn("Quorvel定时关机工具", "1分钟后关机（23时30分）");
    const std::vector<notification_call> balloons = notification_.of("balloon");
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].window, window_);
    EXPECT_EQ(balloons[0].title, L"Quorvel定时关机工具");
    EXPECT_EQ(balloons[0].text, L"1分钟后关机（23时30分）");
    presence_.show(view_with(""));
    presence_.warn("Quorvel定时关机工具", "1分钟后关机（23时30分）");
    EXPECT_EQ(notification_.of("balloon").size(), 1u) << "a balloon after the icon went";
}

TEST_F(DesktopPresence, AClickOnTheIconOrItsBalloonShowsTheWindow) {
    presence_.show(view_with("将于 23时30分 关机"));
    for (const UINT event :
         {static_cast<UINT>(NIN_SELECT), static_cast<UINT>(NIN_KEYSELECT), static_cast<UINT>(NIN_BALLOONUSERCLICK)}) {
        SCOPED_TRACE(event);
        ShowWindow(window_, SW_MINIMIZE);
        ASSERT_TRUE(IsIconic(window_));
        send_icon_event(event);
        EXPECT_FALSE(IsIconic(window_)) << "still minimised";
        EXPECT_TRUE(IsWindowVisible(window_));
        ShowWindow(window_, SW_HIDE);
        send_icon_event(event);
        EXPECT_TRUE(IsWindowVisible(window_)) << "still hidden";
        EXPECT_EQ(GetForegroundWindow(), window_);
    }
    // The mouse messages that come with them ask for nothing of their own.
    ShowWindow(window_, SW_MINIMIZE);
    for (const UINT event : {static_cast<UINT>(WM_LBUTTONDOWN), static_cast<UINT>(WM_LBUTTONUP),
                             static_cast<UINT>(WM_RBUTTONUP), static_cast<UINT>(WM_MOUSEMOVE)})
        send_icon_event(event);
    EXPECT_TRUE(IsIconic(window_));
    EXPECT_TRUE(notification_.of("menu").empty());
}

TEST_F(DesktopPresence, TheMenuShowsTheWindowPostponesOrClosesTheWindowAsItsCloseBoxDoes) {
    presence_.show(view_with("将于 23时30分 关机"));
    ShowWindow(window_, SW_MINIMIZE);
    notification_.menu_choice = 0;  // dismissed
    send_icon_event(WM_CONTEXTMENU, 1010, 755);
    const std::vector<notification_call> menus = notification_.of("menu");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].window, window_);
    EXPECT_EQ(menus[0].at.x, 1010);
    EXPECT_EQ(menus[0].at.y, 755);
    std::vector<std::wstring> texts;
    for (const menu_entry& e : menus[0].menu) {
        texts.push_back(e.text);
        EXPECT_TRUE(e.enabled);
    }
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"显示窗口", L"推迟10分钟", L"关闭（取消倒计时）"}));
    pump();
    EXPECT_TRUE(IsIconic(window_)) << "a dismissed menu did something";
    // The focus goes back to the notification area after each menu, but for one that brings the
    // window forward.
    EXPECT_EQ(methods_since(0), (std::vector<std::string>{"add", "menu", "focus"}));

    notification_.menu_choice = menus[0].menu[0].id;
    send_icon_event(WM_CONTEXTMENU, 1010, 755);
    EXPECT_FALSE(IsIconic(window_));
    EXPECT_TRUE(IsWindow(window_));
    EXPECT_EQ(methods_since(3), (std::vector<std::string>{"menu"}));

    notification_.menu_choice = menus[0].menu[1].id;
    send_icon_event(WM_CONTEXTMENU, 1010, 755);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].second, desktop_command::postpone);
    EXPECT_EQ(commands[0].first, window_id);
    EXPECT_EQ(methods_since(4), (std::vector<std::string>{"menu", "focus"}));

    notification_.menu_choice = menus[0].menu[2].id;
    send_icon_event(WM_CONTEXTMENU, 1010, 755);
    EXPECT_EQ(methods_since(6), (std::vector<std::string>{"menu", "focus"}));
    EXPECT_TRUE(IsWindow(window_)) << "closed inside the icon's message, not from the message loop";
    pump();
    EXPECT_FALSE(IsWindow(window_)) << "the close request did not close the window";
    for (const notification_call& c : notification_.of("focus")) EXPECT_EQ(c.window, window_);
}

TEST_F(DesktopPresence, WhileTheWindowIsDisabledTheMenusCloseEntryIsGreyedAndPostponeStillWorks) {
    presence_.show(view_with("将于 23时30分 关机"));
    EnableWindow(window_, FALSE);  // as a message box of the program does
    notification_.menu_choice = 2;
    send_icon_event(WM_CONTEXTMENU, 1010, 755);
    const std::vector<notification_call> menus = notification_.of("menu");
    ASSERT_EQ(menus.size(), 1u);
    std::vector<bool> enabled;
    for (const menu_entry& e : menus[0].menu) enabled.push_back(e.enabled);
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false}));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].second, desktop_command::postpone);
    EnableWindow(window_, TRUE);
    send_icon_event(WM_CONTEXTMENU, 1010, 755);
    EXPECT_TRUE(notification_.of("menu").back().menu[2].enabled);
}

TEST_F(DesktopPresence, EachWakeReachesTheProgramOnce) {
    struct broadcast {
        WPARAM event;
        bool wake;
    };
    const broadcast broadcasts[] = {
        {PBT_APMRESUMEAUTOMATIC, true},  // no suspend announced: the first resume is the wake
        {PBT_APMRESUMESUSPEND, false},   // the user is there: the same wake
        {PBT_APMPOWERSTATUSCHANGE, false}, {PBT_APMSUSPEND, false},
        {PBT_APMRESUMEAUTOMATIC, true},    {PBT_APMRESUMESUSPEND, false},
        {PBT_APMSUSPEND, false},           {PBT_APMRESUMESUSPEND, true},  // woken by the user
        {PBT_POWERSETTINGCHANGE, false},   {PBT_APMRESUMEAUTOMATIC, false},
    };
    for (const broadcast& b : broadcasts) {
        SCOPED_TRACE(b.event);
        commands.clear();
        EXPECT_EQ(SendMessageA(window_, WM_POWERBROADCAST, b.event, 0), TRUE);
        ASSERT_EQ(commands.size(), b.wake ? 1u : 0u);
        if (b.wake) {
            EXPECT_EQ(commands[0].first, window_id);
            EXPECT_EQ(commands[0].second, desktop_command::resumed);
        }
    }
}

// The suspend and resume registration, as the presence makes it through GetProcAddress: the
// stand-ins below take the place of user32's functions, or are missing, as before Windows 8.
struct registration_call {
    std::string function;
    HANDLE argument;  // the window, or the registration
    DWORD flags;
};
std::vector<registration_call> registration_calls;
bool registration_functions_exist = true;
const HPOWERNOTIFY registration = reinterpret_cast<HPOWERNOTIFY>(0x5EA1);
import_hook* lookup_hook = nullptr;

HPOWERNOTIFY WINAPI register_stand_in(HANDLE recipient, DWORD flags) {
    registration_calls.push_back({"register", recipient, flags});
    return registration;
}
BOOL WINAPI unregister_stand_in(HPOWERNOTIFY handle) {
    registration_calls.push_back({"unregister", handle, 0});
    return TRUE;
}
FARPROC WINAPI looking_up(HMODULE module, LPCSTR name) {
    const bool by_name = HIWORD(reinterpret_cast<std::uintptr_t>(name)) != 0;
    if (by_name && module == GetModuleHandleA("user32.dll")) {
        if (std::string_view(name) == "RegisterSuspendResumeNotification")
            return registration_functions_exist ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(register_stand_in))
                                                : nullptr;
        if (std::string_view(name) == "UnregisterSuspendResumeNotification")
            return registration_functions_exist
                       ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(unregister_stand_in))
                       : nullptr;
    }
    return lookup_hook->original<decltype(&GetProcAddress)>()(module, name);
}

TEST_F(DesktopPresence, TheWindowIsRegisteredForSuspendAndResumeWhileItIsThere) {
    for (const bool exist : {true, false}) {
        SCOPED_TRACE(exist ? "Windows 8 and later" : "before Windows 8: no such functions");
        registration_functions_exist = exist;
        registration_calls.clear();
        import_hook hook("kernel32.dll", "GetProcAddress", reinterpret_cast<const void*>(looking_up));
        ASSERT_TRUE(hook.installed());
        lookup_hook = &hook;
        desktop_presence presence;
        presence.attach(window_, window_id);
        if (exist) {
            ASSERT_EQ(registration_calls.size(), 1u);
            EXPECT_EQ(registration_calls[0].function, "register");
            EXPECT_EQ(registration_calls[0].argument, window_);
            EXPECT_EQ(registration_calls[0].flags, static_cast<DWORD>(DEVICE_NOTIFY_WINDOW_HANDLE));
        }
        presence.release();
        presence.release();  // the window's end after a fatal report gave everything up
        lookup_hook = nullptr;
        if (exist) {
            ASSERT_EQ(registration_calls.size(), 2u) << "unregistered twice, or not at all";
            EXPECT_EQ(registration_calls[1].function, "unregister");
            EXPECT_EQ(registration_calls[1].argument, registration);
        } else {
            EXPECT_TRUE(registration_calls.empty());
        }
    }
}

TEST_F(DesktopPresence, TheThumbnailButtonsCommandPostponesFromAnywhere) {
    struct command_case {
        const char* what;
        WPARAM wparam;
        bool postpones;
    };
    const command_case cases[] = {
        {"推迟10分钟 clicked", MAKEWPARAM(postpone_button_id, THBN_CLICKED), true},
        {"another thumbnail button", MAKEWPARAM(postpone_button_id + 1, THBN_CLICKED), false},
        {"a control's click with the same identifier", MAKEWPARAM(postpone_button_id, BN_CLICKED), false},
        {"a menu command", MAKEWPARAM(postpone_button_id, 0), false},
    };
    for (const command_case& c : cases) {
        SCOPED_TRACE(c.what);
        commands.clear();
        PostMessageA(window_, WM_COMMAND, c.wparam, 0);
        pump();
        ASSERT_EQ(commands.size(), c.postpones ? 1u : 0u);
        if (c.postpones) {
            EXPECT_EQ(commands[0].second, desktop_command::postpone);
        }
    }
}

TEST_F(DesktopPresence, TheLastMinuteWindowFollowsTheViewAndGoesWithTheWindow) {
    desktop_view view = view_with("将于 23时30分 关机");
    view.last_minute = {"Quorvel定时关机工具", "58秒后关机（23时30分）", true};
    presence_.show(view);
    const HWND last_minute = FindWindowW(last_minute_window::class_name, nullptr);
    ASSERT_NE(last_minute, nullptr);
    EXPECT_TRUE(IsWindowVisible(last_minute));
    view.last_minute.text.clear();
    presence_.show(view);
    EXPECT_FALSE(IsWindowVisible(last_minute));
    view.last_minute.text = "5秒后关机（23时30分）";
    presence_.show(view);
    EXPECT_TRUE(IsWindowVisible(last_minute));
    presence_.release();
    EXPECT_FALSE(IsWindow(last_minute)) << "outlived the window";
}

TEST_F(DesktopPresence, TheLastMinuteWindowsRequestsAreCarriedOutAsTheMenusAre) {
    struct request_case {
        const char* what;
        WPARAM request;
        bool postpones;
    };
    const request_case cases[] = {
        {"推迟10分钟", static_cast<WPARAM>(desktop_request::postpone), true},
        {"what its buttons never ask for", static_cast<WPARAM>(desktop_request::show_window), false},
        {"no request at all", 99, false},
    };
    ShowWindow(window_, SW_MINIMIZE);
    for (const request_case& c : cases) {
        SCOPED_TRACE(c.what);
        commands.clear();
        SendMessageA(window_, last_minute_window::request_message, c.request, 0);
        pump();
        ASSERT_EQ(commands.size(), c.postpones ? 1u : 0u);
        if (c.postpones) {
            EXPECT_EQ(commands[0], std::make_pair(window_id, desktop_command::postpone));
        }
        EXPECT_TRUE(IsIconic(window_));
    }
    // 取消倒计时: as the close box, from the message loop.
    SendMessageA(window_, last_minute_window::request_message, static_cast<WPARAM>(desktop_request::close_window), 0);
    pump();
    EXPECT_FALSE(IsWindow(window_)) << "取消倒计时 did not close the window";
}

TEST_F(DesktopPresence, TheSystemIsHeldAwakeForTheWantedReasonAndLetGoWithTheWindow) {
    presence_.show(view_with("将于 23时30分 关机", "Quorvel定时关机工具：将于 23时30分 关机"));
    EXPECT_TRUE(awake_.system_required());
    EXPECT_EQ(awake_.open_reason(), "Quorvel定时关机工具：将于 23时30分 关机");
    presence_.show(view_with(""));
    EXPECT_FALSE(awake_.system_required());
    EXPECT_EQ(awake_.open_reason(), "");
    presence_.show(view_with("将于 23时30分 睡眠", "Quorvel定时关机工具：将于 23时30分 睡眠"));
    EXPECT_TRUE(awake_.system_required());
    presence_.release();
    EXPECT_FALSE(awake_.system_required());
    EXPECT_EQ(awake_.open_reason(), "");
    EXPECT_FALSE(notification_.icon_shown());
}

// A held keep-awake request keeps a computer with Modern Standby out of its low-power idle: it goes
// before a sleep request, and comes back when the program takes the wake, or once the views arm
// something other than a sleep.
TEST_F(DesktopPresence, AfterASleepRequestNothingIsHeldUntilTheWake) {
    const auto armed = [](armed_action action, const char* reason) {
        desktop_view view = view_with("tip", reason);
        view.taskbar.action = action;
        return view;
    };
    const desktop_view sleep = armed(armed_action::sleep, "Quorvel定时关机工具：将于 23时30分 睡眠");
    const desktop_view later_sleep = armed(armed_action::sleep, "Quorvel定时关机工具：将于 0时30分 睡眠");
    const desktop_view shut_down = armed(armed_action::shut_down, "Quorvel定时关机工具：将于 23时30分 关机");
    struct step {
        const char* what;
        void (*act)(desktop_presence&);
        const desktop_view* shown;  // then shown, as the next update does; null for none
        bool held;
    };
    const step steps[] = {
        {"armed", nullptr, &sleep, true},
        {"the sleep asked for", [](desktop_presence& p) { p.let_system_sleep(); }, nullptr, false},
        {"the next updates, the sleep still armed", nullptr, &later_sleep, false},
        {"the wake taken", [](desktop_presence& p) { p.take_wake(); }, &later_sleep, true},
        {"the sleep asked for again", [](desktop_presence& p) { p.let_system_sleep(); }, &sleep, false},
        {"关机 ticked instead", nullptr, &shut_down, true},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.act) s.act(presence_);
        if (s.shown) presence_.show(*s.shown);
        EXPECT_EQ(awake_.system_required(), s.held);
        EXPECT_EQ(awake_.open_reason().empty(), !s.held);
    }
    // A wake that the program took itself: the broadcast of it that follows reaches it no more.
    commands.clear();
    SendMessageA(window_, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    presence_.take_wake();
    SendMessageA(window_, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    EXPECT_TRUE(commands.empty());
}

}  // namespace
