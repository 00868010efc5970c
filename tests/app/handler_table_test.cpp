#include "app/handler_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scheduler/handlers.h"
#include "tests/support/program_window.h"
#include "ui/style/skin.h"
#include "ui/style/skinned_control.h"

namespace {

const named_handler* entry_named(std::string_view name) {
    for (const named_handler& h : program_handlers())
        if (h.name == name) return &h;
    return nullptr;
}

// Every name that the template binds leads to a handler, and every handler is bound: none is
// there for the tests alone.
TEST(HandlerTable, TheTemplateBindsEveryHandlerAndNothingElse) {
    const tpl::window_record window = program_main_window();
    std::multiset<std::string> bound;
    for (const auto& e : window.events) bound.insert(e.handler);
    for (const auto& c : window.controls)
        for (const auto& e : c.events) bound.insert(e.handler);
    std::multiset<std::string> handlers;
    for (const named_handler& h : program_handlers()) handlers.insert(std::string(h.name));
    EXPECT_EQ(bound, handlers);
    for (const std::string& name : bound) EXPECT_NE(resolve_binding(name), nullptr) << name;
}

// The name is the function's own, and the entry says whether the countdown outside follows it.
TEST(HandlerTable, EachNameRunsItsOwnHandlerFollowedAsItsEntrySays) {
    struct row {
        const char* name;
        handler_fn handler;  // null: a handler of the shell's own
        bool followed;
    };
    const row rows[] = {
        {"on_窗口_created", nullptr, false},
        {"on_按钮1_clicked", on_按钮1_clicked, true},
        {"on_选择框1_clicked", on_选择框1_clicked, false},
        {"on_选择框2_clicked", on_选择框2_clicked, false},
        {"on_时钟1_periodic", on_时钟1_periodic, true},
        {"on_当前时间变化时钟_periodic", on_当前时间变化时钟_periodic, false},
    };
    EXPECT_EQ(program_handlers().size(), std::size(rows));
    for (const row& r : rows) {
        const named_handler* entry = entry_named(r.name);
        ASSERT_NE(entry, nullptr) << r.name;
        if (r.handler) {
            EXPECT_EQ(entry->handler, r.handler) << r.name;
        }
        EXPECT_EQ(resolve_binding(r.name), entry->binding) << r.name;
        EXPECT_EQ(entry->binding != entry->handler, r.followed) << r.name;
    }
    for (const char* unknown : {"", "on_按钮1", "ON_按钮1_CLICKED", "on_按钮1_clicked ", "on_按钮2_clicked"})
        EXPECT_EQ(resolve_binding(unknown), nullptr) << "[" << unknown << "]";
}

TEST(HandlerTable, CreationCompleteSwitchesOnStyleThree) {
    const handler_fn created = resolve_binding("on_窗口_created");
    ASSERT_NE(created, nullptr);
    set_visual_style(0);
    created();
    EXPECT_EQ(skin_style_number(), 3);
    set_visual_style(0);
}

}  // namespace
