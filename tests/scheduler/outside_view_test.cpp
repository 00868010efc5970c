// What the countdown shows outside the window: the taskbar button's progress, state and tooltip
// from the countdown and the present time; the action that the overlay, the notification icon and
// the keep-awake request stand for; and the warnings at 5 and 1 minutes before a firing that acts,
// over sequences of moments as the clock's ticks and the handlers produce them.
#include "scheduler/outside_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scheduler/firing_moment.h"

namespace {

constexpr date_time_fields evening{2026, 12, 22, 23, 15, 0};

// The second in which the firing of `now` comes, fixed at `clock` (on the second) from the time left.
date_time_fields firing_from(const date_time_fields& clock, const countdown_moment& now) {
    return fields_of(decide_firing_moment(nullptr, now, local_ms_of(clock, 0)));
}

desktop_view view_at_evening(const countdown_moment& now) {
    return decide_outside_view(now, evening, firing_from(evening, now));
}
std::string warning_at_evening(const countdown_moment* previous, const countdown_moment& now) {
    return decide_warning(previous, now, firing_from(evening, now));
}

struct taskbar_case {
    const char* what;
    std::int32_t period_ms;
    std::uint32_t elapsed_ms;
    bool shutdown, sleep;
    date_time_fields now;
    taskbar_view expected;
};

TEST(OutsideView, TheTaskbarFollowsThePeriodTheBoxesAndTheClock) {
    const taskbar_case cases[] = {
        {"not armed: nothing shown", 0, 0, true, false, evening, {}},
        {"not armed, even with time elapsed", 0, 5000, false, true, evening, {}},
        {"just armed for 30 minutes to shut down",
         1800000,
         0,
         true,
         false,
         evening,
         {countdown_state::counting, 0, 1800000, "将于 23时45分 关机"}},
        {"mid-way, sleep ticked",
         1800000,
         900000,
         false,
         true,
         {2026, 12, 22, 23, 30, 0},
         {countdown_state::counting, 900000, 1800000, "将于 23时45分 睡眠"}},
        {"one minute and a second left: not yet the warning",
         1800000,
         1739000,
         true,
         false,
         {2026, 12, 22, 23, 43, 59},
         {countdown_state::counting, 1739000, 1800000, "将于 23时45分 关机"}},
        {"the last minute before a shutdown: the warning",
         1800000,
         1740000,
         true,
         false,
         {2026, 12, 22, 23, 44, 0},
         {countdown_state::last_minute, 1740000, 1800000, "将于 23时45分 关机"}},
        {"the last second before sleep",
         1800000,
         1799000,
         false,
         true,
         {2026, 12, 22, 23, 44, 59},
         {countdown_state::last_minute, 1799000, 1800000, "将于 23时45分 睡眠"}},
        {"neither box ticked: idle, nothing will happen",
         1800000,
         1790000,
         false,
         false,
         evening,
         {countdown_state::idle, 1790000, 1800000, "未选择关机或睡眠"}},
        {"both ticked: the shutdown comes first",
         60000,
         0,
         true,
         true,
         evening,
         {countdown_state::last_minute, 0, 60000, "将于 23时16分 关机"}},
        {"re-armed with another delay: from zero of the new period, past midnight",
         3600000,
         0,
         true,
         false,
         evening,
         {countdown_state::counting, 0, 3600000, "将于 12月23日 0时15分 关机"}},
        {"re-armed with the same delay: the period goes on from its start",
         3600000,
         1200000,
         true,
         false,
         {2026, 12, 22, 23, 35, 0},
         {countdown_state::counting, 1200000, 3600000, "将于 12月23日 0时15分 关机"}},
        {"after a firing: the next period runs from the firing",
         60000,
         1000,
         false,
         true,
         {2026, 12, 22, 9, 5, 1},
         {countdown_state::last_minute, 1000, 60000, "将于 9时6分 睡眠"}},
        {"a late firing does not run past the end",
         60000,
         61500,
         true,
         false,
         evening,
         {countdown_state::last_minute, 60000, 60000, "将于 23时15分 关机"}},
        {"the longest delay, 24 hours and 60 minutes, ends on the day after tomorrow",
         90000000,
         0,
         true,
         false,
         evening,
         {countdown_state::counting, 0, 90000000, "将于 12月24日 0时15分 关机"}},
        {"over midnight into the new year",
         3600000,
         0,
         false,
         true,
         {2026, 12, 31, 23, 30, 0},
         {countdown_state::counting, 0, 3600000, "将于 1月1日 0时30分 睡眠"}},
        {"the firing minute is the minute it falls in",
         90000,
         500,
         true,
         false,
         {2026, 3, 8, 14, 27, 36},
         {countdown_state::counting, 500, 90000, "将于 14时29分 关机"}},
    };
    for (const taskbar_case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto period = static_cast<std::uint32_t>(std::max(c.period_ms, 0));
        const countdown_moment moment{c.period_ms, period, c.elapsed_ms, c.shutdown, c.sleep};
        const taskbar_view got = decide_outside_view(moment, c.now, firing_from(c.now, moment)).taskbar;
        EXPECT_EQ(static_cast<int>(got.state), static_cast<int>(c.expected.state));
        EXPECT_EQ(got.completed, c.expected.completed);
        EXPECT_EQ(got.total, c.expected.total);
        EXPECT_EQ(got.tooltip, c.expected.tooltip);
    }
}

constexpr std::uint32_t minutes(std::uint32_t n) { return n * 60000; }

countdown_moment shut_down(std::uint32_t period, std::uint32_t elapsed, std::uint32_t postponement = 0) {
    return {static_cast<std::int32_t>(period), period + postponement, elapsed, true, false};
}
countdown_moment sleep(std::uint32_t period, std::uint32_t elapsed) {
    return {static_cast<std::int32_t>(period), period, elapsed, false, true};
}
countdown_moment no_action(std::uint32_t period, std::uint32_t elapsed) {
    return {static_cast<std::int32_t>(period), period, elapsed, false, false};
}

TEST(OutsideView, TheActionIsHeldAndShownOnlyWhileAFiringWillAct) {
    struct action_case {
        const char* what;
        countdown_moment moment;
        armed_action action;
        const char* tip;
        const char* last_minute = "";  // the last-minute window's text
    };
    const action_case cases[] = {
        {"nothing armed", {}, armed_action::none, ""},
        {"nothing armed, a box ticked", {0, 0, 0, true, false}, armed_action::none, ""},
        {"armed to shut down in 30 minutes", shut_down(minutes(30), 0), armed_action::shut_down, "将于 23时45分 关机"},
        {"armed to sleep, half-way", sleep(minutes(30), minutes(15)), armed_action::sleep, "将于 23时30分 睡眠"},
        {"both ticked: the shutdown comes first",
         {minutes(1), minutes(1), 0, true, true},
         armed_action::shut_down,
         "将于 23时16分 关机",
         "60秒后关机（23时16分）"},
        {"neither box ticked: nothing will happen", no_action(minutes(30), 0), armed_action::none, ""},
        {"postponed: the new time", shut_down(minutes(30), minutes(29), minutes(10)), armed_action::shut_down,
         "将于 23时26分 关机"},
        {"the last seconds of a sleep", sleep(minutes(5), minutes(5) - 1500), armed_action::sleep, "将于 23时15分 睡眠",
         "2秒后睡眠（23时15分）"},
    };
    for (const action_case& c : cases) {
        SCOPED_TRACE(c.what);
        const desktop_view got = view_at_evening(c.moment);
        EXPECT_EQ(static_cast<int>(got.taskbar.action), static_cast<int>(c.action));
        EXPECT_EQ(got.notification_tip, c.tip);
        EXPECT_EQ(got.awake_reason, *c.tip ? std::string("Quorvel定时关机工具：") + c.tip : "");
        EXPECT_EQ(warning_at_evening(nullptr, c.moment), "") << "a warning without a moment before";
        EXPECT_EQ(got.last_minute.text, c.last_minute);
        // 推迟10分钟 is offered, on the taskbar and in the last-minute window, only for a firing that acts.
        EXPECT_EQ(got.taskbar.can_postpone, c.action != armed_action::none);
        EXPECT_EQ(got.last_minute.can_postpone, c.action != armed_action::none);
        // The taskbar button shows the interval, postponement included.
        EXPECT_EQ(got.taskbar.total, c.moment.period_ms > 0 ? c.moment.interval_ms : 0u);
    }
}

struct step {
    const char* what;
    countdown_moment moment;
    const char* warning;  // "" for none
};

struct scenario {
    const char* what;
    std::vector<step> steps;  // each decided with the one before it
};

TEST(OutsideWarning, WarningsComeOnceAsTheTimeLeftCrossesFiveAndOneMinutes) {
    const scenario scenarios[] = {
        {"1 minute: no warning, all of it is the last minute",
         {{"armed", shut_down(minutes(1), 0), ""},
          {"a second later", shut_down(minutes(1), 1000), ""},
          {"the end", shut_down(minutes(1), 59500), ""},
          {"after the firing", shut_down(minutes(1), 200), ""}}},
        {"5 minutes: only the one-minute warning",
         {{"armed", shut_down(minutes(5), 0), ""},
          {"a second later", shut_down(minutes(5), 1000), ""},
          {"61 s left", shut_down(minutes(5), minutes(4) - 1000), ""},
          // The firing comes at 23:15:59.5, in the minute 23:15.
          {"59.5 s left", shut_down(minutes(5), minutes(4) + 500), "1分钟后关机（23时15分）"},
          {"58.5 s left: not again", shut_down(minutes(5), minutes(4) + 1500), ""},
          {"the end", shut_down(minutes(5), minutes(5) - 100), ""}}},
        {"6 minutes: both warnings",
         {{"armed", shut_down(minutes(6), 0), ""},
          {"5:01 left", shut_down(minutes(6), 59000), ""},
          {"5:00 left", shut_down(minutes(6), minutes(1)), "5分钟后关机（23时20分）"},
          {"4:59 left", shut_down(minutes(6), minutes(1) + 1000), ""},
          {"1:01 left", shut_down(minutes(6), minutes(5) - 1000), ""},
          {"1:00 left", shut_down(minutes(6), minutes(5)), "1分钟后关机（23时16分）"},
          {"0:59 left", shut_down(minutes(6), minutes(5) + 1000), ""}}},
        {"24 hours and 60 minutes",
         {{"armed", shut_down(minutes(25 * 60), 0), ""},
          {"5:01 left", shut_down(minutes(25 * 60), minutes(25 * 60 - 5) - 1000), ""},
          {"4:59.5 left", shut_down(minutes(25 * 60), minutes(25 * 60 - 5) + 500), "5分钟后关机（23时19分）"},
          {"1:00.5 left", shut_down(minutes(25 * 60), minutes(25 * 60 - 1) - 500), ""},
          {"0:59.5 left", shut_down(minutes(25 * 60), minutes(25 * 60 - 1) + 500), "1分钟后关机（23时15分）"}}},
        {"sleep",
         {{"5:01 left", sleep(minutes(6), 59000), ""},
          {"5:00 left", sleep(minutes(6), minutes(1)), "5分钟后睡眠（23时20分）"}}},
        {"neither box ticked: no warning; a box ticked later warns at the next lead",
         {{"5:01 left", no_action(minutes(6), 59000), ""},
          {"5:00 left", no_action(minutes(6), minutes(1)), ""},
          {"关机 ticked at 3:00", shut_down(minutes(6), minutes(3)), ""},
          {"1:01 left", shut_down(minutes(6), minutes(5) - 1000), ""},
          {"1:00 left", shut_down(minutes(6), minutes(5)), "1分钟后关机（23时16分）"}}},
        {"re-armed with a shorter delay: the time left falls, but crosses no lead",
         {{"6:40 left of 2 hours", shut_down(minutes(120), minutes(120) - 400000), ""},
          {"re-armed for 2 minutes", shut_down(minutes(2), 0), ""},
          {"re-armed for 1 minute", shut_down(minutes(1), 0), ""},
          {"re-armed for 5 minutes", shut_down(minutes(5), 0), ""},
          {"1:00 left", shut_down(minutes(5), minutes(4)), "1分钟后关机（23时16分）"}}},
        {"after a firing the warnings come again",
         {{"1:01 left", sleep(minutes(6), minutes(5) - 1000), ""},
          {"1:00 left", sleep(minutes(6), minutes(5)), "1分钟后睡眠（23时16分）"},
          {"fired", sleep(minutes(6), 300), ""},
          {"5:01 left", sleep(minutes(6), 59000), ""},
          {"5:00 left", sleep(minutes(6), minutes(1)), "5分钟后睡眠（23时20分）"}}},
        {"a wake restarts the count: nothing at the wake, the warnings before the new firing",
         {{"4:20 left", shut_down(minutes(6), 100000), ""},
          {"woke: the count starts again", shut_down(minutes(6), 0), ""},
          {"5:01 left", shut_down(minutes(6), 59000), ""},
          {"5:00 left", shut_down(minutes(6), minutes(1)), "5分钟后关机（23时20分）"}}},
        {"one step over both leads: the nearer one",
         {{"5:10 left", shut_down(minutes(6), 50000), ""},
          {"0:50 left", shut_down(minutes(6), 310000), "1分钟后关机（23时15分）"}}},
        {"nothing armed any more", {{"1:01 left", shut_down(minutes(6), minutes(5) - 1000), ""}, {"stopped", {}, ""}}},
    };
    for (const scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        const countdown_moment* previous = nullptr;
        for (const step& st : s.steps) {
            SCOPED_TRACE(st.what);
            EXPECT_EQ(warning_at_evening(previous, st.moment), st.warning);
            previous = &st.moment;
        }
    }
}

}  // namespace
