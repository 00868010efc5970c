// The handlers against a scripted control model: which controls they read, in which order, what
// they convert, when they release the texts, what they write, show and request. The real controls
// and timing are covered by the window-side suites; this pins down the sequence of steps, which no
// window can show.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scheduler/countdown_restart.h"
#include "scheduler/handlers.h"
#include "scheduler/outside_update.h"
#include "services/date_time.h"
#include "services/heap.h"
#include "services/local_clock.h"
#include "services/message_box.h"
#include "services/platform_seam.h"
#include "services/power_requests.h"
#include "services/text_to_number.h"
#include "tests/support/message_sequence.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

namespace {

const char* const time_message = "您要选择关机或睡眠的时间哦！";
const char* const action_message = "您要选择是关机还是睡眠！";

struct list_state {
    std::int32_t selection = -1;
    std::map<std::int32_t, std::string> items;  // absent index: no text
};

// The scripted controls and the log of every operation the handlers make on them.
struct model {
    list_state hours, minutes;
    std::int32_t shutdown_box = 1, sleep_box = 0, period = 0;
    std::int32_t lateness = 0, slept = -1;  // of the last firing of the timer read
    std::optional<sleep_outcome> sleep;     // what the next take of the sleep outcome gives
    bool loaded = true;
    bool closed_by_message = false;  // the window is closed while a message is up
    local_clock_reading clock{};
    sequence_recorder<std::string> log;
    std::map<const char*, std::string> texts_out;  // texts handed out and not yet released
};
model the;

std::string name_of(std::uint32_t id) {
    if (id == ids::列表框1) return "hours";
    if (id == ids::列表框2) return "minutes";
    if (id == ids::选择框1) return "shutdown box";
    if (id == ids::选择框2) return "sleep box";
    if (id == ids::时钟1) return "countdown";
    if (id == ids::编辑框1) return "clock box";
    if (id == ids::当前时间变化时钟) return "clock";
    return "control " + std::to_string(id);
}

list_state& list_of(std::uint32_t id) {
    if (id == ids::列表框1) return the.hours;
    if (id == ids::列表框2) return the.minutes;
    ADD_FAILURE() << "list operation on " << name_of(id);
    return the.hours;
}

char* hand_out(const std::string& text, const std::string& owner) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    the.texts_out[copy] = owner;
    return copy;
}

std::vector<std::string> without_check_reads() {
    return the.log.only([](const std::string& step) { return step.rfind("checked ", 0) != 0; });
}

}  // namespace

// The operations the handlers use, scripted and logged.
property_value read_property(std::uint32_t window_id, std::uint32_t control_id, property prop, std::int32_t element) {
    EXPECT_EQ(window_id, ids::窗口);
    EXPECT_EQ(element, -1);
    property_value value;
    switch (prop) {
        case property::current_selection:
            the.log.add("selection " + name_of(control_id));
            value.number = list_of(control_id).selection;
            break;
        case property::checked:
            the.log.add("checked " + name_of(control_id));
            value.number = control_id == ids::选择框1 ? the.shutdown_box : the.sleep_box;
            break;
        case property::period:
            the.log.add("period " + name_of(control_id));
            value.number = the.period;
            break;
        case property::lateness:
            the.log.add("lateness " + name_of(control_id));
            value.number = the.lateness;
            break;
        case property::slept:
            the.log.add("slept " + name_of(control_id));
            value.number = the.slept;
            break;
        default:
            ADD_FAILURE() << "unexpected read of property " << static_cast<int>(prop);
    }
    return value;
}

void write_property(std::uint32_t window_id, std::uint32_t control_id, property prop, std::int32_t element,
                    std::int32_t number) {
    EXPECT_EQ(window_id, ids::窗口);
    EXPECT_EQ(element, -1);
    if (prop == property::checked && control_id == ids::选择框1) the.shutdown_box = number;
    if (prop == property::checked && control_id == ids::选择框2) the.sleep_box = number;
    if (prop == property::period) the.period = number;
    the.log.add("set " + name_of(control_id) + " " + std::to_string(number));
}

void write_property(std::uint32_t window_id, std::uint32_t control_id, property prop, std::int32_t element,
                    const char* text) {
    EXPECT_EQ(window_id, ids::窗口);
    EXPECT_EQ(element, -1);
    EXPECT_EQ(prop, property::text);
    const auto out = the.texts_out.find(text);
    the.log.add("set " + name_of(control_id) + " " +
                (out != the.texts_out.end() ? out->second : "\"" + std::string(text) + "\""));
}

char* list_item_text(std::uint32_t window_id, std::uint32_t control_id, std::int32_t index) {
    EXPECT_EQ(window_id, ids::窗口);
    the.log.add("item " + name_of(control_id) + " " + std::to_string(index));
    const list_state& list = list_of(control_id);
    const auto item = list.items.find(index);
    if (item == list.items.end() || item->second.empty()) return nullptr;
    return hand_out(item->second, name_of(control_id) + " item");
}

// No handler makes a text; the date-time values' file refers to this one, and the heap's file,
// which holds the real one and text_release, must not come along.
char* text_new(std::string_view text) {
    ADD_FAILURE() << "a handler made a text";
    return text.empty() ? nullptr : hand_out(std::string(text), "new text");
}

void text_release(char* text) {
    if (!text) return;
    const auto out = the.texts_out.find(text);
    if (out == the.texts_out.end()) {
        ADD_FAILURE() << "released a text that was not handed out (or twice)";
        return;
    }
    the.log.add("release " + out->second);
    the.texts_out.erase(out);
    std::free(text);
}

double text_to_number(const char* text) {
    if (!text) {
        the.log.add("number of a null text");
        return 0;
    }
    the.log.add(std::string("number \"") + text + "\"");
    return std::strtod(text, nullptr);
}

int32_t message_box(const char* text, uint32_t style, const char* caption) {
    const std::string shown = text ? text : "(null)";
    the.log.add(shown == time_message     ? "message: no time"
                : shown == action_message ? "message: no action"
                                          : "message: something else");
    EXPECT_EQ(style, 0u);
    EXPECT_EQ(caption, nullptr);
    if (the.closed_by_message) the.loaded = false;
    return 0;
}

bool window_is_loaded(std::uint32_t window_id) {
    EXPECT_EQ(window_id, ids::窗口);
    the.log.add(the.loaded ? "window loaded" : "window gone");
    return the.loaded;
}

std::int32_t perform_power_action(std::int32_t type, std::optional<std::int32_t> force) {
    the.log.add("power " + std::to_string(type) + " force " +
                (force ? std::to_string(*force) : std::string("left out")));
    return 1;
}

void let_system_sleep() { the.log.add("keep-awake request let go"); }

std::optional<sleep_outcome> take_sleep_outcome() {
    the.log.add("sleep outcome");
    return std::exchange(the.sleep, std::nullopt);
}

void restart_countdown_after_wake() { the.log.add("restart after wake"); }

void follow_sleep_request(const sleep_outcome& outcome) {
    the.log.add("follow sleep request answered " + std::to_string(outcome.answer) + ", asleep " +
                (outcome.slept_ms ? std::to_string(*outcome.slept_ms) : std::string("unknown")));
}

void restart_countdown_if_tick_slept() { the.log.add("wake at the tick"); }

void update_outside_view(const local_clock_reading& clock) {
    the.log.add("outside at " + std::to_string(clock.time.hour) + ":" + std::to_string(clock.time.minute) + ":" +
                std::to_string(clock.time.second) + "." + std::to_string(clock.millisecond));
}

namespace {

// The local clock, at the model's time: the system's, as everywhere, is stood in for at its seam.
class scripted_clock final : public local_clock_platform {
public:
    local_clock_reading local_time() override {
        the.log.add("local clock");
        return the.clock;
    }
};

class HandlerSteps : public ::testing::Test {
protected:
    void SetUp() override { the = model{}; }
    void TearDown() override { EXPECT_TRUE(the.texts_out.empty()) << "texts were not released"; }

    scripted_clock clock_;
    const scoped_install<local_clock_platform*> clock_in_use_{&clock_, install_local_clock_platform};
};

struct press_case {
    const char* what;
    list_state hours, minutes;
    std::int32_t shutdown_box, sleep_box;
    std::vector<expected_step> steps;  // check-box reads left out: either order of the two is fine
    bool closed_by_message = false;
    bool reads_boxes = true;
};

TEST_F(HandlerSteps, PressOf确定ReadsConvertsReleasesArmsAndWarnsInOrder) {
    const std::vector<press_case> cases = {
        {"hours chosen: minutes are not read before arming, both lists are read again to arm",
         {3, {{3, "3"}}},
         {0, {{0, "0"}}},
         1,
         0,
         {"selection hours", "item hours 3", "number \"3\"", "release hours item", "selection hours", "item hours 3",
          "number \"3\"", "release hours item", "selection minutes", "item minutes 0", "number \"0\"",
          "release minutes item", "set countdown 10800000"}},
        {"no hour selected, minutes chosen: an absent text converts as the empty text",
         {-1, {}},
         {30, {{30, "30"}}},
         0,
         1,
         {"selection hours", "item hours -1", "number \"\"", "selection minutes", "item minutes 30", "number \"30\"",
          "release minutes item", "selection hours", "item hours -1", "number \"\"", "selection minutes",
          "item minutes 30", "number \"30\"", "release minutes item", "set countdown 1800000"}},
        {"nothing chosen: the first message, the countdown untouched",
         {25, {}},
         {0, {{0, "0"}}},
         1,
         0,
         {"selection hours", "item hours 25", "number \"\"", "selection minutes", "item minutes 0", "number \"0\"",
          "release minutes item", "message: no time", "window loaded"}},
        {"counts at the threshold are not chosen",
         {1, {{1, "1e-7"}}},
         {2, {{2, "-1e-7"}}},
         1,
         0,
         {"selection hours", "item hours 1", "number \"1e-7\"", "release hours item", "selection minutes",
          "item minutes 2", "number \"-1e-7\"", "release minutes item", "message: no time", "window loaded"}},
        {"nothing chosen and no box ticked: both messages, the time first",
         {0, {{0, "0"}}},
         {-1, {}},
         0,
         0,
         {"selection hours", "item hours 0", "number \"0\"", "release hours item", "selection minutes",
          "item minutes -1", "number \"\"", "message: no time", "window loaded", "message: no action"}},
        {"the window closed while the first message is up: nothing more is read or shown",
         {0, {{0, "0"}}},
         {-1, {}},
         0,
         0,
         {"selection hours", "item hours 0", "number \"0\"", "release hours item", "selection minutes",
          "item minutes -1", "number \"\"", "message: no time", "window gone"},
         true,
         false},
        {"chosen but no box ticked: armed before the second message",
         {-1, {}},
         {1, {{1, "1"}}},
         0,
         0,
         {"selection hours", "item hours -1", "number \"\"", "selection minutes", "item minutes 1", "number \"1\"",
          "release minutes item", "selection hours", "item hours -1", "number \"\"", "selection minutes",
          "item minutes 1", "number \"1\"", "release minutes item", "set countdown 60000", "message: no action"}},
        {"the delay is truncated toward zero, not rounded",
         {0, {{0, "0.000416"}}},
         {0, {{0, "0.009999"}}},
         1,
         0,
         {"selection hours", "item hours 0", "number \"0.000416\"", "release hours item", "selection hours",
          "item hours 0", "number \"0.000416\"", "release hours item", "selection minutes", "item minutes 0",
          "number \"0.009999\"", "release minutes item", "set countdown 2097"}},  // 1497.6 + 599.94 ms
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        the = model{};
        the.hours = c.hours;
        the.minutes = c.minutes;
        the.shutdown_box = c.shutdown_box;
        the.sleep_box = c.sleep_box;
        the.closed_by_message = c.closed_by_message;
        on_按钮1_clicked();
        EXPECT_TRUE(sequence_matches(without_check_reads(), c.steps));
        EXPECT_EQ(without_check_reads().size() != the.log.entries().size(), c.reads_boxes)
            << "whether the check boxes were read";
        EXPECT_TRUE(the.texts_out.empty()) << "texts were not released";
    }
}

TEST_F(HandlerSteps, PressOf确定AsksForTheActionOnlyWhenNeitherBoxIsTicked) {
    struct boxes {
        std::int32_t shutdown_box, sleep_box;
        bool warned;
    };
    for (const boxes b : {boxes{1, 0, false}, boxes{0, 1, false}, boxes{0, 0, true}}) {
        SCOPED_TRACE("shutdown box " + std::to_string(b.shutdown_box) + ", sleep box " + std::to_string(b.sleep_box));
        the = model{};
        the.minutes = {5, {{5, "5"}}};
        the.shutdown_box = b.shutdown_box;
        the.sleep_box = b.sleep_box;
        on_按钮1_clicked();
        const bool warned = !the.log.entries().empty() && the.log.entries().back() == "message: no action";
        EXPECT_EQ(warned, b.warned);
        EXPECT_EQ(the.period, 300000);
    }
}

// A firing reads how late it came and how long the computer slept in its interval first: one
// that the computer slept through restarts the count and asks for nothing. Otherwise it reads the
// period, then each box, and requests the ticked actions forced; a sleep request lets the
// keep-awake request go first (held, it would keep a computer with Modern Standby out of its
// low-power idle), and what the request came to is followed up. A shutdown keeps it to the end.
TEST_F(HandlerSteps, FiringTellsAWakeThenRequestsTheTickedActionsForcedAndFollowsUpASleep) {
    const std::vector<expected_step> how_late = {"slept countdown", "lateness countdown"};
    auto after = [&](std::vector<expected_step> steps) {
        steps.insert(steps.begin(), how_late.begin(), how_late.end());
        return steps;
    };
    struct firing_case {
        const char* what;
        std::int32_t lateness, slept, period, shutdown_box, sleep_box;
        std::optional<sleep_outcome> sleep;
        std::vector<expected_step> steps;
    };
    const std::vector<firing_case> cases = {
        {"on time, 关机 ticked", 0, 0, 60000, 1, 0, std::nullopt,
         after({"period countdown", "checked shutdown box", "power 1 force 1", "checked sleep box", "sleep outcome"})},
        {"睡眠 ticked: the keep-awake request goes first, and the request is followed up", 0, 0, 60000, 0, 1,
         sleep_outcome{1, 0},
         after({"period countdown", "checked shutdown box", "checked sleep box", "keep-awake request let go",
                "power 4 force 1", "sleep outcome", "follow sleep request answered 1, asleep 0"})},
        {"neither ticked", 0, 0, 60000, 0, 0, std::nullopt,
         after({"period countdown", "checked shutdown box", "checked sleep box", "sleep outcome"})},
        {"both ticked: shutdown first", 0, -1, 60000, 1, 1, sleep_outcome{0, std::nullopt},
         after({"period countdown", "checked shutdown box", "power 1 force 1", "checked sleep box",
                "keep-awake request let go", "power 4 force 1", "sleep outcome",
                "follow sleep request answered 0, asleep unknown"})},
        {"stopped", 0, 0, 0, 1, 1, std::nullopt, after({"period countdown", "sleep outcome"})},
        {"a stall made it late: it acts at once", 60000, 0, 60000, 1, 0, std::nullopt,
         after({"period countdown", "checked shutdown box", "power 1 force 1", "checked sleep box", "sleep outcome"})},
        {"the computer slept through its interval: a wake, nothing asked for", 60000, 50000, 60000, 1, 1, std::nullopt,
         after({"restart after wake"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        the = model{};
        the.lateness = c.lateness;
        the.slept = c.slept;
        the.period = c.period;
        the.shutdown_box = c.shutdown_box;
        the.sleep_box = c.sleep_box;
        the.sleep = c.sleep;
        on_时钟1_periodic();
        EXPECT_TRUE(sequence_matches(the.log.entries(), c.steps));
        EXPECT_EQ(the.period, c.period) << "the firing must leave the period alone";
    }
}

TEST_F(HandlerSteps, EachCheckBoxClickUnticksOnlyTheOtherBox) {
    the.shutdown_box = 1;
    the.sleep_box = 1;
    on_选择框1_clicked();
    EXPECT_TRUE(sequence_matches(the.log.entries(), {"set sleep box 0"}));
    the.log.clear();
    the.shutdown_box = 1;
    on_选择框2_clicked();
    EXPECT_TRUE(sequence_matches(the.log.entries(), {"set shutdown box 0"}));
}

// A wake that the tick slept through is taken before anything reads the clock; the clock box and
// the outside view then show the one reading. The text is made in place (the date-time tests
// compare it with date_time_to_text's): no text is handed out to be released.
TEST_F(HandlerSteps, ClockTickTakesAWakeFirstThenShowsOneReadingInTheBoxAndOutside) {
    struct tick_case {
        local_clock_reading clock;
        const char* text;
        const char* outside;
    };
    const tick_case cases[] = {
        {{{2015, 3, 8, 14, 27, 36}, 250}, "2015年3月8日14时27分36秒", "outside at 14:27:36.250"},
        {{{2015, 3, 8, 14, 28, 0}, 999}, "2015年3月8日14时28分", "outside at 14:28:0.999"},
        {{{2015, 3, 9, 0, 0, 0}, 0}, "2015年3月9日", "outside at 0:0:0.0"},
    };
    for (const tick_case& c : cases) {
        the.log.clear();
        the.clock = c.clock;
        on_当前时间变化时钟_periodic();
        EXPECT_TRUE(sequence_matches(the.log.entries(), {"wake at the tick", "local clock",
                                                         std::string("set clock box \"") + c.text + "\"", c.outside}));
    }
}

}  // namespace
