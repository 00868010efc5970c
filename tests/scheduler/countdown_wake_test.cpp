// A wake of the computer on the program's own window: the next firing comes one full period after
// the wake (or at the firing shown before the sleep, where a postponement made that later) and
// nothing is done at the wake itself, whether the wake is announced by the system's broadcasts
// (the first resume of each wake counts), shows only as a firing that comes far too late while the
// computer slept, or is the return of a sleep request that the program made itself. A firing that
// a stall of the program made late acts at once, and a sleep that Windows refuses turns the
// display off. The power requests are recorded; a sleep request can be made to last, with the tick
// count running on, as a real sleep does; the clocks can make a stall look like a sleep.
#include <gtest/gtest.h>

#include <optional>

#include "tests/scheduler/main_window_session.h"
#include "tests/support/hex.h"
#include "tests/support/test_clock_platform.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

namespace {

// Longer than a firing may come late, or a request may take, before the program takes it for a
// wake where it cannot tell a stall from a sleep.
constexpr DWORD asleep_ms = 7000;

class WakeCountdown : public main_window_session {
protected:
    void SetUp() override {
        main_window_session::SetUp();
        click(ids::选择框2);  // 睡眠: the request that a real sleep makes last
    }
    void TearDown() override {
        // A countdown left running would fire into the next test.
        if (window_is_loaded(ids::窗口)) write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
        main_window_session::TearDown();
    }

    // Waits for the `count`-th request; false when it does not come within `timeout_ms`.
    bool wait_for_requests(int count, DWORD timeout_ms) {
        return pump_until([count] { return power().request_count >= count; }, timeout_ms);
    }
    static std::int32_t timer_value(property prop) { return read_property(ids::窗口, ids::时钟1, prop).number; }
    // Sends the system's power broadcast, as Windows does.
    LRESULT broadcast(WPARAM event) { return SendMessageA(main_window(), WM_POWERBROADCAST, event, 0); }
    // Milliseconds since 确定 was pressed.
    ULONGLONG since_armed() const { return GetTickCount64() - armed_at_; }
};

TEST_F(WakeCountdown, TheFirstResumeOfEachWakeRestartsTheCountOnce) {
    const std::int32_t period = arm_minutes("0.05");  // 3000 ms
    ASSERT_EQ(period, 3000);
    struct step {
        const char* what;
        DWORD at_ms;  // after the press
        WPARAM event;
        bool restarts;
    };
    const step steps[] = {
        {"woken, no suspend announced", 1000, PBT_APMRESUMEAUTOMATIC, true},
        {"the user is there: the same wake", 1700, PBT_APMRESUMESUSPEND, false},
        {"about to sleep again", 2300, PBT_APMSUSPEND, false},
        {"woken again", 2500, PBT_APMRESUMEAUTOMATIC, true},
        {"and the user", 3200, PBT_APMRESUMESUSPEND, false},
    };
    ULONGLONG last_restart = armed_at_;
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(pump_until([&] { return since_armed() >= s.at_ms; }, 5000));
        const std::int32_t before = timer_value(property::elapsed);
        EXPECT_EQ(broadcast(s.event), TRUE);
        const std::int32_t after = timer_value(property::elapsed);
        if (s.restarts) {
            EXPECT_LT(after, 100) << "the count went on";
            last_restart = GetTickCount64();
        } else {
            EXPECT_GE(after, before) << "the count started again";
        }
        EXPECT_EQ(power().request_count, 0) << "a broadcast asked for sleep";
    }
    ASSERT_TRUE(wait_for_requests(1, 2 * period));
    EXPECT_GE(power().requests[0].at - last_restart, static_cast<ULONGLONG>(period) * 9 / 10)
        << "the firing came before one period after the last wake";
    EXPECT_LE(power().requests[0].at - last_restart, static_cast<ULONGLONG>(period) + 500)
        << "a resume of the same wake moved it";
    EXPECT_EQ(power().requests[0].call, forced_sleep);
}

TEST_F(WakeCountdown, OtherBroadcastsAndNoCountdownLeaveItAlone) {
    broadcast(PBT_APMRESUMEAUTOMATIC);
    EXPECT_EQ(countdown_period(), 0) << "a wake armed the countdown";
    const std::int32_t period = arm_minutes("0.05");
    pump_for(1500);
    broadcast(PBT_APMSUSPEND);
    broadcast(PBT_APMPOWERSTATUSCHANGE);
    EXPECT_GE(timer_value(property::elapsed), 1000);
    ASSERT_TRUE(wait_for_requests(1, 2 * period));
    EXPECT_LT(power().requests[0].at - armed_at_, static_cast<ULONGLONG>(period) + 500);
}

TEST_F(WakeCountdown, ALateFiringIsAWakeOnlyWhenTheComputerSlept) {
    struct late_case {
        const char* what;
        bool unbiased_time;  // false: as before Windows 7, where a stall cannot be told from a sleep
        bool asleep;         // the unbiased time stands still while the thread does
        bool wake;
    };
    const late_case cases[] = {
        {"the program held up: both clocks ran on", true, false, false},
        {"the computer asleep: the unbiased time stood still", true, true, true},
        {"no unbiased time: a long stall is taken for a wake", false, false, true},
    };
    for (const late_case& c : cases) {
        SCOPED_TRACE(c.what);
        power().forget();
        test_clock_platform clocks;
        clocks.has_unbiased_time = c.unbiased_time;
        const scoped_platform in_use(clocks, install_clock_platform);
        write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
        const std::int32_t period = arm_minutes("0.02");  // 1200 ms
        ASSERT_EQ(period, 1200);
        // The thread stands still across the firing.
        Sleep(asleep_ms);
        if (c.asleep) clocks.slept_ms += asleep_ms;
        const ULONGLONG runs_again = GetTickCount64();
        ASSERT_TRUE(wait_for_requests(1, 4 * period));
        const ULONGLONG after = power().requests[0].at - runs_again;
        if (c.wake) {
            EXPECT_GE(after, static_cast<ULONGLONG>(period) * 9 / 10) << "the overdue firing acted at the wake";
            EXPECT_LE(after, static_cast<ULONGLONG>(period) * 2);
        } else {
            EXPECT_LE(after, 500u) << "the late firing did not act at once";
        }
        // From then on, one period after each firing again.
        ASSERT_TRUE(wait_for_requests(2, 3 * period));
        const ULONGLONG gap = power().requests[1].at - power().requests[0].at;
        EXPECT_GE(gap, static_cast<ULONGLONG>(period) * 8 / 10);
        EXPECT_LE(gap, static_cast<ULONGLONG>(period) * 2);
    }
}

TEST_F(WakeCountdown, ASleepRequestThatComesBackStartsTheCountAtItsReturnWhateverItsLength) {
    for (const DWORD lasts : {asleep_ms, 1500ul}) {
        SCOPED_TRACE(lasts);
        power().forget();
        write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
        power().next_sleep_lasts_ms = lasts;
        const std::int32_t period = arm_minutes("0.02");
        ASSERT_TRUE(wait_for_requests(1, 3 * period + lasts));
        // requests[0].at is the wake: the request returned then.
        ASSERT_TRUE(wait_for_requests(2, 3 * period));
        EXPECT_GE(power().requests[1].at - power().requests[0].at, static_cast<ULONGLONG>(period) * 9 / 10)
            << "put to sleep again at once after the wake";
        ASSERT_TRUE(wait_for_requests(3, 3 * period));
        EXPECT_LE(power().requests[2].at - power().requests[1].at, static_cast<ULONGLONG>(period) * 2)
            << "the repeat of the sleep stopped";
    }
}

TEST_F(WakeCountdown, ASleepThatWindowsRefusesTurnsTheDisplayOffAndTheCountGoesOn) {
    power().sleep_answer = 0;
    const std::int32_t period = arm_minutes("0.02");
    ASSERT_TRUE(wait_for_requests(2, 3 * period));
    const std::string display_off = "turn_display_off(" + hex(reinterpret_cast<std::uintptr_t>(main_window()), 1) + ")";
    EXPECT_EQ(power().requests[0].call, forced_sleep) << "the sleep request first";
    EXPECT_EQ(power().requests[1].call, display_off);
    EXPECT_LE(power().requests[1].at - power().requests[0].at, 100u);
    // The next firing comes one period after the first, and is refused and followed up again.
    ASSERT_TRUE(wait_for_requests(4, 3 * period));
    EXPECT_EQ(power().requests[2].call, forced_sleep);
    EXPECT_EQ(power().requests[3].call, display_off);
    const ULONGLONG gap = power().requests[2].at - power().requests[0].at;
    EXPECT_GE(gap, static_cast<ULONGLONG>(period) * 8 / 10);
    EXPECT_LE(gap, static_cast<ULONGLONG>(period) * 2);
}

TEST_F(WakeCountdown, AWakeKeepsAPostponedFiringThatComesLaterThanOnePeriodOn) {
    struct postponed_case {
        const char* what;
        std::int32_t postponement_ms;  // of the first interval, 3 s long without it
        ULONGLONG firing_after_ms;     // after the press; the wake comes at 1 s
    };
    const postponed_case cases[] = {
        {"postponed to 7 s: the shown firing stays", 4000, 7000},
        {"postponed to 3.5 s: one period after the wake is later", 500, 4000},
    };
    for (const postponed_case& c : cases) {
        SCOPED_TRACE(c.what);
        power().forget();
        write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
        const std::int32_t period = arm_minutes("0.05");  // 3000 ms
        write_property(ids::窗口, ids::时钟1, property::postponement, -1, c.postponement_ms);
        ASSERT_TRUE(pump_until([&] { return since_armed() >= 1000; }, 3000));
        broadcast(PBT_APMSUSPEND);
        broadcast(PBT_APMRESUMEAUTOMATIC);
        EXPECT_LT(timer_value(property::elapsed), 100) << "the wake did not restart the count";
        ASSERT_TRUE(wait_for_requests(1, 10000));
        const ULONGLONG fired = power().requests[0].at - armed_at_;
        EXPECT_GE(fired, c.firing_after_ms - 300);
        EXPECT_LE(fired, c.firing_after_ms + 700);
        EXPECT_EQ(timer_value(property::postponement), 0) << "the interval after it is the period again";
        EXPECT_EQ(countdown_period(), period);
    }
}

}  // namespace
