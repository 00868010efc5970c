// The taskbar's view of the countdown: progress, colour and tooltip from the period, the time since
// the period last started, the check boxes and the present time.
#include "scheduler/countdown_display.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "scheduler/firing_moment.h"

namespace {

// The second in which a firing `ms` after `now` (on the second) comes.
date_time_fields firing_after(const date_time_fields& now, std::uint32_t ms) {
    return fields_of(local_ms_of(now, 0) + ms);
}

using colour = countdown_colour;

struct display_case {
    const char* what;
    std::int32_t period_ms;
    std::uint32_t elapsed_ms;
    bool shutdown, sleep;
    date_time_fields now;
    countdown_display expected;
};

constexpr date_time_fields evening{2026, 12, 22, 23, 15, 0};

TEST(CountdownDisplay, FollowsThePeriodTheBoxesAndTheClock) {
    const display_case cases[] = {
        {"not armed: nothing shown", 0, 0, true, false, evening, {}},
        {"not armed, even with time elapsed", 0, 5000, false, true, evening, {}},
        {"just armed for 30 minutes to shut down",
         1800000,
         0,
         true,
         false,
         evening,
         {colour::normal, 0, 1800000, "将于 23时45分 关机"}},
        {"mid-way, sleep ticked",
         1800000,
         900000,
         false,
         true,
         {2026, 12, 22, 23, 30, 0},
         {colour::normal, 900000, 1800000, "将于 23时45分 睡眠"}},
        {"one minute and a second left: not yet the warning",
         1800000,
         1739000,
         true,
         false,
         {2026, 12, 22, 23, 43, 59},
         {colour::normal, 1739000, 1800000, "将于 23时45分 关机"}},
        {"the last minute before a shutdown: the warning",
         1800000,
         1740000,
         true,
         false,
         {2026, 12, 22, 23, 44, 0},
         {colour::warning, 1740000, 1800000, "将于 23时45分 关机"}},
        {"the last second before sleep",
         1800000,
         1799000,
         false,
         true,
         {2026, 12, 22, 23, 44, 59},
         {colour::warning, 1799000, 1800000, "将于 23时45分 睡眠"}},
        {"neither box ticked: paused, nothing will happen",
         1800000,
         1790000,
         false,
         false,
         evening,
         {colour::paused, 1790000, 1800000, "未选择关机或睡眠"}},
        {"both ticked: the shutdown comes first",
         60000,
         0,
         true,
         true,
         evening,
         {colour::warning, 0, 60000, "将于 23时16分 关机"}},
        {"re-armed with another delay: from zero of the new period, past midnight",
         3600000,
         0,
         true,
         false,
         evening,
         {colour::normal, 0, 3600000, "将于 12月23日 0时15分 关机"}},
        {"re-armed with the same delay: the period goes on from its start",
         3600000,
         1200000,
         true,
         false,
         {2026, 12, 22, 23, 35, 0},
         {colour::normal, 1200000, 3600000, "将于 12月23日 0时15分 关机"}},
        {"after a firing: the next period runs from the firing",
         60000,
         1000,
         false,
         true,
         {2026, 12, 22, 9, 5, 1},
         {colour::warning, 1000, 60000, "将于 9时6分 睡眠"}},
        {"a late firing does not run past the end",
         60000,
         61500,
         true,
         false,
         evening,
         {colour::warning, 60000, 60000, "将于 23时15分 关机"}},
        {"the longest delay, 24 hours and 60 minutes, ends on the day after tomorrow",
         90000000,
         0,
         true,
         false,
         evening,
         {colour::normal, 0, 90000000, "将于 12月24日 0时15分 关机"}},
        {"over midnight into the new year",
         3600000,
         0,
         false,
         true,
         {2026, 12, 31, 23, 30, 0},
         {colour::normal, 0, 3600000, "将于 1月1日 0时30分 睡眠"}},
        {"the firing minute is the minute it falls in",
         90000,
         500,
         true,
         false,
         {2026, 3, 8, 14, 27, 36},
         {colour::normal, 500, 90000, "将于 14时29分 关机"}},
    };
    for (const display_case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto period = static_cast<std::uint32_t>(std::max(c.period_ms, 0));
        const date_time_fields at = firing_after(c.now, period - std::min(c.elapsed_ms, period));
        const countdown_display got =
            decide_countdown_display(c.period_ms, c.elapsed_ms, c.shutdown, c.sleep, c.now, at);
        EXPECT_EQ(static_cast<int>(got.colour), static_cast<int>(c.expected.colour));
        EXPECT_EQ(got.completed, c.expected.completed);
        EXPECT_EQ(got.total, c.expected.total);
        EXPECT_EQ(got.tooltip, c.expected.tooltip);
    }
}

}  // namespace
