// "推迟10分钟": how long the current interval is postponed after one more postpone, and what the
// warnings and the outside show of a postponed countdown.
#include "scheduler/postponement.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr std::uint32_t minutes(std::uint32_t n) { return n * 60000; }

countdown_moment moment(std::int32_t period, std::uint32_t postponement, std::uint32_t elapsed, bool shutdown,
                        bool sleep) {
    return {period, static_cast<std::uint32_t>(period) + postponement, elapsed, shutdown, sleep};
}

TEST(Postponement, TenMinutesMoreForAFiringThatWouldAct) {
    struct postpone_case {
        const char* what;
        countdown_moment now;
        std::optional<std::uint32_t> postponement;
    };
    const postpone_case cases[] = {
        {"once", moment(minutes(30), 0, minutes(20), true, false), minutes(10)},
        {"twice", moment(minutes(30), minutes(10), minutes(20), true, false), minutes(20)},
        {"in the last minute", moment(minutes(30), 0, minutes(29) + 30000, false, true), minutes(10)},
        {"after a firing: the new interval starts without one", moment(minutes(1), 0, 200, false, true), minutes(10)},
        {"both boxes ticked", moment(minutes(1), 0, 0, true, true), minutes(10)},
        {"neither box ticked: nothing to postpone", moment(minutes(30), 0, 1000, false, false), std::nullopt},
        {"nothing armed", {}, std::nullopt},
        {"up to what the timer can count", moment(2147483647 - minutes(10), 0, 0, true, false), minutes(10)},
        {"not beyond it", moment(2147483647 - minutes(10) + 1, 0, 0, true, false), std::nullopt},
    };
    for (const postpone_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(postponement_after_postpone(c.now), c.postponement);
    }
}

constexpr date_time_fields evening{2026, 12, 22, 23, 15, 0};

TEST(Postponement, TheOutsideShowsTheNewTimeAndWarnsBeforeIt) {
    // 30 s left of 30 minutes, the one-minute warning given; then postponed.
    const countdown_moment before = moment(minutes(30), 0, minutes(29) + 30000, true, false);
    const countdown_moment after = moment(minutes(30), minutes(10), minutes(29) + 30000, true, false);
    const countdown_outlook postponed = decide_countdown_outlook(&before, after, evening);
    EXPECT_EQ(postponed.taskbar.total, minutes(40)) << "the bar's total grows by ten minutes";
    EXPECT_EQ(postponed.taskbar.completed, minutes(29) + 30000);
    EXPECT_EQ(postponed.notification_tip, "将于 23时25分 关机");
    EXPECT_EQ(postponed.awake_reason, "Quorvel定时关机工具：将于 23时25分 关机");
    EXPECT_EQ(postponed.warning, "") << "a postpone warns of nothing";
    EXPECT_EQ(static_cast<int>(postponed.taskbar.colour), static_cast<int>(countdown_colour::normal))
        << "no longer the last minute";
    // The warnings come again before the new time.
    const countdown_moment five_before = moment(minutes(30), minutes(10), minutes(35) - 1000, true, false);
    const countdown_moment five_at = moment(minutes(30), minutes(10), minutes(35), true, false);
    EXPECT_EQ(decide_countdown_outlook(&five_before, five_at, evening).warning, "5分钟后关机（23时20分）");
    const countdown_moment one_before = moment(minutes(30), minutes(10), minutes(39) - 1000, true, false);
    const countdown_moment one_at = moment(minutes(30), minutes(10), minutes(39), true, false);
    EXPECT_EQ(decide_countdown_outlook(&one_before, one_at, evening).warning, "1分钟后关机（23时16分）");
}

}  // namespace
