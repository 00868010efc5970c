// The moment of the next firing, fixed to the millisecond when an interval starts: local times to
// the millisecond and back, and which updates keep the moment and which fix it anew.
#include "scheduler/firing_moment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t minutes(std::uint32_t n) { return n * 60000; }

TEST(FiringMoment, LocalTimesToTheMillisecondAndBack) {
    struct time_case {
        const char* what;
        date_time_fields time;
        std::int32_t millisecond;
        local_ms expected;  // -1: not checked, only the way back
    };
    const time_case cases[] = {
        {"the day 0 of the date-time values", {1899, 12, 30, 0, 0, 0}, 0, 0},
        {"a millisecond into its next day", {1899, 12, 31, 0, 0, 0}, 1, 86400001},
        {"a day before it", {1899, 12, 29, 23, 59, 59}, 999, -1},
        {"an evening", {2026, 12, 22, 23, 15, 0}, 999, -1},
        {"a leap day's last millisecond", {2024, 2, 29, 23, 59, 59}, 999, -1},
        {"the first year", {100, 1, 1, 0, 0, 0}, 0, -1},
    };
    for (const time_case& c : cases) {
        SCOPED_TRACE(c.what);
        const local_ms moment = local_ms_of(c.time, c.millisecond);
        if (c.expected != -1) {
            EXPECT_EQ(moment, c.expected);
        }
        EXPECT_EQ(fields_of(moment), c.time) << "the second it falls in";
        EXPECT_EQ(fields_of(moment + (1000 - c.millisecond)).second, (c.time.second + 1) % 60);
    }
    EXPECT_EQ(fields_of(local_ms_of({2024, 2, 29, 23, 59, 59}, 999) + 1), (date_time_fields{2024, 3, 1, 0, 0, 0}));
    EXPECT_EQ(fields_of(local_ms_of({1899, 12, 30, 0, 0, 0}, 0) - 1), (date_time_fields{1899, 12, 29, 23, 59, 59}));
}

// One update of the outside: the countdown as the controls hold it and the clock read then.
struct update {
    const char* what;
    countdown_moment moment;
    date_time_fields clock;
    std::int32_t clock_ms;
    date_time_fields firing;  // the second of the firing moment decided
};

countdown_moment shut_down(std::uint32_t period, std::uint32_t elapsed, std::uint32_t postponement = 0) {
    return {static_cast<std::int32_t>(period), period + postponement, elapsed, true, false};
}

TEST(FiringMoment, FixedWhenAnIntervalStartsAndKeptWhileItRuns) {
    struct scenario {
        const char* what;
        std::vector<update> updates;  // each decided with the one before it
    };
    const scenario scenarios[] = {
        {"a firing at 23:44:59.990: the clock read each second, the tick count and the clock 16 ms apart either way",
         {{"armed at 23:14:59.990",
           shut_down(minutes(30), 0),
           {2026, 12, 22, 23, 14, 59},
           990,
           {2026, 12, 22, 23, 44, 59}},
          {"a tick late",
           shut_down(minutes(30), 1000 - 16),
           {2026, 12, 22, 23, 15, 0},
           990,
           {2026, 12, 22, 23, 44, 59}},
          {"a tick early",
           shut_down(minutes(30), 2000 + 16),
           {2026, 12, 22, 23, 15, 1},
           990,
           {2026, 12, 22, 23, 44, 59}},
          {"the last second",
           shut_down(minutes(30), minutes(30) - 1000 + 16),
           {2026, 12, 22, 23, 44, 58},
           990,
           {2026, 12, 22, 23, 44, 59}}}},
        {"a firing starts the next interval one period on",
         {{"the last second",
           shut_down(minutes(30), minutes(30) - 500),
           {2026, 12, 22, 23, 44, 59},
           500,
           {2026, 12, 22, 23, 45, 0}},
          {"fired", shut_down(minutes(30), 20), {2026, 12, 22, 23, 45, 0}, 20, {2026, 12, 23, 0, 15, 0}},
          {"a second later", shut_down(minutes(30), 1020), {2026, 12, 22, 23, 45, 1}, 20, {2026, 12, 23, 0, 15, 0}}}},
        {"推迟10分钟 and a restart after a wake that keeps it",
         {{"armed", shut_down(minutes(5), 0), {2026, 12, 22, 23, 0, 0}, 0, {2026, 12, 22, 23, 5, 0}},
          {"postponed",
           shut_down(minutes(5), 60000, minutes(10)),
           {2026, 12, 22, 23, 1, 0},
           0,
           {2026, 12, 22, 23, 15, 0}},
          {"woken: restarted, the shown firing kept",
           shut_down(minutes(5), 0, minutes(9)),
           {2026, 12, 22, 23, 1, 0},
           400,
           {2026, 12, 22, 23, 15, 0}}}},
        {"armed anew with another period",
         {{"2 minutes", shut_down(minutes(2), 30000), {2026, 12, 22, 23, 0, 30}, 0, {2026, 12, 22, 23, 2, 0}},
          {"1 hour", shut_down(minutes(60), 0), {2026, 12, 22, 23, 0, 31}, 0, {2026, 12, 23, 0, 0, 31}}}},
        {"the clock set an hour back, then moved by a second",
         {{"armed", shut_down(minutes(30), 0), {2026, 12, 22, 23, 0, 0}, 0, {2026, 12, 22, 23, 30, 0}},
          {"set back", shut_down(minutes(30), 1000), {2026, 12, 22, 22, 0, 1}, 0, {2026, 12, 22, 22, 30, 0}},
          {"moved 1.5 s on", shut_down(minutes(30), 2000), {2026, 12, 22, 22, 0, 3}, 500, {2026, 12, 22, 22, 30, 0}}}},
    };
    for (const scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        fixed_firing last;
        const fixed_firing* previous = nullptr;
        for (const update& u : s.updates) {
            SCOPED_TRACE(u.what);
            const local_ms firing = decide_firing_moment(previous, u.moment, local_ms_of(u.clock, u.clock_ms));
            EXPECT_EQ(fields_of(firing), u.firing);
            last = {u.moment, firing};
            previous = &last;
        }
    }
}

}  // namespace
