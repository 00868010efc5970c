// The clock display on the program's own window: 编辑框1 is empty until the clock timer first
// fires, then shows, at each tick, the local time that the tick read from the clock, and keeps
// doing so while a message box is open and while the window is minimised. The clock is the
// session's, which runs on from the time the test set; the expected text is this test's own
// formatting of the clock's last reading.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/scheduler/main_window_session.h"
#include "tests/support/window_text.h"
#include "ui/main_window_ids.h"

namespace {

using ClockDisplay = main_window_session;

// How the box must show a local time: "2015年3月8日14时27分36秒", the time part shortened when its
// trailing fields are 0, left out at midnight.
std::string clock_text(const date_time_fields& t) {
    char text[64];
    const int date = std::snprintf(text, sizeof text, "%d年%d月%d日", t.year, t.month, t.day);
    char* time = text + date;
    const std::size_t room = sizeof text - date;
    if (t.second) std::snprintf(time, room, "%d时%d分%d秒", t.hour, t.minute, t.second);
    else if (t.minute) std::snprintf(time, room, "%d时%d分", t.hour, t.minute);
    else if (t.hour) std::snprintf(time, room, "%d时", t.hour);
    return text;
}

// What the box shows, and the reading that the clock gave last, taken together: read again when a
// tick read the clock meanwhile. A tick reads the clock and writes the box in one go, so the box
// read from another thread never falls between the two.
struct sample {
    std::string shown;
    test_local_clock::taken clock;
    bool shows_the_last_reading() const { return shown == clock_text(clock.reading.time); }
};

sample read_clock(HWND box) {
    for (;;) {
        const test_local_clock::taken before = main_window_session::local_clock().last_taken();
        sample s{window_text(box), main_window_session::local_clock().last_taken()};
        if (s.clock.count == before.count) return s;
    }
}

// What the box showed, sampled over a few seconds.
struct observation {
    std::set<std::string> distinct;
    std::vector<sample> not_the_last_reading;
};

// Samples the box every 100 ms for `ms`; `wait` lets the time pass (pumping, or sleeping while
// another loop dispatches).
observation watch_clock(HWND box, DWORD ms, const std::function<void(DWORD)>& wait) {
    observation seen;
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        wait(100);
        const sample s = read_clock(box);
        seen.distinct.insert(s.shown);
        if (!s.shows_the_last_reading()) seen.not_the_last_reading.push_back(s);
    }
    return seen;
}

TEST_F(ClockDisplay, EmptyUntilTheFirstFiringThenTheClocksReading) {
    const HWND box = control_window(ids::编辑框1);
    EXPECT_EQ(window_text(box), "");
    // The clock timer was created during the load, so it cannot have fired 900 ms after its start.
    const ULONGLONG since_load = GetTickCount64() - load_started_;
    if (since_load < 900) pump_for(static_cast<DWORD>(900 - since_load));
    EXPECT_EQ(window_text(box), "") << "written before its first firing";
    ASSERT_TRUE(pump_until([&] { return !window_text(box).empty(); }, 3000)) << "never written";
    EXPECT_GE(GetTickCount64() - load_started_, 950u) << "the first firing came before its period";
    const sample first = read_clock(box);
    EXPECT_TRUE(first.shows_the_last_reading())
        << "shows " << first.shown << ", the clock read " << clock_text(first.clock.reading.time);
    EXPECT_EQ(first.clock.reading.time.minute, session_start_time.wMinute) << "not the clock the session set";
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
        EXPECT_TRUE(seen.not_the_last_reading.empty())
            << seen.not_the_last_reading.size() << " samples were not the clock's last reading, the first "
            << (seen.not_the_last_reading.empty()
                    ? ""
                    : seen.not_the_last_reading.front().shown + " after " +
                          clock_text(seen.not_the_last_reading.front().clock.reading.time));
    }
}

}  // namespace
