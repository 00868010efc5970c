// A firing of 时钟1 or a tick of the clock that comes late: the computer woke from a sleep it slept
// through (restart the count), or the program was held up (act at once), told from how far the
// tick count and the unbiased interrupt time ran over the interval; and whether a sleep request
// of the program's own slept.
#include "scheduler/wake_detection.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr std::uint32_t seconds(std::uint32_t n) { return n * 1000; }

TEST(WakeDetection, ALateFiringIsAWakeOnlyWhenTheComputerSlept) {
    struct firing_case {
        const char* what;
        std::uint32_t interval_ms;
        std::uint32_t tick_ran_ms;                     // from the start of the interval to the firing
        std::optional<std::uint32_t> unbiased_ran_ms;  // none: the system cannot tell (Vista)
        bool wake;
    };
    const firing_case cases[] = {
        {"on time", seconds(60), seconds(60) + 15, seconds(60) + 15, false},
        {"the process stopped for 15 s across the firing", seconds(60), seconds(75), seconds(75), false},
        {"a 16 s stall in a long WM_SETTEXT", seconds(60), seconds(76), seconds(76) - 16, false},
        {"3 hours armed, a 15 s stall", seconds(3 * 3600), seconds(3 * 3600 + 15), seconds(3 * 3600 + 15), false},
        {"the lid closed for an hour at half-way: woken 30 minutes after the firing", seconds(3600), seconds(5400),
         seconds(1800) + 400, true},
        {"asleep from 50 s for 10 s, woken 3 s after the firing", seconds(60), seconds(63), seconds(53), true},
        {"asleep 2 s, woken 2 s late", seconds(60), seconds(62), seconds(60), true},
        {"asleep 1.5 s: not a sleep the timer could have slept through", seconds(60), seconds(61) + 500, seconds(60),
         false},
        {"asleep 30 minutes half-way, the firing on time", seconds(3600), seconds(3600) + 20, seconds(1800), false},
        {"asleep 3 s earlier, the firing 1 s late from a stall", seconds(60), seconds(61), seconds(58), false},
        {"the unbiased time ran a little ahead of the tick count", seconds(60), seconds(60), seconds(60) + 16, false},
        {"Vista: 5.5 s late counts as a wake", seconds(60), seconds(65) + 500, std::nullopt, true},
        {"Vista: 15 s late, a stall, still counts as a wake", seconds(60), seconds(75), std::nullopt, true},
        {"Vista: 5 s late does not", seconds(60), seconds(65), std::nullopt, false},
    };
    for (const firing_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t lateness = c.tick_ran_ms > c.interval_ms ? c.tick_ran_ms - c.interval_ms : 0;
        std::optional<std::uint32_t> slept;
        if (c.unbiased_ran_ms) slept = c.tick_ran_ms > *c.unbiased_ran_ms ? c.tick_ran_ms - *c.unbiased_ran_ms : 0;
        EXPECT_EQ(firing_is_wake(lateness, slept), c.wake);
    }
}

TEST(WakeDetection, ATickIsAWakeOnlyWhereTheSystemTellsThatItSlept) {
    struct tick_case {
        const char* what;
        std::uint32_t lateness_ms;
        std::optional<std::uint32_t> slept_ms;
        bool wake;
    };
    const tick_case cases[] = {
        {"on time", 15, 0, false},
        {"the lid closed for ten minutes across it", seconds(600), seconds(600) - 300, true},
        {"asleep 2 s", seconds(2), seconds(2), true},
        {"asleep 1.5 s", 1500, 1500, false},
        {"a 15 s stall", seconds(15), 0, false},
        {"Vista: a minute late tells nothing", seconds(60), std::nullopt, false},
    };
    for (const tick_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tick_is_wake(c.lateness_ms, c.slept_ms), c.wake);
    }
}

TEST(WakeDetection, ASleepRequestSleptWhenTheUnbiasedTimeStoodStillDuringIt) {
    struct request_case {
        const char* what;
        std::int32_t answer;
        std::optional<std::uint32_t> slept_ms;
        bool slept;
    };
    const request_case cases[] = {
        {"TRUE after an hour asleep", 1, seconds(3600), true},
        {"TRUE at once, no sleep: Modern Standby, or Wine", 1, 0, false},
        {"TRUE after 1.5 s of resume work, not asleep", 1, 1500, false},
        {"FALSE: refused", 0, 0, false},
        {"FALSE after a hibernation that Windows counts as a failure", 0, seconds(600), true},
        {"Vista: TRUE", 1, std::nullopt, true},
        {"Vista: FALSE", 0, std::nullopt, false},
    };
    for (const request_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sleep_request_slept(c.answer, c.slept_ms), c.slept);
    }
}

}  // namespace
