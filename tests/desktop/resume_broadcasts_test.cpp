// The system's power broadcasts in the orders Windows sends them, among the clock's ticks and the
// wakes the program notices itself: which of them is a wake that restarts the countdown.
#include "desktop/resume_broadcasts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t suspend = power_event::suspend, automatic = power_event::resume_automatic,
                        by_user = power_event::resume_suspend;
constexpr std::uint32_t power_status_change = 0xA, setting_change = 0x8013;  // PBT_APMPOWERSTATUSCHANGE, ...

TEST(ResumeBroadcasts, TheFirstResumeOfEachWakeRestartsTheCount) {
    struct sequence_case {
        const char* what;
        std::vector<std::uint32_t> events;
        std::vector<bool> wakes;  // the answer to each event
    };
    const sequence_case cases[] = {
        {"woken: automatic, then by the user at once or when the user comes, much later",
         {suspend, automatic, by_user},
         {false, true, false}},
        {"by the user first", {suspend, by_user, automatic}, {false, true, false}},
        {"no suspend announced: the first resume at all", {automatic, by_user}, {true, false}},
        {"no suspend announced, a resume only by the user", {by_user, automatic, automatic}, {true, false, false}},
        {"two sleeps, two wakes",
         {suspend, automatic, by_user, suspend, automatic, by_user},
         {false, true, false, false, true, false}},
        {"a suspend announced twice", {suspend, suspend, automatic}, {false, false, true}},
        {"a wake timer's wake, then a suspend and the user's wake", {automatic, suspend, by_user}, {true, false, true}},
        {"other broadcasts are no wakes and keep the sequence",
         {power_status_change, automatic, setting_change, by_user},
         {false, true, false, false}},
    };
    for (const sequence_case& c : cases) {
        SCOPED_TRACE(c.what);
        resume_broadcasts broadcasts;
        std::vector<bool> wakes;
        for (const std::uint32_t event : c.events) wakes.push_back(broadcasts.is_new_wake(event));
        EXPECT_EQ(wakes, c.wakes);
    }
}

// One sign of a wake, or of none.
enum class sign { suspend, automatic, by_user, tick, slept_tick, taken };

TEST(ResumeBroadcasts, AWakeThatTheProgramSawFirstIsTakenOnce) {
    struct sequence_case {
        const char* what;
        std::vector<sign> signs;
        std::vector<bool> wakes;  // the answer to each broadcast and tick; false for a taken wake
    };
    const sequence_case cases[] = {
        {"the tick that slept through the wake runs before the broadcasts",
         {sign::tick, sign::suspend, sign::slept_tick, sign::automatic, sign::tick, sign::by_user},
         {false, false, true, false, false, false}},
        {"the broadcast first: the tick that slept through the same wake is none",
         {sign::suspend, sign::automatic, sign::slept_tick, sign::by_user, sign::tick},
         {false, true, false, false, false}},
        {"a wake that Windows never announces, twice",
         {sign::slept_tick, sign::tick, sign::slept_tick},
         {true, false, true}},
        {"an overdue firing or a sleep request took it first",
         {sign::suspend, sign::taken, sign::slept_tick, sign::automatic, sign::tick},
         {false, false, false, false, false}},
        {"taken a tick ago: the next wake is new",
         {sign::taken, sign::tick, sign::slept_tick, sign::suspend, sign::automatic},
         {false, false, true, false, true}},
        {"a broadcast that is no new wake leaves the next tick's sleep new",
         {sign::automatic, sign::tick, sign::by_user, sign::slept_tick},
         {true, false, false, true}},
    };
    for (const sequence_case& c : cases) {
        SCOPED_TRACE(c.what);
        resume_broadcasts broadcasts;
        std::vector<bool> wakes;
        for (const sign s : c.signs) {
            switch (s) {
                case sign::suspend:
                    wakes.push_back(broadcasts.is_new_wake(suspend));
                    break;
                case sign::automatic:
                    wakes.push_back(broadcasts.is_new_wake(automatic));
                    break;
                case sign::by_user:
                    wakes.push_back(broadcasts.is_new_wake(by_user));
                    break;
                case sign::tick:
                    wakes.push_back(broadcasts.is_new_wake_at_tick(false));
                    break;
                case sign::slept_tick:
                    wakes.push_back(broadcasts.is_new_wake_at_tick(true));
                    break;
                case sign::taken:
                    broadcasts.take_wake();
                    wakes.push_back(false);
                    break;
            }
        }
        EXPECT_EQ(wakes, c.wakes);
    }
}

}  // namespace
