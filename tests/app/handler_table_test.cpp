#include "app/handler_table.h"

#include <gtest/gtest.h>

#include "scheduler/handlers.h"
#include "tests/support/program_window.h"
#include "ui/style/skin.h"
#include "ui/style/skinned_control.h"

namespace {

TEST(HandlerTable, EveryBindingOfTheProgramTemplateResolves) {
    const tpl::window_record window = program_main_window();
    std::vector<const tpl::event_binding*> bindings;
    for (const auto& e : window.events) bindings.push_back(&e);
    for (const auto& c : window.controls)
        for (const auto& e : c.events) bindings.push_back(&e);
    EXPECT_EQ(bindings.size(), 6u) << "the window and five controls have one binding each";
    for (const tpl::event_binding* b : bindings) EXPECT_NE(resolve_handler(b->handler), nullptr) << b->handler;
}

TEST(HandlerTable, NamesLeadToTheirOwnHandlers) {
    struct row {
        const char* name;
        handler_fn handler;
    };
    const row rows[] = {
        {"on_按钮1_clicked", on_按钮1_clicked},
        {"on_选择框1_clicked", on_选择框1_clicked},
        {"on_选择框2_clicked", on_选择框2_clicked},
        {"on_时钟1_periodic", on_时钟1_periodic},
        {"on_当前时间变化时钟_periodic", on_当前时间变化时钟_periodic},
    };
    for (const row& r : rows) EXPECT_EQ(resolve_handler(r.name), r.handler) << r.name;
    for (const char* unknown : {"", "on_按钮1", "ON_按钮1_CLICKED", "on_按钮1_clicked ", "on_按钮2_clicked"})
        EXPECT_EQ(resolve_handler(unknown), nullptr) << "[" << unknown << "]";
}

TEST(HandlerTable, ArmingFiringAndTheClockAreFollowedByTheCountdownDisplay) {
    struct row {
        const char* name;
        bool followed;
    };
    const row rows[] = {
        {"on_窗口_created", false},    {"on_按钮1_clicked", true},  {"on_选择框1_clicked", false},
        {"on_选择框2_clicked", false}, {"on_时钟1_periodic", true}, {"on_当前时间变化时钟_periodic", true},
    };
    for (const row& r : rows) {
        const handler_fn bound = resolve_binding(r.name);
        ASSERT_NE(bound, nullptr) << r.name;
        if (r.followed) EXPECT_NE(bound, resolve_handler(r.name)) << r.name << " runs its handler alone";
        else EXPECT_EQ(bound, resolve_handler(r.name)) << r.name;
    }
    const tpl::window_record window = program_main_window();
    for (const auto& c : window.controls)
        for (const auto& e : c.events) EXPECT_NE(resolve_binding(e.handler), nullptr) << e.handler;
    for (const char* unknown : {"", "on_按钮1", "on_按钮2_clicked"}) EXPECT_EQ(resolve_binding(unknown), nullptr);
}

TEST(HandlerTable, CreationCompleteSwitchesOnStyleThree) {
    const handler_fn created = resolve_handler("on_窗口_created");
    ASSERT_NE(created, nullptr);
    set_visual_style(0);
    created();
    EXPECT_EQ(skin_style_number(), 3);
    set_visual_style(0);
}

}  // namespace
