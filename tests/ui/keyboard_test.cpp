#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_template_block.h"

namespace {

using keyboard::key_action;
using keyboard::modifiers;

constexpr int key_f1 = 0x70;
constexpr int key_down = 0x28;

TEST(KeyboardDecisions, WhatTheWindowDoesWithAKey) {
    struct row {
        const char* what;
        int key;
        modifiers held;
        bool esc_closes, enter_moves_focus, claimed;
        key_action expected;
    };
    const modifiers none{}, shift{false, true, false}, ctrl{true, false, false}, alt{false, false, true},
        ctrl_shift{true, true, false};
    const row rows[] = {
        {"Tab", keyboard::key_tab, none, true, false, false, key_action::focus_next},
        {"Shift+Tab", keyboard::key_tab, shift, true, false, false, key_action::focus_previous},
        {"Ctrl+Tab", keyboard::key_tab, ctrl, true, false, false, key_action::pass_on},
        {"Alt+Tab", keyboard::key_tab, alt, true, false, false, key_action::pass_on},
        {"Ctrl+Shift+Tab", keyboard::key_tab, ctrl_shift, true, false, false, key_action::pass_on},
        {"Esc", keyboard::key_escape, none, true, false, false, key_action::close_window},
        {"Esc without the option", keyboard::key_escape, none, false, false, false, key_action::pass_on},
        {"Shift+Esc", keyboard::key_escape, shift, true, false, false, key_action::pass_on},
        {"Ctrl+Esc", keyboard::key_escape, ctrl, true, false, false, key_action::pass_on},
        {"Alt+Esc", keyboard::key_escape, alt, true, false, false, key_action::pass_on},
        {"Enter, option off", keyboard::key_return, none, true, false, false, key_action::pass_on},
        {"Enter, option on", keyboard::key_return, none, true, true, false, key_action::focus_next},
        {"Shift+Enter, option on", keyboard::key_return, shift, true, true, false, key_action::pass_on},
        {"F1", key_f1, none, true, true, false, key_action::pass_on},
        {"arrow down", key_down, none, true, true, false, key_action::pass_on},
        {"Tab claimed by the focused control", keyboard::key_tab, none, true, false, true, key_action::pass_on},
        {"Esc claimed by the focused control", keyboard::key_escape, none, true, false, true, key_action::pass_on},
    };
    for (const row& r : rows) {
        tpl::window_record window;
        window.esc_closes = r.esc_closes;
        window.enter_moves_focus = r.enter_moves_focus;
        EXPECT_EQ(keyboard::decide_key(r.key, r.held, window, r.claimed), r.expected) << r.what;
    }
}

TEST(KeyboardDecisions, OnlyAnEditableMultiLineEditClaimsEnter) {
    struct row {
        const char* what;
        tpl::control_kind kind;
        bool multi_line;
        int input_mode;
        int key;
        bool expected;
    };
    using k = tpl::control_kind;
    const row rows[] = {
        {"multi-line edit, Enter", k::edit_box, true, 0, keyboard::key_return, true},
        {"multi-line password edit, Enter", k::edit_box, true, 2, keyboard::key_return, true},
        {"read-only multi-line edit, Enter", k::edit_box, true, 1, keyboard::key_return, false},
        {"single-line edit, Enter", k::edit_box, false, 0, keyboard::key_return, false},
        {"multi-line edit, Tab", k::edit_box, true, 0, keyboard::key_tab, false},
        {"multi-line edit, Esc", k::edit_box, true, 0, keyboard::key_escape, false},
        {"list box, Enter", k::list_box, true, 0, keyboard::key_return, false},
        {"button, Enter", k::button, false, 0, keyboard::key_return, false},
    };
    for (const row& r : rows) {
        tpl::control_record c;
        c.kind = r.kind;
        c.multi_line = r.multi_line;
        c.input_mode = r.input_mode;
        EXPECT_EQ(keyboard::control_claims_key(c, r.key), r.expected) << r.what;
    }
}

TEST(TabOrder, MainWindowOrderIsEditHoursMinutesTicksButton) {
    // The program's own template, as the window stands after loading: a control inside a group
    // box is shown only when the group box is.
    const auto windows = tpl::parse_window_templates(read_program_template_block());
    ASSERT_TRUE(windows.has_value() && windows->size() == 1) << "the program's template block";
    const std::vector<tpl::control_record>& controls = windows->front().controls;
    auto shown = [&](const tpl::control_record& c) {
        for (const tpl::control_record& parent : controls)
            if (parent.id == c.parent_id && !parent.visible) return false;
        return c.visible;
    };
    std::vector<keyboard::tab_candidate> candidates;
    for (const tpl::control_record& c : controls)
        candidates.push_back({c.tab_stop, shown(c), !c.disabled, c.tab_order_key});
    std::vector<std::string> order;
    for (const std::size_t i : keyboard::tab_order(candidates)) order.push_back(controls[i].name);
    EXPECT_EQ(order, (std::vector<std::string>{"编辑框1", "列表框1", "列表框2", "选择框1", "选择框2", "按钮1"}));
}

TEST(TabOrder, SortsByKeyAndLeavesOutHiddenDisabledAndNonStops) {
    struct row {
        const char* what;
        std::vector<keyboard::tab_candidate> candidates;
        std::vector<std::size_t> expected;
    };
    const row rows[] = {
        {"lower key first, equal keys latest first",
         {{true, true, true, 2}, {true, true, true, 1}, {true, true, true, 2}, {true, true, true, 1}},
         {3, 1, 2, 0}},
        {"negative keys before zero", {{true, true, true, 0}, {true, true, true, -1}}, {1, 0}},
        {"hidden, disabled and non-tab-stop left out",
         {{true, false, true, 0}, {true, true, false, 0}, {false, true, true, 0}, {true, true, true, 0}},
         {3}},
        {"nothing to focus", {{false, true, true, 0}}, {}},
        {"no controls", {}, {}},
    };
    for (const row& r : rows) EXPECT_EQ(keyboard::tab_order(r.candidates), r.expected) << r.what;
}

TEST(TabOrder, StepsWrapAround) {
    const std::vector<std::size_t> order{13, 7, 6, 4, 3, 2};
    struct row {
        const char* what;
        std::optional<std::size_t> current;
        bool backwards;
        std::optional<std::size_t> expected;
    };
    const row rows[] = {
        {"next", 13, false, 7},
        {"previous", 7, true, 13},
        {"next after the last wraps to the first", 2, false, 13},
        {"previous before the first wraps to the last", 13, true, 2},
        {"next from a control outside the order", 5, false, 13},
        {"previous from a control outside the order", 5, true, 2},
        {"next without a focused control", std::nullopt, false, 13},
        {"previous without a focused control", std::nullopt, true, 2},
    };
    for (const row& r : rows)
        EXPECT_EQ(keyboard::step_in_tab_order(order, r.current, r.backwards), r.expected) << r.what;

    const std::vector<std::size_t> single{4};
    EXPECT_EQ(keyboard::step_in_tab_order(single, 4, false), 4u) << "one control: Tab stays on it";
    EXPECT_EQ(keyboard::step_in_tab_order(single, 4, true), 4u);
    EXPECT_EQ(keyboard::step_in_tab_order({}, std::nullopt, false), std::nullopt) << "empty order";
}

}  // namespace
