// The taskbar button of a window, against a recording taskbar platform: when the taskbar object
// is made, what is sent to it and what is left out, failures of the shell, and the window's end.
#include "desktop/taskbar_button.h"
#include "desktop/shell_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/message_sequence.h"
#include "tests/support/recording_taskbar_platform.h"

namespace {

// A call as the tests write it down: method, object, and the values that matter for the method.
std::string describe(const taskbar_call& c) {
    std::string text = c.method + "#" + std::to_string(c.list);
    if (c.method == "state") text += " " + std::to_string(static_cast<int>(c.state));
    if (c.method == "value") text += " " + std::to_string(c.completed) + "/" + std::to_string(c.total);
    if (c.method == "tooltip")
        text += c.tooltip ? " [" + std::string(c.tooltip->begin(), c.tooltip->end()) + "]" : " null";
    if (c.method == "overlay") text += c.icon ? " icon" : " null";  // the description is checked on its own
    if (c.method == "add_thumb" || c.method == "update_thumb") text += c.thumb.enabled ? " enabled" : " disabled";
    return text;
}

// Table rows get their values from a function: GCC 12 warns falsely on a string member of a
// brace-initialised row.
taskbar_view taskbar(countdown_state state, std::uint32_t completed, std::uint32_t total, const char* tooltip,
                     armed_action action = armed_action::none) {
    return {state, completed, total, tooltip, action};
}

const taskbar_view armed{countdown_state::counting, 0, 1800000, "ok"};

class TaskbarButton : public testing::Test {
protected:
    void SetUp() override {
        window_ = CreateWindowExA(0, "STATIC", "caption", WS_OVERLAPPED, 0, 0, 100, 50, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        button_.attach(window_);
    }
    void TearDown() override {
        button_.release();
        DestroyWindow(window_);
    }

    // The calls recorded since the last look, described; every one must name the window.
    std::vector<std::string> new_calls() {
        std::vector<std::string> described;
        for (std::size_t i = seen_; i < platform_.calls.size(); ++i) {
            const taskbar_call& c = platform_.calls[i];
            if (c.method != "create" && c.method != "release") {
                EXPECT_EQ(c.window, window_) << describe(c);
            }
            described.push_back(describe(c));
        }
        seen_ = platform_.calls.size();
        return described;
    }

    HWND window_ = nullptr;
    recording_taskbar_platform platform_;
    const scoped_install<taskbar_platform*> in_use_{&platform_, install_taskbar_platform};
    taskbar_button button_;
    std::size_t seen_ = 0;
};

using calls = std::vector<std::string>;

TEST(ShellMessages, OnlyTheRegisteredMessagesAreRecognised) {
    const UINT button_created = RegisterWindowMessageA("TaskbarButtonCreated");
    const UINT taskbar_created = RegisterWindowMessageA("TaskbarCreated");
    ASSERT_NE(button_created, 0u);
    ASSERT_NE(taskbar_created, 0u);
    EXPECT_TRUE(is_taskbar_button_created(button_created));
    EXPECT_TRUE(is_taskbar_created(taskbar_created));
    for (UINT other : {0u, static_cast<UINT>(WM_NULL), static_cast<UINT>(WM_USER), taskbar_created})
        EXPECT_FALSE(is_taskbar_button_created(other)) << std::hex << other;
    for (UINT other : {0u, static_cast<UINT>(WM_NULL), static_cast<UINT>(WM_USER), button_created})
        EXPECT_FALSE(is_taskbar_created(other)) << std::hex << other;
}

TEST_F(TaskbarButton, NothingIsAskedOfTheShellBeforeTheAnnouncement) {
    button_.show(armed);
    button_.show({countdown_state::last_minute, 5, 10, "late"});
    EXPECT_TRUE(sequence_matches(new_calls(), calls{}));
    // Then the button shows what is wanted by now, in full.
    button_.on_button_created();
    EXPECT_TRUE(sequence_matches(
        new_calls(), (calls{"create#0", "state#1 3", "value#1 5/10", "tooltip#1 [late]", "add_thumb#1 disabled"})));
}

TEST_F(TaskbarButton, AnAnnouncementWithNothingToShowAddsOnlyTheToolbar) {
    button_.on_button_created();
    button_.show({});
    EXPECT_TRUE(sequence_matches(new_calls(), (calls{"create#0", "add_thumb#1 disabled"})));
}

TEST_F(TaskbarButton, SendsOnlyWhatChanged) {
    button_.on_button_created();
    new_calls();
    struct step {
        const char* what;
        taskbar_view shown;
        calls expected;
    };
    const std::vector<step> steps = {
        {"armed", armed, {"state#1 1", "value#1 0/1800000", "tooltip#1 [ok]"}},
        {"the same again", armed, {}},
        {"a second later", taskbar(countdown_state::counting, 1000, 1800000, "ok"), {"value#1 1000/1800000"}},
        {"only the tooltip", taskbar(countdown_state::counting, 1000, 1800000, "go"), {"tooltip#1 [go]"}},
        {"only the colour", taskbar(countdown_state::idle, 1000, 1800000, "go"), {"state#1 2"}},
        {"the warning with a new value",
         taskbar(countdown_state::last_minute, 1799000, 1800000, "go"),
         {"state#1 3", "value#1 1799000/1800000"}},
        {"stopped: no bar and the caption", {}, {"state#1 0", "tooltip#1 null"}},
        {"stopped again", {}, {}},
        // Without a bar the button has forgotten its value.
        {"armed again with the old values",
         taskbar(countdown_state::last_minute, 1799000, 1800000, "go"),
         {"state#1 3", "value#1 1799000/1800000", "tooltip#1 [go]"}},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        button_.show(s.shown);
        EXPECT_TRUE(sequence_matches(new_calls(), s.expected));
    }
}

TEST_F(TaskbarButton, TheTooltipIsConvertedFromTheProgramsGbk) {
    button_.on_button_created();
    for (const auto& [gbk, wide] : {std::pair<const char*, const wchar_t*>{"将于 23时45分 关机", L"将于 23时45分 关机"},
                                    {"将于 12月23日 0时30分 睡眠", L"将于 12月23日 0时30分 睡眠"},
                                    {"未选择关机或睡眠", L"未选择关机或睡眠"}}) {
        button_.show({countdown_state::counting, 0, 100, gbk});
        const std::vector<taskbar_call> tooltips = platform_.of("tooltip");
        ASSERT_FALSE(tooltips.empty());
        ASSERT_TRUE(tooltips.back().tooltip.has_value());
        EXPECT_EQ(*tooltips.back().tooltip, wide);
    }
}

TEST_F(TaskbarButton, ACallTheShellRefusedIsMadeAgainAtTheNextUpdate) {
    button_.on_button_created();
    new_calls();
    platform_.refused = {"value", "tooltip"};
    button_.show(armed);
    EXPECT_TRUE(sequence_matches(new_calls(), (calls{"state#1 1", "value#1 0/1800000", "tooltip#1 [ok]"})));
    platform_.refused.clear();
    button_.show(armed);
    EXPECT_TRUE(sequence_matches(new_calls(), (calls{"value#1 0/1800000", "tooltip#1 [ok]"})));
    button_.show(armed);
    EXPECT_TRUE(sequence_matches(new_calls(), calls{}));
}

TEST_F(TaskbarButton, WithoutATaskbarObjectNothingHappensUntilALaterAnnouncement) {
    platform_.creation_fails = true;
    button_.on_button_created();
    button_.show(armed);
    EXPECT_TRUE(sequence_matches(new_calls(), calls{"create#0"}));
    platform_.creation_fails = false;
    button_.on_button_created();
    EXPECT_TRUE(sequence_matches(
        new_calls(), (calls{"create#0", "state#1 1", "value#1 0/1800000", "tooltip#1 [ok]", "add_thumb#1 disabled"})));
}

TEST_F(TaskbarButton, ALaterAnnouncementReplacesTheObjectAndSendsEverythingAgain) {
    button_.on_button_created();
    button_.show(armed);
    new_calls();
    button_.on_button_created();  // the shell was restarted: a new button that shows nothing
    EXPECT_TRUE(sequence_matches(new_calls(), (calls{"release#1", "create#0", "state#2 1", "value#2 0/1800000",
                                                     "tooltip#2 [ok]", "add_thumb#2 disabled"})));
}

TEST_F(TaskbarButton, TheObjectIsReleasedWhenTheWindowGoes) {
    button_.on_button_created();
    button_.show(armed);
    new_calls();
    button_.release();
    EXPECT_TRUE(sequence_matches(new_calls(), calls{"release#1"}));
    button_.show({countdown_state::last_minute, 5, 10, "late"});
    EXPECT_TRUE(sequence_matches(new_calls(), calls{}));
}

TEST_F(TaskbarButton, TheOverlaySaysWhatTheNextFiringDoes) {
    button_.on_button_created();
    button_.show(armed);
    new_calls();
    const taskbar_view shutting_down = taskbar(countdown_state::counting, 0, 100, "ok", armed_action::shut_down);
    const taskbar_view sleeping = taskbar(countdown_state::counting, 0, 100, "ok", armed_action::sleep);
    button_.show(shutting_down);
    button_.show(shutting_down);
    button_.show(sleeping);
    button_.show(taskbar(countdown_state::counting, 0, 100, "ok"));
    EXPECT_TRUE(
        sequence_matches(new_calls(), (calls{"value#1 0/100", "overlay#1 icon", "overlay#1 icon", "overlay#1 null"})));
    const std::vector<taskbar_call> overlays = platform_.of("overlay");
    ASSERT_EQ(overlays.size(), 3u);
    EXPECT_EQ(overlays[0].description, std::optional<std::wstring>(L"关机"));
    EXPECT_EQ(overlays[1].description, std::optional<std::wstring>(L"睡眠"));
    EXPECT_NE(overlays[0].icon, nullptr) << "the shut-down overlay icon was not loaded";
    EXPECT_NE(overlays[1].icon, nullptr) << "the sleep overlay icon was not loaded";
    EXPECT_NE(overlays[0].icon, overlays[1].icon);
    EXPECT_EQ(overlays[2].icon, nullptr);
}

TEST_F(TaskbarButton, InTheLastMinuteTheButtonFlashesWhileTheWindowIsNotInTheForeground) {
    const taskbar_view last_minute = taskbar(countdown_state::last_minute, 1750000, 1800000, "ok");
    struct step {
        const char* what;
        bool foreground;
        taskbar_view shown;
        calls expected;
    };
    const std::vector<step> steps = {
        {"the last minute, the window in front", true, last_minute, {}},
        {"the user left the window", false, last_minute, {"flash#0"}},
        {"still away: it goes on flashing", false, last_minute, {}},
        {"back in front: the flashing stopped by itself", true, last_minute, {}},
        {"away again", false, last_minute, {"flash#0"}},
        {"postponed out of the last minute", false, armed, {"unflash#0"}},
        {"another last minute, not in front", false, last_minute, {"flash#0"}},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        platform_.window_in_foreground = s.foreground;
        button_.show(s.shown);
        EXPECT_TRUE(sequence_matches(new_calls(), s.expected));
    }
    button_.release();
    EXPECT_TRUE(sequence_matches(new_calls(), calls{"unflash#0"})) << "a closed window's button kept flashing";
}

TEST_F(TaskbarButton, ThePostponeButtonIsAddedOncePerButtonAndEnabledWhileThereIsSomethingToPostpone) {
    taskbar_view postponable = armed;
    postponable.can_postpone = true;
    button_.show(postponable);
    button_.on_button_created();
    const std::vector<std::string> first = new_calls();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), "add_thumb#1 enabled");
    const std::vector<taskbar_call> added = platform_.of("add_thumb");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].thumb.id, postpone_button_id);
    EXPECT_EQ(added[0].thumb.tooltip, L"推迟10分钟");
    EXPECT_NE(added[0].thumb.icon, nullptr) << "the postpone icon was not loaded";

    button_.show(postponable);
    button_.show(armed);
    button_.show(armed);
    button_.show(postponable);
    EXPECT_TRUE(sequence_matches(new_calls(), (calls{"update_thumb#1 disabled", "update_thumb#1 enabled"})));
    // A new button of the shell gets its toolbar again.
    button_.on_button_created();
    EXPECT_EQ(new_calls().back(), "add_thumb#2 enabled");
}

TEST_F(TaskbarButton, ARefusedToolbarIsUpdatedWhereTheButtonKeptItAndTriedTwiceAtMost) {
    taskbar_view postponable = armed;
    postponable.can_postpone = true;
    // The toolbar's calls since the last look, without the object's number.
    const auto toolbar_calls = [this] {
        calls found;
        for (const taskbar_call& c : platform_.calls)
            if (c.method == "add_thumb" || c.method == "update_thumb")
                found.push_back(c.method + (c.thumb.enabled ? " enabled" : " disabled"));
        platform_.calls.clear();
        return found;
    };
    struct toolbar_case {
        const char* what;
        std::set<std::string> refused;
        calls announced;      // at the announcement
        calls later;          // at the next two updates, which want the button enabled
        calls after_waiting;  // at two more, with the button disabled again
    };
    const toolbar_case cases[] = {
        {"taken", {}, {"add_thumb disabled"}, {"update_thumb enabled"}, {"update_thumb disabled"}},
        // The shell takes a toolbar once per button: one announced again still has it.
        {"the button kept its toolbar",
         {"add_thumb"},
         {"add_thumb disabled", "update_thumb disabled"},
         {"update_thumb enabled"},
         {"update_thumb disabled"}},
        {"refused for good",
         {"add_thumb", "update_thumb"},
         {"add_thumb disabled", "update_thumb disabled"},
         {"add_thumb enabled", "update_thumb enabled"},
         {}},
    };
    for (const toolbar_case& c : cases) {
        SCOPED_TRACE(c.what);
        button_.show({});
        platform_.forget();
        platform_.refused = c.refused;
        button_.on_button_created();
        EXPECT_TRUE(sequence_matches(toolbar_calls(), c.announced)) << "announced";
        button_.show(postponable);
        button_.show(postponable);
        EXPECT_TRUE(sequence_matches(toolbar_calls(), c.later)) << "later";
        button_.show(armed);
        button_.show(armed);
        EXPECT_TRUE(sequence_matches(toolbar_calls(), c.after_waiting)) << "after";
    }
    // The next announcement tries again.
    platform_.refused.clear();
    button_.on_button_created();
    EXPECT_TRUE(sequence_matches(toolbar_calls(), calls{"add_thumb disabled"}));
}

}  // namespace
