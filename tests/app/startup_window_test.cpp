// The main window as the shell loads it at start-up, with the program's own handlers: the order in
// which it comes together, as the thread's hooks see it. The frame is made hidden, then its
// controls are made and shown inside it, then the creation-complete handler runs (it switches the
// skin on, which reads the tick of every button it takes over), and only then is the frame shown.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/shell.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/message_sequence.h"
#include "ui/controls/control.h"
#include "ui/main_window_ids.h"
#include "ui/style/skin.h"
#include "ui/window_registry.h"

namespace {

// A step as a hook saw it; the window is named once the load is over and every window is known.
struct load_step {
    std::string what;
    HWND window;
};

sequence_recorder<load_step> steps;
HHOOK cbt_hook = nullptr, call_hook = nullptr;

LRESULT CALLBACK on_cbt(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* made = reinterpret_cast<CBT_CREATEWNDA*>(lparam)->lpcs;
        steps.add({made->style & WS_VISIBLE ? "create visible" : "create hidden", reinterpret_cast<HWND>(wparam)});
    } else if (code == HCBT_ACTIVATE) {
        steps.add({"activate", reinterpret_cast<HWND>(wparam)});
    }
    return CallNextHookEx(cbt_hook, code, wparam, lparam);
}

LRESULT CALLBACK on_call(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION) {
        const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
        if (call->message == WM_SHOWWINDOW) steps.add({call->wParam ? "show" : "hide", call->hwnd});
        if (call->message == BM_GETCHECK) steps.add({"read tick", call->hwnd});
    }
    return CallNextHookEx(call_hook, code, wparam, lparam);
}

// The windows of the loaded main window by name; other windows of the thread have none.
std::map<HWND, std::string> window_names;

std::string describe(const load_step& step) { return step.what + " " + window_names[step.window]; }

// The controls in the order the skin finds them: each window's children topmost first (the
// template order), each followed by its own children.
void in_finding_order(const std::vector<expected_control>& layout, const expected_control* parent,
                      std::vector<const expected_control*>& order) {
    for (const expected_control& c : layout) {
        const bool is_child = parent ? c.parent && &layout[*c.parent] == parent : !c.parent;
        if (!is_child) continue;
        order.push_back(&c);
        in_finding_order(layout, &c, order);
    }
}

TEST(StartupWindow, HiddenFrameThenItsControlsThenCreationCompleteThenShown) {
    const std::vector<expected_control> layout = main_window_layout();
    ASSERT_FALSE(layout.empty());
    initialise_shell();

    cbt_hook = SetWindowsHookExA(WH_CBT, on_cbt, nullptr, GetCurrentThreadId());
    call_hook = SetWindowsHookExA(WH_CALLWNDPROC, on_call, nullptr, GetCurrentThreadId());
    ASSERT_NE(cbt_hook, nullptr);
    ASSERT_NE(call_hook, nullptr);
    load_startup_window(ids::窗口);
    UnhookWindowsHookEx(call_hook);
    UnhookWindowsHookEx(cbt_hook);

    window_object* window = find_loaded_window(ids::窗口);
    ASSERT_NE(window, nullptr);
    window_names[window->hwnd()] = "窗口";
    for (const expected_control& c : layout) {
        const control* made = window->find_control(c.id);
        ASSERT_TRUE(made && made->hwnd()) << c.name << " has no window";
        window_names[made->hwnd()] = c.name;
    }

    std::vector<expected_step> expected = {"create hidden 窗口"};
    // Made from the last in the template to the first, so that the first ends up topmost.
    for (auto c = layout.rbegin(); c != layout.rend(); ++c) expected.push_back("create hidden " + c->name);
    for (const expected_control& c : layout)
        if (c.visible) expected.push_back("show " + c.name);
    std::vector<const expected_control*> found;
    in_finding_order(layout, nullptr, found);
    for (const expected_control* c : found)
        if (c->kind == "Button" || c->kind == "CheckBox") expected.push_back("read tick " + c->name);
    expected.push_back("show 窗口");
    // Whether the shown window becomes the active one is up to the system's foreground rules.
    expected.push_back(optional_step("activate 窗口"));

    const std::vector<load_step> of_the_window =
        steps.only([](const load_step& s) { return window_names.count(s.window) != 0; });
    EXPECT_TRUE(sequence_matches(of_the_window, expected));
    EXPECT_TRUE(IsWindowVisible(window->hwnd()));

    set_visual_style(0);
    DestroyWindow(window->hwnd());
}

}  // namespace
