// The clock display on the program's own window: 编辑框1 is empty until the clock timer first
// fires, then shows the present local time, and keeps doing so while a message box is open and
// while the window is minimised.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/scheduler/main_window_session.h"
#include "ui/main_window_ids.h"

namespace {

using ClockDisplay = main_window_session;

// What the box showed, sampled over a few seconds.
struct observation {
    std::set<std::string> distinct;
    std::vector<std::string> not_recent;  // texts that were not the present time
};

// Samples the box every 100 ms for `ms`; `wait` lets the time pass (pumping, or sleeping while
// another loop dispatches).
observation watch_clock(HWND box, DWORD ms, const std::function<void(DWORD)>& wait) {
    observation seen;
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        wait(100);
        const std::string shown = window_text(box);
        seen.distinct.insert(shown);
        // One refresh period, the timer's delay and the sampling itself.
        if (!is_recent_time_text(shown, 2)) seen.not_recent.push_back(shown);
    }
    return seen;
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
    EXPECT_TRUE(is_recent_time_text(window_text(box), 1)) << "shows " << window_text(box);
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
             const auto boxes = press_确定([&](const message_box_view&) {
                 seen = watch_clock(box, 2600, [](DWORD ms) { Sleep(ms); });
             });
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
        EXPECT_TRUE(seen.not_recent.empty()) << seen.not_recent.size() << " samples were not the present time, the first "
                                             << (seen.not_recent.empty() ? "" : seen.not_recent.front());
    }
}

}  // namespace
