// What follows the countdown outside the window: the action that the overlay, the notification
// icon and the keep-awake request stand for, and the warnings at 5 and 1 minutes before a firing
// that acts, over sequences of moments as the clock's ticks and the handlers produce them.
#include "scheduler/countdown_outlook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheduler/firing_moment.h"

namespace {

constexpr date_time_fields evening{2026, 12, 22, 23, 15, 0};

// The outlook at `evening`, with the firing fixed there from the time left.
countdown_outlook outlook_at_evening(const countdown_moment* previous, const countdown_moment& now) {
    const local_ms firing = decide_firing_moment(nullptr, now, local_ms_of(evening, 0));
    return decide_countdown_outlook(previous, now, evening, fields_of(firing));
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

TEST(CountdownOutlook, TheActionIsHeldAndShownOnlyWhileAFiringWillAct) {
    struct outlook_case {
        const char* what;
        countdown_moment moment;
        armed_action action;
        const char* tip;
    };
    const outlook_case cases[] = {
        {"nothing armed", {}, armed_action::none, ""},
        {"nothing armed, a box ticked", {0, 0, 0, true, false}, armed_action::none, ""},
        {"armed to shut down in 30 minutes", shut_down(minutes(30), 0), armed_action::shut_down, "将于 23时45分 关机"},
        {"armed to sleep, half-way", sleep(minutes(30), minutes(15)), armed_action::sleep, "将于 23时30分 睡眠"},
        {"both ticked: the shutdown comes first",
         {minutes(1), minutes(1), 0, true, true},
         armed_action::shut_down,
         "将于 23时16分 关机"},
        {"neither box ticked: nothing will happen", no_action(minutes(30), 0), armed_action::none, ""},
        {"postponed: the new time", shut_down(minutes(30), minutes(29), minutes(10)), armed_action::shut_down,
         "将于 23时26分 关机"},
    };
    for (const outlook_case& c : cases) {
        SCOPED_TRACE(c.what);
        const countdown_outlook got = outlook_at_evening(nullptr, c.moment);
        EXPECT_EQ(static_cast<int>(got.action), static_cast<int>(c.action));
        EXPECT_EQ(got.notification_tip, c.tip);
        EXPECT_EQ(got.awake_reason, *c.tip ? std::string("Quorvel定时关机工具：") + c.tip : "");
        EXPECT_EQ(got.warning, "") << "a warning without a moment before";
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

TEST(CountdownOutlook, WarningsComeOnceAsTheTimeLeftCrossesFiveAndOneMinutes) {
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
            EXPECT_EQ(outlook_at_evening(previous, st.moment).warning, st.warning);
            previous = &st.moment;
        }
    }
}

}  // namespace
