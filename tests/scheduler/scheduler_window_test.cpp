// The countdown on the program's own window: the real lists, check boxes, button and timer, the
// real message box (answered from a second thread) and the power requests recorded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scheduler/handlers.h"
#include "tests/scheduler/main_window_session.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

namespace {

const std::string no_time_message = "您要选择关机或睡眠的时间哦！";
const std::string no_action_message = "您要选择是关机还是睡眠！";

using SchedulerWindow = main_window_session;

std::vector<std::string> texts_of(const std::vector<message_box_view>& boxes) {
    std::vector<std::string> texts;
    for (const auto& box : boxes) texts.push_back(box.text);
    return texts;
}

std::vector<std::string> calls_of(const std::vector<power_request>& requests) {
    std::vector<std::string> calls;
    for (const auto& r : requests) calls.push_back(r.call);
    return calls;
}

TEST_F(SchedulerWindow, EachCheckBoxClickUnticksTheOther) {
    struct step {
        std::uint32_t clicked;
        bool shutdown_after, sleep_after;
    };
    ASSERT_TRUE(is_ticked(ids::选择框1));
    ASSERT_FALSE(is_ticked(ids::选择框2));
    const step steps[] = {
        {ids::选择框1, false, false},  // the ticked box clicked: both unticked
        {ids::选择框1, true, false},  {ids::选择框2, false, true},  {ids::选择框1, true, false},
        {ids::选择框2, false, true},  {ids::选择框2, false, false},
    };
    int n = 0;
    for (const step& s : steps) {
        SCOPED_TRACE("click " + std::to_string(++n) + (s.clicked == ids::选择框1 ? " on 关机" : " on 睡眠"));
        click(s.clicked);
        EXPECT_EQ(is_ticked(ids::选择框1), s.shutdown_after);
        EXPECT_EQ(is_ticked(ids::选择框2), s.sleep_after);
    }
}

TEST_F(SchedulerWindow, PressOf确定ArmsTheChosenDelayOrExplainsWhatIsMissing) {
    struct press_case {
        const char* what;
        int hours, minutes;  // selected item, -1 none
        bool shutdown_box, sleep_box;
        std::int32_t period_before, period_after;
        std::vector<std::string> messages;
    };
    const std::vector<press_case> cases = {
        {"nothing selected", -1, -1, true, false, 0, 0, {no_time_message}},
        {"0 hours and 0 minutes", 0, 0, true, false, 0, 0, {no_time_message}},
        {"0 hours and 1 minute", 0, 1, true, false, 0, 60000, {}},
        {"30 minutes, no hour", -1, 30, true, false, 0, 1800000, {}},
        {"1 hour, no minutes", 1, -1, false, true, 0, 3600000, {}},
        {"1 hour and 30 minutes", 1, 30, true, false, 0, 5400000, {}},
        {"24 hours and 60 minutes", 24, 60, true, false, 0, 90000000, {}},
        {"the empty hour item and 1 minute", 25, 1, true, false, 0, 60000, {}},
        {"0 hours and the first empty minute item", 0, 61, true, false, 0, 0, {no_time_message}},
        {"both empty items", 25, 62, false, true, 0, 0, {no_time_message}},
        {"no box ticked, 1 hour: armed, then asked for the action",
         1,
         -1,
         false,
         false,
         0,
         3600000,
         {no_action_message}},
        {"no box ticked, nothing chosen: both messages",
         -1,
         -1,
         false,
         false,
         0,
         0,
         {no_time_message, no_action_message}},
        {"armed, then 0 and 0: the countdown stays", 0, 0, true, false, 90000000, 90000000, {no_time_message}},
        {"armed, then another choice", 1, 0, true, false, 60000, 3600000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(ids::列表框1, c.hours);
        select(ids::列表框2, c.minutes);
        write_property(ids::窗口, ids::选择框1, property::checked, -1, c.shutdown_box);
        write_property(ids::窗口, ids::选择框2, property::checked, -1, c.sleep_box);
        write_property(ids::窗口, ids::时钟1, property::period, -1, c.period_before);
        const auto boxes = press_确定();
        EXPECT_EQ(countdown_period(), c.period_after);
        EXPECT_THAT(texts_of(boxes), ::testing::ElementsAreArray(c.messages));
        for (const auto& box : boxes) {
            EXPECT_EQ(box.caption, "信息：");
            EXPECT_THAT(box.buttons, ::testing::ElementsAre(IDOK));
        }
        EXPECT_TRUE(power().requests.empty()) << "a press alone must request nothing";
    }
}

// A fraction of a minute, added to the minutes list, gives a countdown short enough to watch.
class ShortCountdown : public main_window_session {};

TEST_F(ShortCountdown, FiresAgainOnePeriodAfterEachFiring) {
    click(ids::选择框2);
    const std::int32_t period = arm_minutes("0.01");  // about 600 ms
    ASSERT_GT(period, 400);
    ASSERT_LT(period, 800);
    ASSERT_TRUE(pump_until([] { return power().request_count >= 4; }, 8 * period));
    EXPECT_EQ(countdown_period(), period) << "a firing must leave the period alone";
    ULONGLONG previous = armed_at_;
    for (const auto& request : power().requests) {
        EXPECT_EQ(request.call, forced_sleep);
        EXPECT_GE(request.at - previous, static_cast<ULONGLONG>(period) * 8 / 10)
            << "a firing came before its period had passed";
        EXPECT_LE(request.at - previous, static_cast<ULONGLONG>(period) * 2) << "a firing was missed";
        previous = request.at;
    }
}

TEST_F(ShortCountdown, PressingAgainRestartsOnlyForAnotherDelay) {
    struct again_case {
        const char* what;
        const char* second_minutes;  // null: 0 hours and 0 minutes
        bool restarts;
    };
    const again_case cases[] = {
        {"the same choice", "0.04", false},
        {"another choice", "0.03", true},
        {"0 and 0", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        power().forget();
        const std::int32_t first = arm_minutes("0.04");  // about 2400 ms
        ASSERT_GT(first, 2000);
        pump_for(1000);
        ASSERT_EQ(power().request_count, 0);
        const ULONGLONG pressed_again = GetTickCount64();
        if (c.second_minutes) {
            select(ids::列表框2, add_item(ids::列表框2, c.second_minutes));
        } else {
            select(ids::列表框1, 0);
            select(ids::列表框2, 0);
        }
        press_确定();
        const std::int32_t second = countdown_period();
        EXPECT_EQ(second == first, !c.restarts);
        ASSERT_TRUE(pump_until([] { return power().request_count >= 1; }, 2 * first + 1000));
        const ULONGLONG fired = power().requests.front().at;
        const ULONGLONG due = c.restarts ? pressed_again + second : armed_at_ + first;
        EXPECT_GE(fired + 20, due) << "fired " << (due - fired) << " ms early";
        EXPECT_LT(fired, due + 400) << "fired " << (fired - due) << " ms late: the countdown "
                                    << (c.restarts ? "was not restarted" : "was restarted");
        // Drop this countdown before the next case.
        write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
    }
}

TEST_F(ShortCountdown, TheActionIsTheOneTickedAtTheFiring) {
    struct change_case {
        const char* what;
        std::vector<std::uint32_t> clicks_after_arming;
        std::vector<std::string> requested;
    };
    const std::vector<change_case> cases = {
        {"关机 left ticked", {}, {forced_shutdown}},
        {"睡眠 ticked after the press", {ids::选择框2}, {forced_sleep}},
        {"关机 unticked after the press", {ids::选择框1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        power().forget();
        write_property(ids::窗口, ids::选择框1, property::checked, -1, 1);
        write_property(ids::窗口, ids::选择框2, property::checked, -1, 0);
        const std::int32_t period = arm_minutes("0.01");
        for (std::uint32_t box : c.clicks_after_arming) click(box);
        // The first firing's request: a busy machine may bring the second one too before the pump
        // returns. With nothing ticked none comes, whatever the wait.
        pump_until([] { return power().request_count >= 1; }, 2 * period + 1000);
        std::vector<std::string> first = calls_of(power().requests);
        first.resize(std::min<std::size_t>(first.size(), 1));
        EXPECT_THAT(first, ::testing::ElementsAreArray(c.requested));
        write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
    }
}

TEST_F(ShortCountdown, WithNoBoxTickedItKeepsFiringAndActsOnceABoxIsTicked) {
    click(ids::选择框1);  // neither box ticked now
    const std::int32_t period = arm_minutes("0.01");
    pump_for(3 * period);
    EXPECT_TRUE(power().requests.empty());
    const ULONGLONG ticked_at = GetTickCount64();
    click(ids::选择框2);
    ASSERT_TRUE(pump_until([] { return power().request_count >= 1; }, 3 * period));
    EXPECT_EQ(power().requests.front().call, forced_sleep);
    EXPECT_LE(power().requests.front().at - ticked_at, static_cast<ULONGLONG>(period) + 200);
}

TEST_F(ShortCountdown, AFiringWhileAMessageIsOpenStillActs) {
    struct open_case {
        const char* what;
        std::uint32_t ticked;  // the only ticked box
        const char* requested;
    };
    const open_case cases[] = {
        {"关机 ticked", ids::选择框1, forced_shutdown},
        {"睡眠 ticked", ids::选择框2, forced_sleep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        power().forget();
        write_property(ids::窗口, ids::选择框1, property::checked, -1, c.ticked == ids::选择框1);
        write_property(ids::窗口, ids::选择框2, property::checked, -1, c.ticked == ids::选择框2);
        const std::int32_t period = arm_minutes("0.01");
        // 0 and 0 while armed: the first message, and the countdown expires while it is open.
        select(ids::列表框1, 0);
        select(ids::列表框2, 0);
        int requests_while_open = 0;
        const auto boxes = press_确定([&](const message_box_view&) {
            const ULONGLONG end = GetTickCount64() + 3 * period;
            while (power().request_count == 0 && GetTickCount64() < end) Sleep(10);
            requests_while_open = power().request_count;
        });
        EXPECT_THAT(texts_of(boxes), ::testing::ElementsAre(no_time_message));
        EXPECT_GE(requests_while_open, 1) << "the countdown did not act while the message was open";
        ASSERT_FALSE(power().requests.empty());
        EXPECT_EQ(power().requests.front().call, c.requested);
        write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
    }
}

BOOL CALLBACK keep_enabled_box(HWND window, LPARAM found_address) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "#32770" || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    *reinterpret_cast<HWND*>(found_address) = window;
    return FALSE;
}

// The message box of `thread` that takes input, or null.
HWND enabled_box(DWORD thread) {
    HWND found = nullptr;
    EnumThreadWindows(thread, keep_enabled_box, reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(SchedulerWindow, ClicksFromAnotherProgramWhileAMessageIsUpNestNoFurtherMessages) {
    const HWND button = control_window(ids::按钮1);
    const WPARAM clicked = MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED);
    int answered = 0;
    const auto boxes = press_确定([&](const message_box_view&) {
        if (answered > 0) return;  // only the first box is flooded
        // Each click is handled inside the box's own loop before the next is sent; a nested box
        // would keep the send from coming back.
        for (int i = 0; i < 500; ++i, ++answered) {
            DWORD_PTR result = 0;
            if (SendMessageTimeoutA(main_window(), WM_COMMAND, clicked, reinterpret_cast<LPARAM>(button), SMTO_NORMAL,
                                    2000, &result))
                continue;
            // Answer the nested boxes, so that the test can end: the innermost is the one that
            // is not disabled by another.
            for (HWND inner; (inner = enabled_box(gui_thread_)) != nullptr;) {
                press_button(inner, IDOK);
                if (!wait_until_closed(inner, 2000)) break;
            }
            break;
        }
    });
    EXPECT_EQ(answered, 500) << "a click did not come back: a second message opened inside the first";
    EXPECT_THAT(texts_of(boxes), ::testing::ElementsAre(no_time_message));
    // The button works as before once the message is gone.
    EXPECT_THAT(texts_of(press_确定()), ::testing::ElementsAre(no_time_message));
}

}  // namespace
