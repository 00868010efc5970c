// A wake of the computer on the program's own window: the next firing comes one full period after
// the wake (or at the firing shown before the sleep, where a postponement made that later) and
// nothing is done at the wake itself, whether the wake is announced by the system's broadcasts
// (the first resume of each wake counts), shows only as a tick of the clock or a firing that the
// computer slept through, or is the return of a sleep request during which the computer slept. A
// firing that a stall of the program made late acts at once, and a sleep that Windows refuses, or
// that returns without a sleep, turns the display off while the count goes on. The keep-awake
// request goes before each sleep request and comes back with the wake. The power and keep-awake
// calls are recorded; a sleep request can be made to last, with the tick count running on; the
// clocks can make a stall look like a sleep.
#include <gtest/gtest.h>

#include <optional>

#include "scheduler/outside_update.h"
#include "tests/scheduler/main_window_session.h"
#include "tests/support/hex.h"
#include "tests/support/message_sequence.h"
#include "tests/support/test_clock_platform.h"
#include "tests/support/window_text.h"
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
    // A case of its own: the countdown of the case before stopped, nothing recorded.
    static void start_case() {
        write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
        power().forget();
    }
};

// The clocks of one case, in use while it lives; without the unbiased time, as before Windows 7.
struct case_clocks {
    explicit case_clocks(bool unbiased_time) { clocks.has_unbiased_time = unbiased_time; }
    test_clock_platform clocks;
    const scoped_install<clock_platform*> in_use{&clocks, install_clock_platform};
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
        start_case();
        case_clocks clocks(c.unbiased_time);
        const std::int32_t period = arm_minutes("0.02");  // 1200 ms
        ASSERT_EQ(period, 1200);
        // The thread stands still across the firing.
        Sleep(asleep_ms);
        if (c.asleep) clocks.clocks.slept_ms += asleep_ms;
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

TEST_F(WakeCountdown, ASleepRequestRestartsTheCountOnlyWhenTheComputerSleptDuringIt) {
    struct request_case {
        const char* what;
        std::int32_t answer;
        DWORD lasts_ms;
        bool unbiased_time;  // false: as before Windows 7
        bool asleep;         // the unbiased time stood still while the request lasted
        bool restarts;       // else the display goes off and the count goes on
    };
    const request_case cases[] = {
        {"slept 7 s and came back", 1, asleep_ms, true, true, true},
        {"slept 2.5 s: however short the sleep", 1, 2500, true, true, true},
        {"came back at once without a sleep, as on Modern Standby and under Wine", 1, 0, true, false, false},
        {"came back after 1.5 s without a sleep", 1, 1500, true, false, false},
        {"refused", 0, 0, true, false, false},
        {"no unbiased time: a request that came back slept", 1, 1500, false, false, true},
        {"no unbiased time: refused", 0, 0, false, false, false},
    };
    const std::string display_off = "turn_display_off(" + hex(reinterpret_cast<std::uintptr_t>(main_window()), 1) + ")";
    for (const request_case& c : cases) {
        SCOPED_TRACE(c.what);
        start_case();
        case_clocks clocks(c.unbiased_time);
        power().sleep_answer = c.answer;
        power().next_sleep_lasts_ms = c.lasts_ms;
        if (c.asleep) power().sleeping_clocks = &clocks.clocks;
        const std::int32_t period = arm_minutes("0.05");  // 3000 ms
        ASSERT_TRUE(wait_for_requests(1, 2 * period + c.lasts_ms));
        // Right after the request, in the same firing.
        EXPECT_EQ(power().display_offs.size(), c.restarts ? 0u : 1u);
        ASSERT_TRUE(wait_for_requests(2, 2 * period));
        // requests[0].at is the return of the first request, lasts_ms after its firing.
        const ULONGLONG gap = power().requests[1].at - power().requests[0].at;
        if (c.restarts) {
            EXPECT_GE(gap, static_cast<ULONGLONG>(period) * 9 / 10) << "not counted from the return";
            EXPECT_LE(gap, static_cast<ULONGLONG>(period) + 500);
        } else {
            EXPECT_GE(gap + c.lasts_ms, static_cast<ULONGLONG>(period) * 8 / 10);
            EXPECT_LE(gap + c.lasts_ms, static_cast<ULONGLONG>(period) + 500) << "not one period after the firing";
            ASSERT_EQ(power().display_offs.size(), 2u) << "the display turned off once a firing";
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(power().display_offs[i].call, display_off);
                EXPECT_LE(power().display_offs[i].at - power().requests[i].at, 100u) << "not right after the request";
            }
        }
    }
}

// The keep-awake calls and the power calls in the order they were made, the keep-awake request's
// reason and number left out ("keep-awake create", "keep-awake end").
std::vector<std::string> awake_and_power_calls(const std::vector<std::string>& timeline) {
    std::vector<std::string> calls;
    for (const std::string& call : timeline)
        calls.push_back(call.substr(0, call.find('(', call.rfind("keep-awake ", 0) == 0 ? 11 : 0)));
    return calls;
}

TEST_F(WakeCountdown, TheKeepAwakeRequestGoesJustBeforeASleepAndComesBackWithTheWake) {
    const std::vector<expected_step> held = {"keep-awake state", "keep-awake create"};
    const std::vector<expected_step> let_go = {"keep-awake state", "keep-awake end"};
    struct order_case {
        const char* what;
        bool shut_down;
        bool asleep;  // the sleep request slept 2.5 s
        std::vector<expected_step> calls;
    };
    const order_case cases[] = {
        {"a sleep that did not happen: the display goes off, nothing is held until the wake",
         false,
         false,
         {held[0], held[1], let_go[0], let_go[1], "set_system_power_state", "turn_display_off"}},
        {"a sleep that happened: held again when the count starts after it",
         false,
         true,
         {held[0], held[1], let_go[0], let_go[1], "set_system_power_state", held[0], held[1]}},
        {"a shutdown keeps it", true, false, {held[0], held[1], "exit_windows"}},
    };
    for (const order_case& c : cases) {
        SCOPED_TRACE(c.what);
        case_clocks clocks(true);
        start_case();
        write_property(ids::窗口, ids::选择框1, property::checked, -1, c.shut_down);
        write_property(ids::窗口, ids::选择框2, property::checked, -1, !c.shut_down);
        update_outside_view();  // nothing armed: the request of the case before goes
        power().forget();
        awake().forget();
        if (c.asleep) {
            power().next_sleep_lasts_ms = 2500;
            power().sleeping_clocks = &clocks.clocks;
        }
        const std::int32_t period = arm_minutes("0.05");  // 3000 ms
        ASSERT_TRUE(wait_for_requests(1, 2 * period));
        // Two ticks, before the next firing: nothing is taken again while the computer may sleep.
        pump_for(2200);
        EXPECT_TRUE(sequence_matches(awake_and_power_calls(power().timeline.entries()), c.calls));
        EXPECT_EQ(awake().system_required(), c.shut_down || c.asleep);
        if (c.shut_down || c.asleep) continue;
        // The wake that ends it, announced: the count runs on from it, and the system is held again.
        power().timeline.clear();
        broadcast(PBT_APMRESUMEAUTOMATIC);
        EXPECT_TRUE(sequence_matches(awake_and_power_calls(power().timeline.entries()), held));
        EXPECT_TRUE(awake().system_required());
    }
    write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
}

TEST_F(WakeCountdown, ATickThatTheComputerSleptThroughRestartsTheCountOnce) {
    struct tick_case {
        const char* what;
        bool unbiased_time;  // false: as before Windows 7
        bool asleep;         // the unbiased time stands still while the thread does
        bool announced;      // the system's broadcast comes after the tick
        bool restarts;
    };
    const tick_case cases[] = {
        {"asleep 3 s, the wake announced after the tick", true, true, true, true},
        {"asleep 3 s, the wake never announced", true, true, false, true},
        {"the thread held up 3 s: no wake", true, false, false, false},
        {"no unbiased time: a tick tells nothing", false, false, false, false},
    };
    for (const tick_case& c : cases) {
        SCOPED_TRACE(c.what);
        start_case();
        case_clocks clocks(c.unbiased_time);
        arm_minutes("0.2");  // 12 s: no firing comes
        pump_for(1200);
        if (c.announced) broadcast(PBT_APMSUSPEND);
        // The thread stands still across the clock's ticks.
        Sleep(3000);
        if (c.asleep) clocks.clocks.slept_ms += 3000;
        const HWND clock_box = control_window(ids::编辑框1);
        const std::string before = window_text(clock_box);
        ASSERT_TRUE(pump_until([&] { return window_text(clock_box) != before; }, 2000)) << "no tick";
        const std::int32_t after_tick = timer_value(property::elapsed);
        if (c.restarts) {
            EXPECT_LT(after_tick, 500) << "the count went on";
        } else {
            EXPECT_GE(after_tick, 4000) << "the count started again";
        }
        if (c.announced) {
            broadcast(PBT_APMRESUMEAUTOMATIC);
            EXPECT_GE(timer_value(property::elapsed), after_tick) << "the broadcast of the same wake restarted it";
        }
        EXPECT_TRUE(power().requests.empty());
    }
    write_property(ids::窗口, ids::时钟1, property::period, -1, 0);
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
        start_case();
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
