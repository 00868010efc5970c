// The countdown on the taskbar button of the program's own window: the real controls, handlers and
// timers, the shell's announcement (posted as the shell posts it, under Wine), and every taskbar
// call recorded.
#include <gtest/gtest.h>

#include <shobjidl.h>

#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "desktop/taskbar_button.h"
#include "tests/scheduler/main_window_session.h"
#include "tests/support/window_text.h"
#include "tests/support/recording_taskbar_platform.h"
#include "tests/support/wine_or_windows.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

namespace {

// What the button shows after the calls made so far to the current taskbar object.
struct button_view {
    countdown_state state = countdown_state::none;
    std::uint64_t completed = 0, total = 0;
    std::optional<std::wstring> tooltip;
    std::optional<std::wstring> overlay;   // the description of the overlay icon shown, if any
    std::optional<bool> postpone_enabled;  // the thumbnail toolbar's button, once added
};

// The tooltip for a firing `period_ms` after the local time `from`, as a user reads it: the time
// to the minute, and the date when the firing falls on another day.
std::wstring firing_tooltip(const SYSTEMTIME& from, std::uint32_t period_ms, const wchar_t* action) {
    const SYSTEMTIME f = moved_by(from, period_ms);
    wchar_t text[64];
    if (f.wYear == from.wYear && f.wMonth == from.wMonth && f.wDay == from.wDay)
        std::swprintf(text, 64, L"将于 %d时%d分 %ls", f.wHour, f.wMinute, action);
    else std::swprintf(text, 64, L"将于 %d月%d日 %d时%d分 %ls", f.wMonth, f.wDay, f.wHour, f.wMinute, action);
    return text;
}

class CountdownOnTheTaskbar : public main_window_session {
protected:
    static void SetUpTestSuite() {
        main_window_session::SetUpTestSuite();
        // For the whole process, as the power platform.
        static const scoped_install in_use(&taskbar(), install_taskbar_platform);
    }
    void SetUp() override {
        taskbar().forget();
        main_window_session::SetUp();
    }

    static recording_taskbar_platform& taskbar() {
        static recording_taskbar_platform platform;
        return platform;
    }

    // The shell's announcement of the window's button: under Wine, whose desktop never sends it,
    // posted as the shell posts it; on Windows the shell's own, once it has made the button.
    void announce() {
        const UINT message = RegisterWindowMessageA("TaskbarButtonCreated");
        ASSERT_NE(message, 0u);
        const std::size_t creations = wine_or_windows(taskbar().of("create").size(), std::size_t{0});
        if (running_under_wine()) PostMessageA(main_window(), message, 0, 0);
        ASSERT_TRUE(pump_until([&] { return taskbar().of("create").size() > creations; }, 5000))
            << "the announcement did not reach the window";
    }

    // Chooses hours and minutes (list items, -1 none), ticks the boxes, sets the local clock to
    // `at`, presses 确定 and answers its messages.
    void arm(int hours, int minutes, bool shutdown, bool sleep, const SYSTEMTIME& at = session_start_time) {
        select(ids::列表框1, hours);
        select(ids::列表框2, minutes);
        write_property(ids::窗口, ids::选择框1, property::checked, -1, shutdown);
        write_property(ids::窗口, ids::选择框2, property::checked, -1, sleep);
        local_clock().set(at);
        pressed_ = at;
        press_确定();
    }

    // The tooltip of a firing `period_ms` after the press.
    std::wstring tooltip_for(std::uint32_t period_ms, const wchar_t* action) const {
        return firing_tooltip(pressed_, period_ms, action);
    }

    static button_view shown() {
        button_view view;
        int list = 0;
        for (const taskbar_call& c : taskbar().calls) {
            if (c.list != list && c.method != "create" && c.method != "release") {
                list = c.list;  // a new object: a new button, showing nothing yet
                view = {};
            }
            if (c.method == "state") {
                view.state = c.state;
                if (c.state == countdown_state::none) view.completed = view.total = 0;
            }
            if (c.method == "value") {
                view.completed = c.completed;
                view.total = c.total;
            }
            if (c.method == "tooltip") view.tooltip = c.tooltip;
            if (c.method == "overlay") view.overlay = c.icon ? c.description : std::nullopt;
            if (c.method == "add_thumb" || c.method == "update_thumb") view.postpone_enabled = c.thumb.enabled;
        }
        return view;
    }

    // Waits until the clock has ticked `ticks` more times, as 编辑框1 shows.
    void wait_for_clock_ticks(int ticks) {
        const HWND edit = control_window(ids::编辑框1);
        for (int i = 0; i < ticks; ++i) {
            const std::string before = window_text(edit);
            ASSERT_TRUE(pump_until([&] { return window_text(edit) != before; }, 3000)) << "the clock stopped";
        }
    }

    SYSTEMTIME pressed_{};
};

TEST_F(CountdownOnTheTaskbar, WithNothingArmedTheButtonShowsNothingAndCannotPostpone) {
    ASSERT_NO_FATAL_FAILURE(announce());
    wait_for_clock_ticks(2);
    click(ids::选择框2);
    click(ids::选择框1);
    wait_for_clock_ticks(1);
    std::vector<std::string> methods;
    for (const taskbar_call& c : taskbar().calls) methods.push_back(c.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"create", "add_thumb"}));
    ASSERT_EQ(taskbar().of("add_thumb").size(), 1u);
    EXPECT_FALSE(taskbar().of("add_thumb").front().thumb.enabled);
}

TEST_F(CountdownOnTheTaskbar, BeforeTheAnnouncementNothingIsAskedOfTheShell) {
    SKIP_ON_WINDOWS("the shell announces the button by itself, as soon as it has made it");
    arm(0, 30, true, false);
    wait_for_clock_ticks(2);
    EXPECT_TRUE(taskbar().calls.empty());
    // The announcement then shows the countdown that runs.
    ASSERT_NO_FATAL_FAILURE(announce());
    const button_view view = shown();
    EXPECT_EQ(view.state, countdown_state::counting);
    EXPECT_EQ(view.total, 1800000u);
    EXPECT_GE(view.completed, 900u);
    ASSERT_TRUE(view.tooltip.has_value());
    EXPECT_EQ(*view.tooltip, tooltip_for(1800000, L"关机"));
}

TEST_F(CountdownOnTheTaskbar, WithoutATaskbarObjectTheProgramGoesOnSilently) {
    taskbar().creation_fails = true;
    ASSERT_NO_FATAL_FAILURE(announce());
    select(ids::列表框2, 30);
    const auto boxes = press_确定();
    EXPECT_TRUE(boxes.empty()) << "a message about the taskbar";
    EXPECT_EQ(countdown_period(), 1800000);
    wait_for_clock_ticks(1);
    ASSERT_EQ(taskbar().calls.size(), 1u);
    EXPECT_EQ(taskbar().calls.front().method, "create");
}

TEST_F(CountdownOnTheTaskbar, ArmingShowsTheCountdownAtOnce) {
    struct arming_case {
        const char* what;
        int hours, minutes;
        bool shutdown, sleep;
        std::uint32_t period;
        countdown_state state;
        const wchar_t* action;  // null: neither box ticked
        SYSTEMTIME at = session_start_time;
    };
    const arming_case cases[] = {
        {"30 minutes to shut down", 0, 30, true, false, 1800000, countdown_state::counting, L"关机"},
        {"30 minutes before midnight: tomorrow, with its date",
         0,
         30,
         true,
         false,
         1800000,
         countdown_state::counting,
         L"关机",
         {2015, 3, 0, 8, 23, 45, 10, 0}},
        {"1 hour to sleep", 1, -1, false, true, 3600000, countdown_state::counting, L"睡眠"},
        {"1 minute: the warning from the start", 0, 1, true, false, 60000, countdown_state::last_minute, L"关机"},
        {"neither box ticked: idle", 0, 2, false, false, 120000, countdown_state::idle, nullptr},
        {"the longest delay, on another day", 24, 60, true, false, 90000000, countdown_state::counting, L"关机"},
    };
    ASSERT_NO_FATAL_FAILURE(announce());
    for (const arming_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = taskbar().calls.size();
        arm(c.hours, c.minutes, c.shutdown, c.sleep, c.at);
        ASSERT_EQ(countdown_period(), static_cast<std::int32_t>(c.period));
        EXPECT_GT(taskbar().calls.size(), before) << "nothing sent by the press";
        const button_view view = shown();
        EXPECT_EQ(view.state, c.state);
        EXPECT_EQ(view.total, c.period);
        EXPECT_LT(view.completed, 1000u);
        ASSERT_TRUE(view.tooltip.has_value());
        if (c.action) EXPECT_EQ(*view.tooltip, tooltip_for(c.period, c.action));
        else EXPECT_EQ(*view.tooltip, L"未选择关机或睡眠");
        // The overlay says what the firing will do; nothing while it will do nothing.
        EXPECT_EQ(view.overlay, c.action ? std::optional<std::wstring>(c.action) : std::nullopt);
    }
}

TEST_F(CountdownOnTheTaskbar, TheBarMovesOnWithEachTickOfTheClock) {
    ASSERT_NO_FATAL_FAILURE(announce());
    arm(0, 30, true, false);
    const std::size_t from = taskbar().calls.size();
    // The updates of the clock's ticks after the press.
    auto ticks = [&] {
        std::vector<taskbar_call> values;
        for (std::size_t i = from; i < taskbar().calls.size(); ++i)
            if (taskbar().calls[i].method == "value") values.push_back(taskbar().calls[i]);
        return values;
    };
    ASSERT_TRUE(pump_until([&] { return ticks().size() >= 4; }, 6000));
    const std::vector<taskbar_call> values = ticks();
    for (std::size_t i = 1; i < values.size(); ++i) {
        SCOPED_TRACE("update " + std::to_string(i));
        const ULONGLONG gap = values[i].at - values[i - 1].at;
        EXPECT_GE(gap, 800u);
        EXPECT_LE(gap, 1200u);
        EXPECT_EQ(values[i].total, 1800000u);
        const auto moved = static_cast<long long>(values[i].completed - values[i - 1].completed);
        EXPECT_NEAR(moved, static_cast<long long>(gap), 50) << "the bar did not move as the time did";
    }
    for (std::size_t i = from; i < taskbar().calls.size(); ++i)
        EXPECT_NE(taskbar().calls[i].method, "state") << "the unchanged colour was sent again";
}

TEST_F(CountdownOnTheTaskbar, PressingAgainStartsTheBarAgainOnlyForAnotherDelay) {
    ASSERT_NO_FATAL_FAILURE(announce());
    arm(0, 30, true, false);
    ASSERT_TRUE(pump_until([] { return shown().completed >= 1500; }, 5000));
    arm(0, 30, true, false);
    EXPECT_GE(shown().completed, 1500u) << "the same delay started the bar again";
    EXPECT_EQ(shown().total, 1800000u);
    arm(0, 20, true, false);
    EXPECT_LT(shown().completed, 500u) << "another delay did not start the bar again";
    EXPECT_EQ(shown().total, 1200000u);
    EXPECT_EQ(shown().tooltip.value_or(L""), tooltip_for(1200000, L"关机"));
}

TEST_F(CountdownOnTheTaskbar, AFiringStartsTheBarAgain) {
    ASSERT_NO_FATAL_FAILURE(announce());
    taskbar().annotate = [] { return std::to_string(power().request_count); };
    select(ids::列表框1, -1);
    select(ids::列表框2, add_item(ids::列表框2, "0.05"));  // 3000 ms
    write_property(ids::窗口, ids::选择框1, property::checked, -1, 0);
    write_property(ids::窗口, ids::选择框2, property::checked, -1, 1);
    press_确定();
    ASSERT_EQ(countdown_period(), 3000);
    ASSERT_TRUE(pump_until([] { return power().request_count >= 2; }, 10000));
    for (const auto& request : power().requests) EXPECT_EQ(request.call, forced_sleep);
    for (const char* firings : {"1", "2"}) {
        SCOPED_TRACE(std::string("after firing ") + firings);
        const std::vector<taskbar_call> values = taskbar().of("value");
        const taskbar_call* before = nullptr;
        const taskbar_call* after = nullptr;
        for (const taskbar_call& v : values) {
            if (std::stoi(v.note) < std::stoi(firings)) before = &v;
            if (v.note == firings && !after) after = &v;
        }
        ASSERT_NE(before, nullptr);
        ASSERT_NE(after, nullptr);
        EXPECT_GE(before->completed, 1000u);
        EXPECT_LT(after->completed, 300u);
        EXPECT_EQ(after->total, 3000u);
    }
    EXPECT_EQ(shown().state, countdown_state::last_minute) << "three seconds are all inside the warning";
    write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
}

TEST_F(CountdownOnTheTaskbar, TheBoxesAreReadAtTheNextTick) {
    ASSERT_NO_FATAL_FAILURE(announce());
    arm(0, 30, true, false);
    struct click_case {
        const char* what;
        std::uint32_t box;
        countdown_state state;
        const wchar_t* action;  // null: neither box ticked
    };
    const click_case clicks[] = {
        {"关机 unticked", ids::选择框1, countdown_state::idle, nullptr},
        {"睡眠 ticked", ids::选择框2, countdown_state::counting, L"睡眠"},
        {"关机 ticked", ids::选择框1, countdown_state::counting, L"关机"},
    };
    for (const click_case& c : clicks) {
        SCOPED_TRACE(c.what);
        click(c.box);
        const std::wstring tooltip = c.action ? tooltip_for(1800000, c.action) : L"未选择关机或睡眠";
        const bool shown_in_time = pump_until(
            [&] {
                const button_view view = shown();
                return view.state == c.state && view.tooltip == tooltip;
            },
            2500);
        EXPECT_TRUE(shown_in_time) << "state " << static_cast<int>(shown().state);
    }
}

TEST_F(CountdownOnTheTaskbar, ClosingTheWindowReleasesTheButton) {
    ASSERT_NO_FATAL_FAILURE(announce());
    arm(0, 30, true, false);
    SendMessageA(main_window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(pump_until([this] { return main_window() == nullptr; }, 5000));
    ASSERT_FALSE(taskbar().calls.empty());
    EXPECT_EQ(taskbar().calls.back().method, "release");
    EXPECT_TRUE(power().requests.empty());
}

// What the thumbnail toolbar's "推迟10分钟" sends to the window.
void postpone(HWND window) { PostMessageA(window, WM_COMMAND, MAKEWPARAM(postpone_button_id, THBN_CLICKED), 0); }

TEST_F(CountdownOnTheTaskbar, PostponingMovesTheNextFiringTenMinutesLater) {
    ASSERT_NO_FATAL_FAILURE(announce());
    arm(0, 30, true, false);
    ASSERT_EQ(shown().postpone_enabled, true);
    for (const std::uint32_t total : {2400000u, 3000000u}) {
        SCOPED_TRACE(total);
        postpone(main_window());
        ASSERT_TRUE(pump_until([total] { return shown().total == total; }, 2000)) << "the bar's total did not grow";
        EXPECT_LT(shown().completed, 5000u) << "the bar started again";
        EXPECT_EQ(shown().tooltip.value_or(L""), tooltip_for(total, L"关机"));
        EXPECT_EQ(read_property(ids::窗口, ids::时钟1, property::postponement).number,
                  static_cast<std::int32_t>(total - 1800000));
    }
    EXPECT_EQ(countdown_period(), 1800000) << "the period changed";
    // 确定 with the same choice leaves it postponed; another choice starts afresh.
    arm(0, 30, true, false);
    EXPECT_EQ(shown().total, 3000000u);
    arm(0, 20, true, false);
    EXPECT_EQ(shown().total, 1200000u);
    EXPECT_EQ(read_property(ids::窗口, ids::时钟1, property::postponement).number, 0);
}

TEST_F(CountdownOnTheTaskbar, WithNothingToPostponeTheButtonIsDisabledAndDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(announce());
    arm(0, 30, false, false);  // neither box ticked
    wait_for_clock_ticks(1);
    EXPECT_EQ(shown().postpone_enabled, false);
    postpone(main_window());
    wait_for_clock_ticks(1);
    EXPECT_EQ(shown().total, 1800000u);
    EXPECT_EQ(read_property(ids::窗口, ids::时钟1, property::postponement).number, 0);
}

TEST_F(CountdownOnTheTaskbar, APostponedFiringDoesNotComeAtItsOldTime) {
    ASSERT_NO_FATAL_FAILURE(announce());
    select(ids::列表框1, -1);
    select(ids::列表框2, add_item(ids::列表框2, "0.05"));  // 3000 ms
    write_property(ids::窗口, ids::选择框1, property::checked, -1, 0);
    write_property(ids::窗口, ids::选择框2, property::checked, -1, 1);
    press_确定();
    postpone(main_window());
    ASSERT_TRUE(pump_until([] { return shown().total == 603000u; }, 2000));
    wait_for_clock_ticks(4);  // past the old time
    EXPECT_TRUE(power().requests.empty()) << "the postponed firing came at its old time";
    write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
}

}  // namespace
