// The clock display on the program's own window: 编辑框1 is empty until the clock timer first
// fires, then shows the present local time, and keeps doing so while a message box is open and
// while the window is minimised. The expected time is this test's own: the system clock turned
// into local time by the C runtime from TZ, which ctest sets to a zone away from UTC.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "tests/scheduler/main_window_session.h"
#include "tests/support/window_text.h"
#include "ui/main_window_ids.h"

namespace {

using ClockDisplay = main_window_session;

// Milliseconds since 1 January 1970 (UTC) on the system clock.
long long unix_milliseconds() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG since_1601 = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<long long>((since_1601 - 116444736000000000ULL) / 10000);
}

// How the box must show a local time: "2015年3月8日14时27分36秒", the time part shortened when its
// trailing fields are 0, left out at midnight.
std::string clock_text(const std::tm& t) {
    char text[64];
    const int date = std::snprintf(text, sizeof text, "%d年%d月%d日", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    char* time = text + date;
    const std::size_t room = sizeof text - date;
    if (t.tm_sec) std::snprintf(time, room, "%d时%d分%d秒", t.tm_hour, t.tm_min, t.tm_sec);
    else if (t.tm_min) std::snprintf(time, room, "%d时%d分", t.tm_hour, t.tm_min);
    else if (t.tm_hour) std::snprintf(time, room, "%d时", t.tm_hour);
    return text;
}

std::string local_clock_text(long long unix_seconds) {
    const std::time_t at = static_cast<std::time_t>(unix_seconds);
    return clock_text(*std::localtime(&at));
}

// A text read from the box between two moments of the system clock, and whether it shows a
// second of that span. The box holds the second of the latest firing, which may lie up to
// `refresh_ms` before the read began.
struct reading {
    std::string shown;
    long long from_ms, to_ms;

    bool is_present_time(long long refresh_ms) const {
        const long long first = (from_ms - refresh_ms) / 1000, last = to_ms / 1000;
        for (long long second = first; second <= last; ++second)
            if (shown == local_clock_text(second)) return true;
        return false;
    }
    std::string expected() const { return local_clock_text(to_ms / 1000); }
};

reading read_clock(HWND box) {
    reading r;
    r.from_ms = unix_milliseconds();
    r.shown = window_text(box);
    r.to_ms = unix_milliseconds();
    return r;
}

// Just after a firing the text can only be older by the dispatch; otherwise by one period (1000 ms)
// and the timer's lateness. Either way with room for a busy machine.
constexpr long long just_written_ms = 500, any_moment_ms = 1500;

// What the box showed, sampled over a few seconds.
struct observation {
    std::set<std::string> distinct;
    std::vector<reading> not_present;  // texts that were not the present time
};

// Samples the box every 100 ms for `ms`; `wait` lets the time pass (pumping, or sleeping while
// another loop dispatches).
observation watch_clock(HWND box, DWORD ms, const std::function<void(DWORD)>& wait) {
    observation seen;
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        wait(100);
        const reading r = read_clock(box);
        seen.distinct.insert(r.shown);
        if (!r.is_present_time(any_moment_ms)) seen.not_present.push_back(r);
    }
    return seen;
}

// Without a zone away from UTC the checks below could not tell local time from UTC.
TEST(ClockDisplayZone, TestsRunInAZoneAwayFromUtc) {
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);
    const std::tm utc = *std::gmtime(&now);
    EXPECT_TRUE(local.tm_hour != utc.tm_hour || local.tm_min != utc.tm_min)
        << "local time equals UTC; run with TZ set to another zone (ctest sets it)";
}

TEST_F(ClockDisplay, EmptyUntilTheFirstFiringThenThePresentTime) {
    const HWND box = control_window(ids::编辑框1);
    EXPECT_EQ(window_text(box), "");
    // The clock timer was created during the load, so it cannot have fired 900 ms after its start.
    const ULONGLONG since_load = GetTickCount64() - load_started_;
    if (since_load < 900) pump_for(static_cast<DWORD>(900 - since_load));
    EXPECT_EQ(window_text(box), "") << "written before its first firing";
    ASSERT_TRUE(pump_until([&] { return !window_text(box).empty(); }, 3000)) << "never written";
    EXPECT_GE(GetTickCount64() - load_started_, 950u) << "the first firing came before its period";
    const reading first = read_clock(box);
    EXPECT_TRUE(first.is_present_time(just_written_ms))
        << "shows " << first.shown << ", the local time is " << first.expected();
}

TEST_F(ClockDisplay, KeepsAdvancing) {
    const HWND box = control_window(ids::编辑框1);
    ASSERT_TRUE(pump_until([&] { return !window_text(box).empty(); }, 3000));
    struct situation {
        const char* what;
        std::function<observation()> watch;
    };
    const situation situations[] = {
        {"while a message box is open",
         [&] {
             observation seen;
             // Nothing chosen: 确定 shows its first message; watch from the second thread.
             const auto boxes = press_确定(
                 [&](const message_box_view&) { seen = watch_clock(box, 2600, [](DWORD ms) { Sleep(ms); }); });
             EXPECT_EQ(boxes.size(), 1u);
             return seen;
         }},
        {"while the window is minimised",
         [&] {
             ShowWindow(main_window(), SW_MINIMIZE);
             EXPECT_TRUE(IsIconic(main_window()));
             return watch_clock(box, 2600, [&](DWORD ms) { pump_for(ms); });
         }},
    };
    for (const auto& s : situations) {
        SCOPED_TRACE(s.what);
        const observation seen = s.watch();
        EXPECT_GE(seen.distinct.size(), 2u) << "the shown time did not advance";
        EXPECT_TRUE(seen.not_present.empty())
            << seen.not_present.size() << " samples were not the present time, the first "
            << (seen.not_present.empty()
                    ? ""
                    : seen.not_present.front().shown + " at " + seen.not_present.front().expected());
    }
}

}  // namespace
