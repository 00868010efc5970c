// The system's power broadcasts in the orders Windows sends them: which of them is a wake that
// restarts the countdown.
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

}  // namespace
