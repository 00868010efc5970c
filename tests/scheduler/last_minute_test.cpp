// The text of the last-minute window: when there is one, and what it says each second, over
// moments of the countdown as the clock's ticks and the handlers produce them.
#include "scheduler/last_minute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheduler/firing_moment.h"

namespace {

constexpr date_time_fields evening{2026, 12, 22, 23, 15, 0};

constexpr std::uint32_t seconds(double n) { return static_cast<std::uint32_t>(n * 1000); }
constexpr std::uint32_t minutes(std::uint32_t n) { return n * 60000; }

// The second of the firing `moment` names when the clock reads `clock`.
date_time_fields firing_at(const date_time_fields& clock, const countdown_moment& moment) {
    return fields_of(local_ms_of(clock, 0) + remaining_ms(moment));
}

// Armed for `period` with `left` to go, and a postponement of the current interval.
countdown_moment left_of(std::uint32_t period, std::uint32_t left, std::uint32_t postponement = 0) {
    return {static_cast<std::int32_t>(period), period + postponement, period + postponement - left, true, false};
}

TEST(LastMinute, ShownOnlyInTheLastMinuteBeforeAFiringThatActs) {
    struct moment_case {
        const char* what;
        countdown_moment moment;
        armed_action action;
        date_time_fields clock;
        const char* text;
    };
    const moment_case cases[] = {
        {"nothing armed", {}, armed_action::none, evening, ""},
        {"30 minutes left", left_of(minutes(30), minutes(30)), armed_action::shut_down, evening, ""},
        {"a minute and a millisecond left", left_of(minutes(30), 60001), armed_action::shut_down, evening, ""},
        {"a minute left", left_of(minutes(30), seconds(60)), armed_action::shut_down, evening,
         "60秒后关机（23时16分）"},
        {"59.2 s left still counts 60", left_of(minutes(30), seconds(59.2)), armed_action::shut_down, evening,
         "60秒后关机（23时15分）"},
        {"58 s left", left_of(minutes(30), seconds(58)), armed_action::shut_down, evening, "58秒后关机（23时15分）"},
        {"sleep", left_of(minutes(30), seconds(58)), armed_action::sleep, evening, "58秒后睡眠（23时15分）"},
        {"half a second left", left_of(minutes(30), 500), armed_action::shut_down, evening, "1秒后关机（23时15分）"},
        {"at the firing", left_of(minutes(30), 0), armed_action::shut_down, evening, ""},
        {"the firing is late",
         {static_cast<std::int32_t>(minutes(30)), minutes(30), minutes(30) + 800, true, false},
         armed_action::shut_down,
         evening,
         ""},
        {"neither box ticked: nothing will happen", left_of(minutes(30), seconds(30)), armed_action::none, evening, ""},
        {"a one-minute delay just armed: all of it is the last minute", left_of(minutes(1), minutes(1)),
         armed_action::shut_down, evening, "60秒后关机（23时16分）"},
        {"postponed out of the last minute", left_of(minutes(5), seconds(630), minutes(10)), armed_action::shut_down,
         evening, ""},
        {"the last minute of a postponed interval", left_of(minutes(5), seconds(30), minutes(10)),
         armed_action::shut_down, evening, "30秒后关机（23时15分）"},
        {"the firing after midnight",
         left_of(minutes(30), seconds(45)),
         armed_action::sleep,
         {2026, 12, 22, 23, 59, 30},
         "45秒后睡眠（0时0分）"},
    };
    for (const moment_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decide_last_minute(c.moment, c.action, firing_at(c.clock, c.moment)), c.text);
    }
}

// A tick every second, at a phase of 0.3 s to the firing: each count from 60 down to 1 once, in
// order, then nothing at and after the firing (the next interval starts).
TEST(LastMinute, CountsEverySecondDownToTheFiring) {
    std::vector<std::string> texts;
    for (int tick = 0; tick < 66; ++tick) {
        const std::int64_t left = seconds(62.3) - tick * 1000;
        const countdown_moment moment = left > 0 ? left_of(minutes(30), static_cast<std::uint32_t>(left))
                                                 : left_of(minutes(30), minutes(30) + static_cast<std::uint32_t>(left));
        const std::string text = decide_last_minute(moment, armed_action::shut_down, firing_at(evening, moment));
        if (!text.empty()) texts.push_back(text);
        if (left <= 0) {
            EXPECT_EQ(text, "") << "after the firing, tick " << tick;
        }
    }
    ASSERT_EQ(texts.size(), 60u);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].substr(0, texts[i].find("秒")), std::to_string(60 - i));
}

}  // namespace
