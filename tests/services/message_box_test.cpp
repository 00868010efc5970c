#include "services/message_box.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/message_box_watch.h"
#include "tests/support/wine_or_windows.h"

namespace {

using dismissal = std::function<void(HWND box)>;

dismissal button(int id) {
    return [id](HWND box) { press_button(box, id); };
}
dismissal key(WORD virtual_key) {
    return [virtual_key](HWND box) { press_key(box, virtual_key); };
}
const dismissal close_box = press_close_box;

struct box_outcome {
    std::int32_t answer = -1;
    std::optional<message_box_view> seen;
    bool dismissed = false;  // the dismissal itself closed the box
};

// Shows the box on this thread; a second thread reads it once it is up and dismisses it.
box_outcome show_and_dismiss(const char* text, std::uint32_t style, const char* caption, const dismissal& dismiss) {
    box_outcome outcome;
    const DWORD thread = GetCurrentThreadId();
    side_thread watcher([&] {
        outcome.seen = wait_for_message_box(thread);
        if (!outcome.seen) return;
        dismiss(outcome.seen->window);
        outcome.dismissed = wait_until_closed(outcome.seen->window, 5000);
        // Free this thread even when the dismissal did not work; the test then fails on `dismissed`.
        if (!outcome.dismissed && !outcome.seen->buttons.empty())
            press_button(outcome.seen->window, outcome.seen->buttons.front());
    });
    outcome.answer = message_box(text, style, caption);
    watcher.join();
    return outcome;
}

struct appearance_case {
    const char* name;
    const char* text;
    std::uint32_t style;
    const char* caption;
    std::string expected_caption, expected_text;
    std::vector<int> expected_buttons;
    bool expected_icon;
};

TEST(ShownMessageBox, ShowsTheTextTheCaptionAndTheButtonsOfTheStyle) {
    const appearance_case cases[] = {
        {"scheduler's message, no caption",
         "您要选择关机或睡眠的时间哦！",
         0,
         nullptr,
         "信息：",
         "您要选择关机或睡眠的时间哦！",
         {IDOK},
         false},
        {"a caller's caption replaces the default",
         "您要选择是关机还是睡眠！",
         0,
         "提示",
         "提示",
         "您要选择是关机还是睡眠！",
         {IDOK},
         false},
        {"null text shows an empty message", nullptr, 0, nullptr, "信息：", "", {IDOK}, false},
        {"an icon style shows its icon",
         "i",
         MB_ICONINFORMATION | MB_OKCANCEL,
         nullptr,
         "信息：",
         "i",
         {IDOK, IDCANCEL},
         true},
    };
    for (const appearance_case& c : cases) {
        SCOPED_TRACE(c.name);
        const box_outcome outcome = show_and_dismiss(c.text, c.style, c.caption, button(IDOK));
        ASSERT_TRUE(outcome.seen) << "no message box appeared";
        EXPECT_EQ(outcome.seen->caption, c.expected_caption);
        EXPECT_EQ(outcome.seen->text, c.expected_text);
        EXPECT_EQ(outcome.seen->buttons, c.expected_buttons);
        EXPECT_EQ(outcome.seen->shows_icon, c.expected_icon);
        EXPECT_TRUE(outcome.dismissed);
        EXPECT_EQ(outcome.answer, 0);
    }
}

struct answer_case {
    const char* name;
    std::uint32_t style;
    dismissal dismiss;
    std::vector<int> expected_buttons;
    std::int32_t expected_answer;
};

TEST(ShownMessageBox, AnswersWithTheNumberOfTheButtonThatClosedIt) {
    // Esc and the close box cancel a box; with only an OK button Windows answers IDOK for that,
    // Wine answers IDCANCEL.
    const std::int32_t cancelled_ok_only = wine_or_windows(1, 0);
    const answer_case cases[] = {
        {"OK: Enter", MB_OK, key(VK_RETURN), {IDOK}, 0},
        {"OK: Space", MB_OK, key(VK_SPACE), {IDOK}, 0},
        {"OK: the button", MB_OK, button(IDOK), {IDOK}, 0},
        {"OK: the close box", MB_OK, close_box, {IDOK}, cancelled_ok_only},
        {"OK: Esc", MB_OK, key(VK_ESCAPE), {IDOK}, cancelled_ok_only},
        {"OK/Cancel: the close box", MB_OKCANCEL, close_box, {IDOK, IDCANCEL}, 1},
        {"OK/Cancel: OK", MB_OKCANCEL, button(IDOK), {IDOK, IDCANCEL}, 0},
        {"OK/Cancel: Cancel", MB_OKCANCEL, button(IDCANCEL), {IDOK, IDCANCEL}, 1},
        {"OK/Cancel: Esc", MB_OKCANCEL, key(VK_ESCAPE), {IDOK, IDCANCEL}, 1},
        {"Abort/Retry/Ignore: Abort", MB_ABORTRETRYIGNORE, button(IDABORT), {IDABORT, IDRETRY, IDIGNORE}, 2},
        {"Abort/Retry/Ignore: Retry", MB_ABORTRETRYIGNORE, button(IDRETRY), {IDABORT, IDRETRY, IDIGNORE}, 3},
        {"Abort/Retry/Ignore: Ignore", MB_ABORTRETRYIGNORE, button(IDIGNORE), {IDABORT, IDRETRY, IDIGNORE}, 4},
        {"Yes/No/Cancel: Cancel", MB_YESNOCANCEL, button(IDCANCEL), {IDCANCEL, IDYES, IDNO}, 1},
        {"Yes/No: Yes", MB_YESNO, button(IDYES), {IDYES, IDNO}, 5},
        {"Yes/No: No", MB_YESNO, button(IDNO), {IDYES, IDNO}, 6},
        {"Yes/No: Enter takes the default Yes", MB_YESNO, key(VK_RETURN), {IDYES, IDNO}, 5},
        {"Yes/No, second default: Enter takes No", MB_YESNO | MB_DEFBUTTON2, key(VK_RETURN), {IDYES, IDNO}, 6},
        {"Cancel/Try/Continue: Try Again is no classic button",
         MB_CANCELTRYCONTINUE,
         button(IDTRYAGAIN),
         {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
         0},
        {"Cancel/Try/Continue: Continue is no classic button",
         MB_CANCELTRYCONTINUE,
         button(IDCONTINUE),
         {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
         0},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.name);
        const box_outcome outcome = show_and_dismiss("?", c.style, nullptr, c.dismiss);
        ASSERT_TRUE(outcome.seen) << "no message box appeared";
        EXPECT_EQ(outcome.seen->buttons, c.expected_buttons);
        EXPECT_TRUE(outcome.dismissed) << "the dismissal did not close the box";
        EXPECT_EQ(outcome.answer, c.expected_answer);
    }
}

// A top-level window of the test thread with a timer, like the main window and its clock.
class ticking_window {
public:
    ticking_window() {
        window_ = CreateWindowExA(0, "STATIC", "ticking", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        ticks = 0;
        SetTimer(window_, 1, 20, count_tick);
    }
    ~ticking_window() { DestroyWindow(window_); }
    HWND window() const { return window_; }
    static inline std::atomic<int> ticks{0};

private:
    static void CALLBACK count_tick(HWND, UINT, UINT_PTR, DWORD) { ++ticks; }
    HWND window_;
};

// Waits until the timer has fired `count` more times; false when it stops.
bool ticks_keep_coming(int count) {
    const int target = ticking_window::ticks + count;
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (ticking_window::ticks < target) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(10);
    }
    return true;
}

struct modality_case {
    const char* name;
    std::uint32_t style;
    bool window_disabled_while_open;
};

TEST(ShownMessageBox, IsTaskModalUnlessSystemModalAndKeepsTheThreadsTimersRunning) {
    const modality_case cases[] = {
        {"style 0 becomes task-modal", 0, true},
        {"an icon style becomes task-modal", MB_ICONWARNING, true},
        {"system-modal is passed without the task-modal bit", MB_SYSTEMMODAL, false},
    };
    for (const modality_case& c : cases) {
        SCOPED_TRACE(c.name);
        ticking_window other;
        ASSERT_TRUE(other.window());
        const DWORD thread = GetCurrentThreadId();
        std::optional<message_box_view> seen;
        bool enabled_while_open = true, timer_kept_firing = false, closed = false;
        side_thread watcher([&] {
            seen = wait_for_message_box(thread);
            if (!seen) return;
            timer_kept_firing = ticks_keep_coming(5);
            enabled_while_open = IsWindowEnabled(other.window());
            press_button(seen->window, IDOK);
            closed = wait_until_closed(seen->window);
        });
        EXPECT_EQ(message_box("模态", c.style), 0);
        watcher.join();
        ASSERT_TRUE(seen) << "no message box appeared";
        EXPECT_TRUE(closed);
        EXPECT_TRUE(timer_kept_firing) << "the thread's timer stopped while the box was open";
        EXPECT_EQ(enabled_while_open, !c.window_disabled_while_open) << "the thread's top-level window";
        EXPECT_TRUE(IsWindowEnabled(other.window())) << "the window stayed disabled after the box closed";
    }
}

TEST(ShownMessageBox, TwoCallsInARowShowTwoBoxesOneAfterTheOther) {
    const DWORD thread = GetCurrentThreadId();
    std::atomic<bool> first_returned{false};
    struct sighting {
        std::string text;
        bool first_call_had_returned;
    };
    std::vector<sighting> sightings;
    side_thread watcher([&] {
        for (int box = 0; box < 2; ++box) {
            const std::optional<message_box_view> seen = wait_for_message_box(thread);
            if (!seen) return;
            sightings.push_back({seen->text, first_returned});
            press_button(seen->window, IDOK);
            if (!wait_until_closed(seen->window)) return;
        }
    });
    EXPECT_EQ(message_box("第一个"), 0);
    first_returned = true;
    EXPECT_EQ(message_box("第二个"), 0);
    watcher.join();
    ASSERT_EQ(sightings.size(), 2u);
    EXPECT_EQ(sightings[0].text, "第一个");
    EXPECT_FALSE(sightings[0].first_call_had_returned) << "the first call returned while its box was open";
    EXPECT_EQ(sightings[1].text, "第二个");
    EXPECT_TRUE(sightings[1].first_call_had_returned) << "the second box came before the first call returned";
}

}  // namespace
