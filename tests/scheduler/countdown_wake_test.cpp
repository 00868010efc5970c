// A wake of the computer on the program's own window: the next firing comes one full period after
// the wake and nothing is done at the wake itself, whether the wake is announced by the system's
// broadcast, shows only as a firing that comes far too late, or is the return of a sleep request
// that the program made itself. The power requests are recorded; a sleep request can be made to
// last, with the tick count running on, as a real sleep does.
#include <gtest/gtest.h>

#include "tests/scheduler/main_window_session.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

namespace {

// Longer than a firing may come late, or a request may take, before the program takes it for a
// wake.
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
};

TEST_F(WakeCountdown, TheWakeBroadcastStartsTheCountAgain) {
    for (const WPARAM event : {PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND}) {
        SCOPED_TRACE(event);
        power().forget();
        write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
        const std::int32_t period = arm_minutes("0.05");  // 3000 ms
        ASSERT_EQ(period, 3000);
        pump_for(1500);
        const ULONGLONG woke_at = GetTickCount64();
        SendMessageA(main_window(), WM_POWERBROADCAST, event, 0);
        EXPECT_TRUE(power().requests.empty()) << "the wake itself asked for sleep";
        EXPECT_LT(read_property(ids::窗口, ids::时钟1, property::elapsed).number, 500) << "the count went on";
        ASSERT_TRUE(wait_for_requests(1, 2 * period));
        EXPECT_GE(power().requests[0].at - woke_at, static_cast<ULONGLONG>(period) * 9 / 10)
            << "the firing came one period after the press, not after the wake";
        EXPECT_EQ(power().requests[0].call, forced_sleep);
        EXPECT_EQ(countdown_period(), period) << "the same delay";
    }
}

TEST_F(WakeCountdown, OtherBroadcastsAndNoCountdownLeaveItAlone) {
    SendMessageA(main_window(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    EXPECT_EQ(countdown_period(), 0) << "a wake armed the countdown";
    const std::int32_t period = arm_minutes("0.05");
    pump_for(1500);
    SendMessageA(main_window(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    SendMessageA(main_window(), WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0);
    EXPECT_GE(read_property(ids::窗口, ids::时钟1, property::elapsed).number, 1000);
    ASSERT_TRUE(wait_for_requests(1, 2 * period));
    EXPECT_LT(power().requests[0].at - armed_at_, static_cast<ULONGLONG>(period) + 500);
}

TEST_F(WakeCountdown, AFiringFarLaterThanItsPeriodIsAWakeNotAnOrderToAct) {
    const std::int32_t period = arm_minutes("0.02");  // 1200 ms
    ASSERT_EQ(period, 1200);
    // The thread stands still as through a sleep: the firing is long overdue when it comes.
    Sleep(asleep_ms);
    const ULONGLONG woke_at = GetTickCount64();
    ASSERT_TRUE(wait_for_requests(1, 4 * period));
    EXPECT_GE(power().requests[0].at - woke_at, static_cast<ULONGLONG>(period) * 9 / 10)
        << "the overdue firing acted at the wake";
    // From then on, one period after each firing again.
    ASSERT_TRUE(wait_for_requests(2, 3 * period));
    const ULONGLONG gap = power().requests[1].at - power().requests[0].at;
    EXPECT_GE(gap, static_cast<ULONGLONG>(period) * 8 / 10);
    EXPECT_LE(gap, static_cast<ULONGLONG>(period) * 2);
}

TEST_F(WakeCountdown, ASleepRequestThatReturnsAtTheWakeStartsTheCountThere) {
    power().next_sleep_lasts_ms = asleep_ms;
    const std::int32_t period = arm_minutes("0.02");
    ASSERT_TRUE(wait_for_requests(1, 3 * period + asleep_ms));
    // requests[0].at is the wake: the request returned then.
    ASSERT_TRUE(wait_for_requests(2, 3 * period));
    EXPECT_GE(power().requests[1].at - power().requests[0].at, static_cast<ULONGLONG>(period) * 9 / 10)
        << "put to sleep again at once after the wake";
    ASSERT_TRUE(wait_for_requests(3, 3 * period));
    EXPECT_LE(power().requests[2].at - power().requests[1].at, static_cast<ULONGLONG>(period) * 2)
        << "the repeat of the sleep stopped";
}

}  // namespace
