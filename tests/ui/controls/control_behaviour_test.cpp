// The property operations, the event path and the fatal faults, against a loaded window of the
// test's own whose handlers record what they see.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell.h"
#include "services/fatal_fault.h"
#include "services/heap.h"
#include "tests/support/control_records.h"
#include "tests/support/import_hook.h"
#include "tests/support/message_box_watch.h"
#include "tests/support/message_pump.h"
#include "tests/support/test_clock_platform.h"
#include "tests/ui/controls/control_test_window.h"
#include "ui/controls/control.h"
#include "ui/controls/control_base.h"
#include "ui/controls/events.h"
#include "ui/controls/properties.h"
#include "ui/loaded_window.h"
#include "ui/window_registry.h"

namespace {

using tpl::control_kind;

constexpr std::uint32_t window_id = 0x7E570002;
constexpr std::uint32_t no_such_window = 0x7E57FFFF, no_such_control = 0x7E57FFFE;
namespace id {
constexpr std::uint32_t edit = 0x7E570010, read_only_edit = 0x7E570011, tick = 0x7E570020, inner_tick = 0x7E570021,
                        list = 0x7E570030, inner_list = 0x7E570031, button = 0x7E570040, timer = 0x7E570050,
                        running_timer = 0x7E570051, label = 0x7E570060, group = 0x7E570070, picture = 0x7E570080;
}

// --- Handlers that record their calls ----------------------------------------------------------

constexpr std::array handler_names = {
    "edit_changed",        "read_only_changed",   "tick_clicked",   "inner_tick_clicked", "list_selected",
    "list_double_clicked", "inner_list_selected", "button_clicked", "timer_fired",        "running_timer_fired"};

struct call {
    std::string handler;
    ULONGLONG at;
    std::int32_t tick_seen;  // for the check boxes: `checked` as their handler reads it
};
std::vector<call> calls;

std::int32_t tick_seen_by(std::string_view handler) {
    if (handler == "tick_clicked") return read_property(window_id, id::tick, property::checked).number;
    if (handler == "inner_tick_clicked") return read_property(window_id, id::inner_tick, property::checked).number;
    return -1;
}

template <std::size_t N>
void recording_handler() {
    calls.push_back({handler_names[N], GetTickCount64(), tick_seen_by(handler_names[N])});
}

template <std::size_t... N>
constexpr std::array<handler_fn, sizeof...(N)> handler_table(std::index_sequence<N...>) {
    return {recording_handler<N>...};
}

handler_fn resolve_test_handler(std::string_view name) {
    static constexpr auto table = handler_table(std::make_index_sequence<handler_names.size()>());
    for (std::size_t i = 0; i < handler_names.size(); ++i)
        if (name == handler_names[i]) return table[i];
    return nullptr;
}

int count(std::string_view handler) {
    int n = 0;
    for (const call& c : calls) n += c.handler == handler;
    return n;
}

// --- The test window ---------------------------------------------------------------------------

tpl::control_record control_of(control_kind kind, std::uint32_t control_id, int left, int top, int width, int height,
                               const char* handler = nullptr, std::uint32_t parent = window_id) {
    tpl::control_record r = placed_control(kind, control_id, left, top, width, height);
    r.name = "control " + std::to_string(control_id & 0xFFF);
    r.parent_id = parent;
    if (handler) r.events.push_back({0, handler});
    return r;
}

tpl::window_record test_window() {
    tpl::window_record w;
    w.id = window_id;
    w.name = "test window";
    w.caption = "controls";
    w.width = 520;
    w.height = 400;
    const std::vector<std::string> items = {"0", "1", "2", ""};
    auto list = control_of(control_kind::list_box, id::list, 10, 150, 80, 90, "list_selected");
    list.items = items;
    list.events.push_back({1, "list_double_clicked"});
    auto inner_list =
        control_of(control_kind::list_box, id::inner_list, 120, 20, 80, 90, "inner_list_selected", id::group);
    inner_list.items = items;
    auto read_only = control_of(control_kind::edit_box, id::read_only_edit, 10, 40, 200, 24, "read_only_changed");
    read_only.input_mode = 1;
    auto tick = control_of(control_kind::check_box, id::tick, 10, 80, 80, 16, "tick_clicked");
    tick.checked = 1;
    auto running = control_of(control_kind::timer, id::running_timer, 0, 0, 8, 8, "running_timer_fired");
    running.period = 200;
    running.visible = false;
    auto stopped = control_of(control_kind::timer, id::timer, 0, 0, 8, 8, "timer_fired");
    stopped.visible = false;
    auto label = control_of(control_kind::label, id::label, 10, 110, 80, 20);
    label.text = "label";
    w.controls = {
        control_of(control_kind::edit_box, id::edit, 10, 10, 200, 24, "edit_changed"),
        read_only,
        tick,
        control_of(control_kind::check_box, id::inner_tick, 20, 20, 80, 16, "inner_tick_clicked", id::group),
        list,
        inner_list,
        control_of(control_kind::button, id::button, 10, 250, 80, 30, "button_clicked"),
        stopped,
        running,
        label,
        control_of(control_kind::pic_box, id::picture, 100, 250, 40, 30),
        control_of(control_kind::group_box, id::group, 250, 10, 240, 200),
    };
    return w;
}

HWND hwnd_of(std::uint32_t control_id) {
    window_object* window = find_loaded_window(window_id);
    control* found = window ? window->find_control(control_id) : nullptr;
    return found ? found->hwnd() : nullptr;
}

std::string read_text(std::uint32_t control_id) {
    char* text = read_property(window_id, control_id, property::text).text;
    std::string copy(text_view(text));
    text_release(text);
    return copy;
}

std::int32_t read_number(std::uint32_t control_id, property prop) {
    return read_property(window_id, control_id, prop).number;
}

class LoadedTestWindow : public testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        window_ = load_window(test_window(), resolve_test_handler);
        ASSERT_NE(window_, nullptr) << "the test window did not load";
    }
    void TearDown() override {
        if (window_) DestroyWindow(window_->hwnd());
        pump_for(20);
    }

    window_object* window_ = nullptr;
};

// --- text ------------------------------------------------------------------------------------------

TEST_F(LoadedTestWindow, WritingTextReplacesItAndRaisesTheChangeEventOncePerWrite) {
    EXPECT_EQ(read_property(window_id, id::edit, property::text).text, nullptr) << "empty at first";
    const struct {
        const char* written;
        std::string read;
    } writes[] = {{"abc", "abc"},
                  {"abc", "abc"},
                  {"2024-01-02 03:04:05", "2024-01-02 03:04:05"},
                  {"关机设置", "关机设置"},
                  {"", ""},
                  {nullptr, ""},
                  {nullptr, ""}};
    int expected_events = 0;
    for (const auto& w : writes) {
        SCOPED_TRACE(w.written ? w.written : "(no text)");
        write_property(window_id, id::edit, property::text, -1, w.written);
        ++expected_events;
        EXPECT_EQ(read_text(id::edit), w.read);
        EXPECT_EQ(count("edit_changed"), expected_events);
    }
    EXPECT_EQ(read_property(window_id, id::edit, property::text).text, nullptr)
        << "the empty text comes back as no text";
}

TEST_F(LoadedTestWindow, AReadOnlyBoxTakesWrittenTextToo) {
    write_property(window_id, id::read_only_edit, property::text, -1, "12:00:00");
    EXPECT_EQ(read_text(id::read_only_edit), "12:00:00");
    EXPECT_EQ(count("read_only_changed"), 1);
    EXPECT_EQ(count("edit_changed"), 0);
}

TEST_F(LoadedTestWindow, TypingIntoABoxRaisesTheChangeEvent) {
    SendMessageA(hwnd_of(id::edit), WM_CHAR, 'q', 0);
    EXPECT_EQ(read_text(id::edit), "q");
    EXPECT_EQ(count("edit_changed"), 1);
}

// --- checked ---------------------------------------------------------------------------------------

TEST_F(LoadedTestWindow, WritingCheckedTicksForNonZeroWithoutAClick) {
    write_property(window_id, id::tick, property::checked, -1, 0);
    const struct {
        std::int32_t written, read;
    } writes[] = {{0, 0}, {2, 1}, {1, 1}, {0, 0}, {-1, 1}, {0x7FFFFFFF, 1}, {0, 0}};
    for (const auto& w : writes) {
        SCOPED_TRACE("written " + std::to_string(w.written));
        write_property(window_id, id::tick, property::checked, -1, w.written);
        EXPECT_EQ(read_number(id::tick, property::checked), w.read);
        EXPECT_EQ(SendMessageA(hwnd_of(id::tick), BM_GETCHECK, 0, 0), w.read ? BST_CHECKED : BST_UNCHECKED);
    }
    EXPECT_TRUE(calls.empty()) << "writing raised " << calls.front().handler;
}

TEST_F(LoadedTestWindow, AClickedCheckBoxHasItsNewTickWhenItsHandlerRuns) {
    ASSERT_EQ(read_number(id::tick, property::checked), 1) << "ticked at first";
    for (std::int32_t seen : {0, 1, 0}) {
        SendMessageA(hwnd_of(id::tick), BM_CLICK, 0, 0);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().handler, "tick_clicked");
        EXPECT_EQ(calls.back().tick_seen, seen);
    }
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(LoadedTestWindow, ClicksReachHandlersThroughTheWindowAndThroughAGroupBox) {
    ASSERT_EQ(GetParent(hwnd_of(id::inner_tick)), hwnd_of(id::group));
    SendMessageA(hwnd_of(id::inner_tick), BM_CLICK, 0, 0);
    ASSERT_EQ(count("inner_tick_clicked"), 1);
    EXPECT_EQ(calls.back().tick_seen, 1);
    SendMessageA(hwnd_of(id::button), BM_CLICK, 0, 0);
    EXPECT_EQ(count("button_clicked"), 1);
    EXPECT_EQ(calls.size(), 2u);
}

// --- current_selection and item texts ----------------------------------------------------------

TEST_F(LoadedTestWindow, WritingTheSelectionClampsItAndRaisesNothing) {
    EXPECT_EQ(read_number(id::list, property::current_selection), -1) << "nothing selected at first";
    const struct {
        std::int32_t written, read;
    } writes[] = {{2, 2}, {99, 3}, {-7, -1}, {3, 3}, {-1, -1}, {0, 0}, {4, 3}, {-2, -1}};
    for (const auto& w : writes) {
        SCOPED_TRACE("written " + std::to_string(w.written));
        write_property(window_id, id::list, property::current_selection, -1, w.written);
        EXPECT_EQ(read_number(id::list, property::current_selection), w.read);
        EXPECT_EQ(SendMessageA(hwnd_of(id::list), LB_GETCURSEL, 0, 0), w.read);
    }
    EXPECT_TRUE(calls.empty()) << "writing raised " << calls.front().handler;
}

TEST_F(LoadedTestWindow, ItemTextsAreNewCopiesAndEmptyOutsideTheItems) {
    write_property(window_id, id::list, property::current_selection, -1, 1);
    const struct {
        std::int32_t index;
        const char* text;  // null: no text
    } items[] = {{0, "0"}, {2, "2"}, {3, nullptr}, {4, nullptr}, {-1, nullptr}, {1000, nullptr}, {1, "1"}};
    for (const auto& item : items) {
        SCOPED_TRACE("index " + std::to_string(item.index));
        char* text = list_item_text(window_id, id::list, item.index);
        if (item.text) {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, item.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
        text_release(text);
    }
    EXPECT_EQ(read_number(id::list, property::current_selection), 1) << "the selection stays";
}

POINT centre_of_item(HWND list, int index) {
    RECT item{};
    SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
}

TEST_F(LoadedTestWindow, TheUsersSelectionAndDoubleClicksRaiseTheListEvents) {
    const struct {
        std::uint32_t list;
        const char* selected;
        const char* double_clicked;  // null: unbound
    } lists[] = {{id::list, "list_selected", "list_double_clicked"}, {id::inner_list, "inner_list_selected", nullptr}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.selected);
        calls.clear();
        HWND list = hwnd_of(l.list);
        SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_EQ(count(l.selected), 1);
        EXPECT_EQ(read_number(l.list, property::current_selection), 0);
        const POINT at = centre_of_item(list, 1);
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(count(l.selected), 2);
        SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        if (l.double_clicked) {
            EXPECT_EQ(count(l.double_clicked), 1);
        }
        EXPECT_EQ(read_number(l.list, property::current_selection), 1);
    }
}

// --- period --------------------------------------------------------------------------------------

// Pumps messages until the handler has run `n` more times, at most `limit_ms`; the times of the
// calls it waited for.
std::vector<ULONGLONG> wait_for_calls(std::string_view handler, int n, DWORD limit_ms) {
    const int before = count(handler);
    pump_until([&] { return count(handler) >= before + n; }, limit_ms);
    std::vector<ULONGLONG> times;
    for (const call& c : calls)
        if (c.handler == handler) times.push_back(c.at);
    times.erase(times.begin(), times.begin() + std::min<std::size_t>(before, times.size()));
    return times;
}

TEST_F(LoadedTestWindow, ATimerFiresEveryPeriodUntilItIsStopped) {
    EXPECT_EQ(read_number(id::timer, property::period), 0);
    write_property(window_id, id::timer, property::period, -1, 100);
    EXPECT_EQ(read_number(id::timer, property::period), 100);
    pump_for(650);
    const int fired = count("timer_fired");
    EXPECT_GE(fired, 3);
    EXPECT_LE(fired, 7);
    for (std::int32_t stop : {0, -5}) {
        SCOPED_TRACE("stopped with " + std::to_string(stop));
        write_property(window_id, id::timer, property::period, -1, 100);
        write_property(window_id, id::timer, property::period, -1, stop);
        EXPECT_EQ(read_number(id::timer, property::period), 0);
        const int before = count("timer_fired");
        pump_for(350);
        EXPECT_EQ(count("timer_fired"), before) << "fired after it was stopped";
    }
}

TEST_F(LoadedTestWindow, WritingTheSamePeriodKeepsTheCountAndAnotherRestartsIt) {
    const struct {
        const char* what;
        std::int32_t second;
        ULONGLONG min_ms, max_ms;  // from the second write to the next firing
    } cases[] = {{"the same period: the count goes on", 400, 0, 300},
                 {"another period: the count restarts", 450, 380, 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_property(window_id, id::timer, property::period, -1, 0);
        write_property(window_id, id::timer, property::period, -1, 400);
        pump_for(250);
        ASSERT_EQ(count("timer_fired"), 0) << "fired before its period";
        const ULONGLONG second_write = GetTickCount64();
        write_property(window_id, id::timer, property::period, -1, c.second);
        const auto times = wait_for_calls("timer_fired", 1, 2000);
        ASSERT_FALSE(times.empty()) << "never fired";
        const ULONGLONG after = times.front() - second_write;
        EXPECT_GE(after, c.min_ms);
        EXPECT_LE(after, c.max_ms);
        calls.clear();
    }
}

TEST_F(LoadedTestWindow, APostponementLengthensTheCurrentIntervalOnly) {
    write_property(window_id, id::timer, property::postponement, -1, 400);
    EXPECT_EQ(read_number(id::timer, property::postponement), 0) << "a stopped timer took a postponement";
    write_property(window_id, id::timer, property::period, -1, 300);
    const ULONGLONG started = GetTickCount64();
    pump_for(100);
    write_property(window_id, id::timer, property::postponement, -1, 400);
    EXPECT_EQ(read_number(id::timer, property::postponement), 400);
    EXPECT_GE(read_number(id::timer, property::elapsed), 90) << "the interval started again";
    const auto times = wait_for_calls("timer_fired", 2, 3000);
    ASSERT_GE(times.size(), 2u);
    EXPECT_GE(times[0] - started, 650u) << "fired before the postponed time";
    EXPECT_LE(times[0] - started, 1100u);
    EXPECT_GE(times[1] - times[0], 250u) << "the interval after it is the period again";
    EXPECT_LE(times[1] - times[0], 600u);
    EXPECT_EQ(read_number(id::timer, property::postponement), 0);

    // Another period drops a postponement; the same one keeps it.
    write_property(window_id, id::timer, property::postponement, -1, 5000);
    write_property(window_id, id::timer, property::period, -1, 300);
    EXPECT_EQ(read_number(id::timer, property::postponement), 5000);
    write_property(window_id, id::timer, property::period, -1, 350);
    EXPECT_EQ(read_number(id::timer, property::postponement), 0);
}

// Clocks that stand still until the test moves them, and the Win32 timer's settings as the timer
// asks for them: what a postponement arms is then exact to the millisecond.
struct stopped_clocks final : clock_platform {
    std::uint32_t tick = 0x7FFF0000;  // near the wrap of the tick count
    std::uint32_t tick_count_ms() override { return tick; }
    std::optional<std::uint64_t> unbiased_time_ms() override { return tick; }
};
std::vector<UINT> timer_elapses;
const import_hook* set_timer_hook = nullptr;
UINT_PTR WINAPI recording_set_timer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    timer_elapses.push_back(elapse);
    return set_timer_hook->original<decltype(&SetTimer)>()(window, id, elapse, proc);
}

TEST_F(LoadedTestWindow, APostponedFiringIsArmedForWhatIsLeftPlusThePostponementExactly) {
    stopped_clocks clocks;
    const scoped_install in_use(&clocks, install_clock_platform);
    const import_hook hook("user32.dll", "SetTimer", reinterpret_cast<const void*>(recording_set_timer));
    ASSERT_TRUE(hook.installed());
    set_timer_hook = &hook;
    timer_elapses.clear();
    constexpr std::int32_t period = 120000, ten_minutes = 600000;
    write_property(window_id, id::timer, property::period, -1, period);
    clocks.tick += 45678;
    write_property(window_id, id::timer, property::postponement, -1, ten_minutes);
    clocks.tick += 1000;
    write_property(window_id, id::timer, property::postponement, -1, 2 * ten_minutes);
    EXPECT_EQ(read_number(id::timer, property::elapsed), 46678);
    EXPECT_EQ(timer_elapses,
              (std::vector<UINT>{period, period + ten_minutes - 45678, period + 2 * ten_minutes - 46678}))
        << "each postponed firing comes at the start of the interval plus the period and the postponement";
    write_property(window_id, id::timer, property::period, -1, 0);
    set_timer_hook = nullptr;
}

TEST_F(LoadedTestWindow, ATimerSaysHowMuchLaterThanItsIntervalAFiringCame) {
    EXPECT_EQ(read_number(id::timer, property::lateness), 0);
    write_property(window_id, id::timer, property::period, -1, 200);
    ASSERT_FALSE(wait_for_calls("timer_fired", 1, 2000).empty());
    EXPECT_LT(read_number(id::timer, property::lateness), 150);
    Sleep(1500);  // the thread stands still: the next firing comes about 1300 ms late
    const std::vector<ULONGLONG> late = wait_for_calls("timer_fired", 1, 2000);
    ASSERT_FALSE(late.empty());
    EXPECT_GE(read_number(id::timer, property::lateness), 1100);
    EXPECT_LT(read_number(id::timer, property::elapsed), 150) << "the next interval counts from the late firing";
    const std::vector<ULONGLONG> next = wait_for_calls("timer_fired", 1, 2000);
    ASSERT_FALSE(next.empty());
    EXPECT_LT(read_number(id::timer, property::lateness), 150);
    EXPECT_GE(next.front() - late.front(), 170u) << "the timer kept its rhythm from before the late firing";
}

TEST_F(LoadedTestWindow, ATimerSaysHowLongTheComputerSleptInTheIntervalItsFiringEnded) {
    struct clock_case {
        const char* what;
        bool unbiased_time;  // false: as before Windows 7
        bool asleep;         // the unbiased time stands still while the thread does
        std::int32_t least, most;
    };
    const clock_case cases[] = {
        {"the thread held up: the computer worked on", true, false, 0, 100},
        {"the computer asleep", true, true, 800, 1000},
        {"no unbiased time: it cannot be told", false, false, -1, -1},
    };
    for (const clock_case& c : cases) {
        SCOPED_TRACE(c.what);
        test_clock_platform clocks;
        clocks.has_unbiased_time = c.unbiased_time;
        const scoped_install in_use(&clocks, install_clock_platform);
        write_property(window_id, id::timer, property::period, -1, 0);
        write_property(window_id, id::timer, property::period, -1, 200);
        EXPECT_EQ(read_number(id::timer, property::slept), 0) << "a new count has slept nothing";
        Sleep(900);
        if (c.asleep) clocks.slept_ms += 900;
        ASSERT_FALSE(wait_for_calls("timer_fired", 1, 2000).empty());
        EXPECT_GE(read_number(id::timer, property::lateness), 600);
        EXPECT_GE(read_number(id::timer, property::slept), c.least);
        EXPECT_LE(read_number(id::timer, property::slept), c.most);
        ASSERT_FALSE(wait_for_calls("timer_fired", 1, 2000).empty());
        EXPECT_LE(read_number(id::timer, property::slept), c.unbiased_time ? 100 : -1) << "the next interval";
    }
    write_property(window_id, id::timer, property::period, -1, 0);
}

TEST_F(LoadedTestWindow, ATimerWithAPeriodRunsFromItsCreation) {
    EXPECT_EQ(read_number(id::running_timer, property::period), 200);
    EXPECT_GE(wait_for_calls("running_timer_fired", 2, 2000).size(), 2u);
}

TEST_F(LoadedTestWindow, AnyTimerMessageOfTheTimerWindowIsAPeriodicEvent) {
    SendMessageA(hwnd_of(id::timer), WM_TIMER, 4321, 0);
    EXPECT_EQ(count("timer_fired"), 1);
}

// --- raise_event and the hold count ----------------------------------------------------------------

// A kind raises its own type of events only; the event path takes an event of any kind or a number
// from the template, nothing else.
struct raising_kind final : control_base, event_source<raising_kind, button_event> {
    using control_base::control_base;
    template <typename Event>
    static constexpr bool raises = requires(raising_kind& kind, Event event) {
        kind.raise(event);
    };
};
static_assert(raising_kind::raises<button_event>);
static_assert(!raising_kind::raises<check_box_event> && !raising_kind::raises<timer_event>);
static_assert(!raising_kind::raises<std::int32_t>, "a bare number names no kind's event");
template <typename Event>
constexpr bool raise_event_takes = requires(Event event) {
    raise_event(0u, 0u, event);
};
static_assert(raise_event_takes<list_box_event> && raise_event_takes<std::int32_t>);
static_assert(!raise_event_takes<property>, "another enumeration of the same numbers");

TEST_F(LoadedTestWindow, RaiseEventRunsTheBoundHandlerOnly) {
    EXPECT_TRUE(raise_event(window_id, id::button, button_event::clicked));
    EXPECT_EQ(count("button_clicked"), 1);
    EXPECT_FALSE(raise_event(window_id, id::button, 7)) << "no handler for event 7";
    EXPECT_FALSE(raise_event(window_id, id::inner_list, list_box_event::double_click));
    EXPECT_FALSE(raise_event(window_id, 0, window_event::creation_complete)) << "window unbound";
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(LoadedTestWindow, EventsWhileHeldAreDroppedNotDelayed) {
    write_property(window_id, id::timer, property::period, -1, 100);
    hold_events();
    hold_events();
    EXPECT_EQ(event_hold_count(), 2);
    SendMessageA(hwnd_of(id::tick), BM_CLICK, 0, 0);
    write_property(window_id, id::edit, property::text, -1, "held");
    EXPECT_FALSE(raise_event(window_id, id::button, button_event::clicked));
    pump_for(350);
    release_events();
    EXPECT_EQ(event_hold_count(), 1);
    pump_for(150);
    EXPECT_TRUE(calls.empty()) << "ran while held: " << calls.front().handler;
    release_events();
    EXPECT_EQ(event_hold_count(), 0);
    EXPECT_EQ(read_number(id::tick, property::checked), 0) << "the click itself happened";
    EXPECT_EQ(read_text(id::edit), "held");
    pump_for(250);
    const int fired = count("timer_fired");
    EXPECT_GE(fired, 1) << "the timer goes on after the hold";
    EXPECT_LE(fired, 3) << "the dropped firings came late";
    EXPECT_EQ(count("tick_clicked") + count("edit_changed") + count("button_clicked"), 0);
}

// --- No leaks --------------------------------------------------------------------------------------

// Bytes in use in the process heap.
SIZE_T heap_bytes_in_use() {
    HANDLE heap = GetProcessHeap();
    SIZE_T total = 0;
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
    HeapUnlock(heap);
    return total;
}

TEST_F(LoadedTestWindow, ReadingAndWritingTextsLeavesTheHeapAsItWas) {
    auto cycle = [] {
        write_property(window_id, id::edit, property::text, -1, "2024-01-02 03:04:05");
        text_release(read_property(window_id, id::edit, property::text).text);
        text_release(list_item_text(window_id, id::list, 2));
    };
    for (int i = 0; i < 200; ++i) cycle();  // the box's own buffers reach their size
    calls.clear();
    const SIZE_T before = heap_bytes_in_use();
    constexpr int cycles = 5000;
    for (int i = 0; i < cycles; ++i) cycle();
    calls.clear();
    calls.shrink_to_fit();
    const SIZE_T after = heap_bytes_in_use();
    std::printf("heap in use: %lu bytes before, %lu after %d cycles\n", static_cast<unsigned long>(before),
                static_cast<unsigned long>(after), cycles);
    ASSERT_GT(before, 0u) << "HeapWalk saw nothing";
    // A single block kept per cycle would add at least 8 bytes a cycle.
    EXPECT_LT(after, before + cycles) << "the heap grew by " << (after - before) << " bytes";
}

// --- Fatal faults ------------------------------------------------------------------------------

struct fatal_case {
    const char* name;
    const char* message;
    void (*provoke)();
};

const fatal_case fatal_cases[] = {
    {"ReadUnknownWindow", "未载入欲访问窗口组件所在的窗口",
     [] { read_property(no_such_window, id::edit, property::text); }},
    {"WriteUnknownWindow", "未载入欲访问窗口组件所在的窗口",
     [] { write_property(no_such_window, id::tick, property::checked, -1, 1); }},
    {"WriteDestroyedControl", "指定窗口尚未载入",
     [] {
         DestroyWindow(hwnd_of(id::tick));
         write_property(window_id, id::tick, property::checked, -1, 1);
     }},
    {"ReadUnknownControl", "指定窗口尚未载入", [] { read_property(window_id, no_such_control, property::period); }},
    {"ItemOfUnknownControl", "指定窗口或窗口组件不存在或尚未载入",
     [] { list_item_text(window_id, no_such_control, 0); }},
    {"ItemOfUnknownWindow", "指定窗口或窗口组件不存在或尚未载入", [] { list_item_text(no_such_window, id::list, 0); }},
    {"EventOfUnknownWindow", "未找到引发事件的窗口", [] { raise_event(no_such_window, id::button, 0); }},
    {"EventOfUnknownControl", "未找到引发事件的窗口组件", [] { raise_event(window_id, no_such_control, 0); }},
};

void PrintTo(const fatal_case& c, std::ostream* out) { *out << c.name; }

constexpr std::string_view fatal_option = "--fatal-case=";

// In the re-launched process: load the window and provoke one fault; the report ends the process.
// The process has no shell, so it installs the shell's report itself, as start-up does.
int provoke_fatal_case(std::string_view name) {
    for (const fatal_case& c : fatal_cases) {
        if (name != c.name) continue;
        install_fatal_fault_handler(fatal_error_report);
        if (!load_window(test_window(), resolve_test_handler)) return 3;
        c.provoke();
        return 4;  // the fault was not reported
    }
    return 5;
}

// What a re-launched test process did with one case.
struct child_outcome {
    std::optional<message_box_view> report;  // the fatal report it showed, dismissed with OK
    bool ended = false;
    DWORD exit_code = 0;
};

child_outcome run_in_child(std::string_view option, const char* name) {
    child_outcome outcome;
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string command = "\"" + std::string(exe) + "\" " + std::string(option) + name;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start " << command;
        return outcome;
    }
    // Until the process ends or shows its report.
    const ULONGLONG deadline = GetTickCount64() + 15000;
    while (WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT && GetTickCount64() < deadline) {
        outcome.report = find_message_box(process.dwThreadId);
        if (outcome.report) {
            press_button(outcome.report->window, IDOK);
            break;
        }
    }
    outcome.ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
    if (!outcome.ended) TerminateProcess(process.hProcess, 99);
    GetExitCodeProcess(process.hProcess, &outcome.exit_code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return outcome;
}

std::string report_text(const char* message) { return std::string("运行时出错!\r\n\r\n错误信息：") + message + "\r\n"; }

class FatalFault : public testing::TestWithParam<fatal_case> {};

TEST_P(FatalFault, ShowsTheReportAndEndsTheProcessWithMinusOne) {
    const fatal_case& c = GetParam();
    const child_outcome got = run_in_child(fatal_option, c.name);
    ASSERT_TRUE(got.report) << "no report was shown; exit code " << got.exit_code;
    EXPECT_EQ(got.report->caption, "错误");
    EXPECT_EQ(got.report->text, report_text(c.message));
    EXPECT_TRUE(got.report->shows_icon);
    ASSERT_TRUE(got.ended) << "the process did not end after the report";
    EXPECT_EQ(got.exit_code, 0xFFFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Faults, FatalFault, testing::ValuesIn(fatal_cases),
                         [](const testing::TestParamInfo<fatal_case>& info) { return std::string(info.param.name); });

// An event raised from a control of each kind, by its number in the kind's own type of events.
// Every case runs in a process of its own, since a kind wrongly taken for one without events would
// end the test process with its report.
struct event_source_case {
    const char* kind;
    std::uint32_t control;
    std::int32_t event_number;
    const char* handler;  // null: the kind raises no events
};

const event_source_case event_sources[] = {
    {"EditBox", id::edit, static_cast<std::int32_t>(edit_box_event::content_changed), "edit_changed"},
    {"CheckBox", id::tick, static_cast<std::int32_t>(check_box_event::clicked), "tick_clicked"},
    {"ListBox", id::list, static_cast<std::int32_t>(list_box_event::selection_changed), "list_selected"},
    {"ListBoxDoubleClick", id::list, static_cast<std::int32_t>(list_box_event::double_click), "list_double_clicked"},
    {"Button", id::button, static_cast<std::int32_t>(button_event::clicked), "button_clicked"},
    {"Timer", id::timer, static_cast<std::int32_t>(timer_event::periodic), "timer_fired"},
    {"Label", id::label, 0, nullptr},
    {"PictureBox", id::picture, 0, nullptr},
    {"GroupBox", id::group, 0, nullptr},
};

void PrintTo(const event_source_case& c, std::ostream* out) { *out << c.kind; }

constexpr std::string_view event_source_option = "--event-source=";

// In the re-launched process: 0 when the handler ran, alone; the kinds without events never
// come back from raise_event.
int raise_from_event_source(std::string_view kind) {
    for (const event_source_case& c : event_sources) {
        if (kind != c.kind) continue;
        install_fatal_fault_handler(fatal_error_report);
        if (!load_window(test_window(), resolve_test_handler)) return 3;
        const bool ran = raise_event(window_id, c.control, c.event_number);
        if (!c.handler) return 4;  // the fault was not reported
        return ran && calls.size() == 1 && calls.front().handler == c.handler ? 0 : 6;
    }
    return 5;
}

class EventSource : public testing::TestWithParam<event_source_case> {};

TEST_P(EventSource, KindsWithoutEventsSaySoTheOthersReachTheirHandler) {
    const event_source_case& c = GetParam();
    const child_outcome got = run_in_child(event_source_option, c.kind);
    ASSERT_TRUE(got.ended) << "the process did not end";
    if (c.handler) {
        EXPECT_FALSE(got.report) << "reported: " << got.report->text;
        EXPECT_EQ(got.exit_code, 0u) << "exit code 6: " << c.handler << " did not run, or not alone";
    } else {
        ASSERT_TRUE(got.report) << "no report; exit code " << got.exit_code;
        EXPECT_EQ(got.report->text, report_text("引发事件的窗口组件无效"));
        EXPECT_EQ(got.exit_code, 0xFFFFFFFFu);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EventSource, testing::ValuesIn(event_sources),
                         [](const testing::TestParamInfo<event_source_case>& info) {
                             return std::string(info.param.kind);
                         });

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, fatal_option.size()) == fatal_option)
            return provoke_fatal_case(argument.substr(fatal_option.size()));
        if (argument.substr(0, event_source_option.size()) == event_source_option)
            return raise_from_event_source(argument.substr(event_source_option.size()));
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
