// "推迟10分钟": how long the current interval is postponed after one more postpone and after a
// wake, and what the warnings and the outside show of a postponed countdown.
#include "scheduler/postponement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scheduler/firing_moment.h"
#include "scheduler/outside_view.h"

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

TEST(Postponement, AWakeKeepsTheFiringThatWasShownWhenItIsLater) {
    // The moment at the wake, before the restart: the elapsed time includes the sleep. What comes
    // back is the postponement of the interval that the restart starts.
    struct wake_case {
        const char* what;
        countdown_moment at_wake;
        std::uint32_t postponement;
    };
    const wake_case cases[] = {
        {"5 minutes postponed three times, lid closed for a minute at 10 minutes: the shown firing, 24 minutes on",
         moment(minutes(5), minutes(30), minutes(11), true, false), minutes(19)},
        {"postponed, but one period after the wake is later",
         moment(minutes(30), minutes(10), minutes(25), true, false), 0},
        {"exactly one period left", moment(minutes(5), minutes(10), minutes(10), true, false), 0},
        {"not postponed, woken half-way", moment(minutes(60), 0, minutes(30), false, true), 0},
        {"slept through the firing", moment(minutes(5), minutes(10), minutes(40), true, false), 0},
        {"kept whatever the boxes say", moment(minutes(5), minutes(20), minutes(2), false, false), minutes(18)},
        {"nothing armed", {}, 0},
    };
    for (const wake_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(postponement_after_wake(c.at_wake), c.postponement);
    }
}

// What the outside shows and the warning it gives at one update.
struct outside_update {
    desktop_view view;
    std::string warning;
};

// The outside as the window's updates decide it, update after update: the firing fixed at each,
// with a clock that runs on with the countdown.
class outside_updates {
public:
    // The clock reads `started` when the interval starts, and runs on with its elapsed time.
    explicit outside_updates(const date_time_fields& started) : started_(local_ms_of(started, 0)) {}

    outside_update update(const countdown_moment& now) {
        const local_ms clock = started_ + now.elapsed_ms;
        const local_ms firing = decide_firing_moment(last_ ? &*last_ : nullptr, now, clock);
        outside_update shown{decide_outside_view(now, fields_of(clock), fields_of(firing)),
                             decide_warning(last_ ? &last_->moment : nullptr, now, fields_of(firing))};
        last_ = fixed_firing{now, firing};
        return shown;
    }

private:
    local_ms started_;
    std::optional<fixed_firing> last_;
};

TEST(Postponement, TheOutsideShowsTheNewTimeAndWarnsBeforeIt) {
    // Armed at 22:45:30 for 30 minutes; 30 s left at 23:15:00, the one-minute warning given; then
    // postponed.
    outside_updates outside({2026, 12, 22, 22, 45, 30});
    const outside_update last_seconds = outside.update(moment(minutes(30), 0, minutes(29) + 30000, true, false));
    EXPECT_EQ(last_seconds.view.notification_tip, "将于 23时15分 关机");
    const outside_update postponed = outside.update(moment(minutes(30), minutes(10), minutes(29) + 30000, true, false));
    EXPECT_EQ(postponed.view.taskbar.total, minutes(40)) << "the bar's total grows by ten minutes";
    EXPECT_EQ(postponed.view.taskbar.completed, minutes(29) + 30000);
    EXPECT_EQ(postponed.view.notification_tip, "将于 23时25分 关机");
    EXPECT_EQ(postponed.view.awake_reason, "Quorvel定时关机工具：将于 23时25分 关机");
    EXPECT_EQ(postponed.warning, "") << "a postpone warns of nothing";
    EXPECT_EQ(static_cast<int>(postponed.view.taskbar.state), static_cast<int>(countdown_state::counting))
        << "no longer the last minute";
    // The warnings come again before the new time, and name it.
    EXPECT_EQ(outside.update(moment(minutes(30), minutes(10), minutes(35) - 1000, true, false)).warning, "");
    EXPECT_EQ(outside.update(moment(minutes(30), minutes(10), minutes(35), true, false)).warning,
              "5分钟后关机（23时25分）");
    EXPECT_EQ(outside.update(moment(minutes(30), minutes(10), minutes(39) - 1000, true, false)).warning, "");
    const outside_update one_minute = outside.update(moment(minutes(30), minutes(10), minutes(39), true, false));
    EXPECT_EQ(one_minute.warning, "1分钟后关机（23时25分）");
    EXPECT_EQ(one_minute.view.notification_tip, "将于 23时25分 关机");
}

}  // namespace
