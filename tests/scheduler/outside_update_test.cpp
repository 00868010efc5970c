// The countdown outside the program's own window, with the real controls, handlers and timers:
// the system is kept awake and the notification icon shown while an action is armed, both follow
// the boxes at the clock's tick, the warnings come one and five minutes before a firing that
// acts, the last-minute window counts down to it, and everything goes with the window. The
// notification area and the power functions are replaced by recording platforms; the last-minute
// window is the real one.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "desktop/last_minute_window.h"
#include "services/gbk_wide.h"
#include "tests/scheduler/main_window_session.h"
#include "tests/support/recording_notification_platform.h"
#include "tests/support/test_clock_platform.h"
#include "tests/support/window_text.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

namespace {

// "H时M分" of the local time `ms` after `from`.
std::string clock_text(const SYSTEMTIME& from, LONGLONG ms) {
    const SYSTEMTIME at = moved_by(from, ms);
    return std::to_string(at.wHour) + "时" + std::to_string(at.wMinute) + "分";
}

class OutsideUpdate : public main_window_session {
protected:
    static void SetUpTestSuite() {
        main_window_session::SetUpTestSuite();
        // For the whole process, as the power platform.
        static const scoped_install notification_in_use(&notification(), install_notification_platform);
    }
    void SetUp() override {
        notification().forget();
        main_window_session::SetUp();
    }
    void TearDown() override {
        // A countdown left running would fire into the next test.
        if (window_is_loaded(ids::窗口)) write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
        main_window_session::TearDown();
    }

    static recording_notification_platform& notification() {
        static recording_notification_platform platform;
        return platform;
    }

    // Sets the local clock to the start of the session and arms a delay of `minutes` (a list
    // item's text) there.
    void arm(const char* minutes) {
        local_clock().set(session_start_time);
        period_ = arm_minutes(minutes);
    }

    // The text of the firing one period after the press, with `before` and `after` around its
    // clock time.
    std::string firing_text(const std::string& before, const std::string& after) const {
        return before + clock_text(session_start_time, period_) + after;
    }

    // The tip of the icon shown now, empty when none is.
    static std::wstring shown_tip() {
        std::wstring tip;
        for (const notification_call& c : notification().calls) {
            if ((c.method == "add" || c.method == "tip") && c.taken) tip = c.tip;
            if (c.method == "remove") tip.clear();
        }
        return tip;
    }

    // Waits for the clock's next tick, which brings what is outside the window up to date.
    bool next_tick() {
        const HWND edit = control_window(ids::编辑框1);
        const std::string before = window_text(edit);
        return pump_until([&] { return window_text(edit) != before; }, 3000);
    }

    // The last-minute window's count ("58" of "58秒后关机（...）"), -1 while it is not shown; its
    // whole text in `text`.
    static int last_minute_count(std::wstring* text = nullptr) {
        const HWND window = FindWindowW(last_minute_window::class_name, nullptr);
        if (!window || !IsWindowVisible(window)) return -1;
        wchar_t shown[64] = {};
        GetWindowTextW(window, shown, 64);
        if (text) *text = shown;
        return std::wcstol(shown, nullptr, 10);
    }
    static HWND last_minute_button(const wchar_t* text) {
        return FindWindowExW(FindWindowW(last_minute_window::class_name, nullptr), nullptr, L"Button", text);
    }

    std::int32_t period_ = 0;
};

TEST_F(OutsideUpdate, KeptAwakeAndShownOnlyWhileAnActionIsArmed) {
    ASSERT_TRUE(next_tick());
    EXPECT_FALSE(awake().system_required()) << "held while nothing is armed";
    EXPECT_TRUE(notification().calls.empty());

    arm("30");
    EXPECT_TRUE(awake().system_required()) << "not held at once after the press";
    EXPECT_EQ(awake().open_reason(), "Quorvel定时关机工具：" + firing_text("将于 ", " 关机"));
    ASSERT_FALSE(notification().of("add").empty());
    EXPECT_EQ(notification().of("add").front().window, main_window());
    EXPECT_EQ(shown_tip(), wide_from_gbk(firing_text("将于 ", " 关机")));

    struct click_case {
        const char* what;
        std::uint32_t box;
        bool held;
    };
    const click_case clicks[] = {
        {"关机 unticked: nothing will happen", ids::选择框1, false},
        {"睡眠 ticked", ids::选择框2, true},
    };
    for (const click_case& c : clicks) {
        SCOPED_TRACE(c.what);
        click(c.box);
        EXPECT_TRUE(pump_until([&] { return awake().system_required() == c.held; }, 2500));
        EXPECT_EQ(shown_tip().empty(), !c.held);
    }
    EXPECT_NE(awake().open_reason().find("睡眠"), std::string::npos) << awake().open_reason();

    // Another delay: a new firing time, a new reason.
    arm("20");
    EXPECT_EQ(awake().open_reason(), "Quorvel定时关机工具：" + firing_text("将于 ", " 睡眠"));

    SendMessageA(main_window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(pump_until([this] { return main_window() == nullptr; }, 5000));
    EXPECT_FALSE(awake().system_required()) << "still held after the window closed";
    EXPECT_EQ(awake().open_reason(), "");
    EXPECT_FALSE(notification().icon_shown());
    EXPECT_TRUE(power().requests.empty());
}

TEST_F(OutsideUpdate, WarningsComeOneAndFiveMinutesBeforeAFiringThatActs) {
    struct warning_case {
        const char* what;
        const char* minutes;  // a little over the lead
        const char* before;   // the warning's text up to the firing time
    };
    const warning_case cases[] = {
        {"one minute", "1.04", "1分钟后关机（"},  // 62.4 s: the lead is crossed two or three ticks later
        {"five minutes", "5.04", "5分钟后关机（"},
    };
    for (const warning_case& c : cases) {
        SCOPED_TRACE(c.what);
        notification().forget();
        arm(c.minutes);
        ASSERT_TRUE(pump_until([] { return !notification().of("balloon").empty(); }, 6000)) << "no warning";
        const notification_call balloon = notification().of("balloon").front();
        EXPECT_EQ(balloon.window, main_window());
        EXPECT_EQ(balloon.title, L"Quorvel定时关机工具");
        EXPECT_EQ(balloon.text, wide_from_gbk(firing_text(c.before, "）")));
        ASSERT_TRUE(next_tick());
        ASSERT_TRUE(next_tick());
        EXPECT_EQ(notification().of("balloon").size(), 1u) << "warned more than once";
    }
}

// The count is the seconds left at the last update, rounded up, as the tick count that the update
// read tells them.
TEST_F(OutsideUpdate, TheLastMinuteWindowCountsDownUntilAPostponeOrTheWindowsEnd) {
    test_clock_platform clocks;
    const scoped_install in_use(&clocks, install_clock_platform);
    const auto seconds_left_at_the_update = [&] {
        const std::uint32_t read_by_the_update = clocks.last_tick;
        const std::int32_t elapsed = read_property(ids::窗口, ids::时钟1, property::elapsed).number;
        const std::int32_t left =
            period_ - (elapsed - static_cast<std::int32_t>(clocks.last_tick - read_by_the_update));
        return (left + 999) / 1000;
    };
    const HWND in_front = GetForegroundWindow();
    arm("1.04");  // 62.4 s: the last minute begins two or three ticks later
    std::wstring text;
    ASSERT_TRUE(pump_until([&] { return last_minute_count(&text) > 0; }, 6000)) << "no last-minute window";
    const int first = seconds_left_at_the_update();
    EXPECT_EQ(text, std::to_wstring(first) + wide_from_gbk(firing_text("秒后关机（", "）")))
        << "the count, the action and the firing time";
    ASSERT_TRUE(next_tick());
    EXPECT_EQ(last_minute_count(), seconds_left_at_the_update());
    EXPECT_EQ(GetForegroundWindow(), in_front) << "the last-minute window took the foreground";

    // 推迟10分钟: out of the last minute at once.
    SendMessageA(last_minute_button(L"推迟10分钟"), BM_CLICK, 0, 0);
    ASSERT_TRUE(pump_until([] { return last_minute_count() < 0; }, 2000)) << "still shown after the postpone";
    EXPECT_EQ(shown_tip(), wide_from_gbk("将于 " + clock_text(session_start_time, period_ + 600000) + " 关机"))
        << "not ten minutes later";

    // Armed afresh, then 取消倒计时: the window closes as by its close box, and nothing happens.
    arm("1.05");
    ASSERT_TRUE(pump_until([] { return last_minute_count() > 0; }, 6000)) << "no last-minute window after 确定";
    SendMessageA(last_minute_button(L"取消倒计时"), BM_CLICK, 0, 0);
    ASSERT_TRUE(pump_until([this] { return main_window() == nullptr; }, 3000)) << "取消倒计时 did not close 窗口";
    EXPECT_EQ(FindWindowW(last_minute_window::class_name, nullptr), nullptr) << "outlived 窗口";
    EXPECT_TRUE(power().requests.empty());
}

// A wake in the last minutes before a firing: the tick that slept through it runs before the
// system's broadcast, and must not warn of the time that the wake moves.
TEST_F(OutsideUpdate, ATickThatSleptThroughAWakeRestartsTheCountBeforeAnyWarning) {
    struct wake_case {
        const char* what;
        bool unbiased_time;  // false: as before Windows 7, where only the broadcast tells of the wake
        bool warns;
    };
    const wake_case cases[] = {
        {"the tick sees the sleep: the count starts again first", true, false},
        {"no unbiased time: the tick tells nothing, the old time's warning comes", false, true},
    };
    for (const wake_case& c : cases) {
        SCOPED_TRACE(c.what);
        test_clock_platform clocks;
        clocks.has_unbiased_time = c.unbiased_time;
        const scoped_install in_use(&clocks, install_clock_platform);
        write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
        notification().forget();
        arm("1.1");  // 66 s: the one-minute warning 6 s away
        SendMessageA(main_window(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
        // Asleep for 8 s: 58 s are left of the old time when the computer wakes.
        Sleep(8000);
        if (c.unbiased_time) clocks.slept_ms += 8000;
        // The clock shows the wake ten seconds into a minute: one period later is in a known minute.
        local_clock().set(session_start_time);
        ASSERT_TRUE(next_tick());
        EXPECT_EQ(notification().of("balloon").empty(), !c.warns);
        EXPECT_EQ(last_minute_count() > 0, c.warns);
        if (!c.warns) {
            EXPECT_EQ(shown_tip(), wide_from_gbk(firing_text("将于 ", " 关机")))
                << "the tip does not name one period after the wake";
        }
        // The broadcast of the same wake: after the tick that took it, it moves nothing.
        const std::int32_t before = read_property(ids::窗口, ids::时钟1, property::elapsed).number;
        SendMessageA(main_window(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        const std::int32_t after = read_property(ids::窗口, ids::时钟1, property::elapsed).number;
        if (c.warns) {
            EXPECT_LT(after, 100) << "the broadcast did not restart the count";
        } else {
            EXPECT_GE(after, before) << "the same wake restarted the count twice";
        }
        ASSERT_TRUE(next_tick());
        ASSERT_TRUE(next_tick());
        EXPECT_EQ(notification().of("balloon").size(), c.warns ? 1u : 0u);
        EXPECT_LT(last_minute_count(), 0) << "a last-minute window after the wake";
    }
    EXPECT_TRUE(power().requests.empty());
}

TEST_F(OutsideUpdate, NoWarningAndNothingHeldWhenTheFiringWillDoNothing) {
    click(ids::选择框1);  // neither box ticked
    notification().forget();
    arm("1.04");
    // Past the tick at which the lead is crossed.
    for (int tick = 0; tick < 4; ++tick) {
        ASSERT_TRUE(next_tick());
        EXPECT_LT(last_minute_count(), 0) << "a last-minute window for a firing that does nothing";
    }
    EXPECT_FALSE(awake().system_required());
    EXPECT_TRUE(notification().calls.empty());
    EXPECT_TRUE(awake().calls.entries().empty());
}

}  // namespace
