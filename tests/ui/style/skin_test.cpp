// The skin against real windows: switching it on and off, which controls it takes over, the
// records it keeps, and the message sequences it produces when the mouse, the keyboard focus and
// button messages reach a skinned control.
#include "ui/style/skin.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "services/win32_handles.h"
#include "tests/support/hex.h"
#include "tests/support/message_pump.h"
#include "tests/support/message_sequence.h"
#include "tests/support/pixels.h"
#include "tests/support/test_window_class.h"
#include "tests/support/window_text.h"
#include "tests/support/real_pointer.h"
#include "ui/style/message_routing.h"

namespace {

namespace st = skin_state;

std::vector<MSG> mouse_messages_taken;  // mouse messages the thread took from its queue, in order

void note_mouse_message(const MSG& message) {
    if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) mouse_messages_taken.push_back(message);
}

constexpr DWORD wait_ms = 5000;  // for a state that the messages bring about

int records_of(HWND window) {
    int count = 0;
    for (const skinned_control* c = first_skinned_control(); c; c = c->next)
        if (c->window == window) ++count;
    return count;
}

int record_count() {
    int count = 0;
    for (const skinned_control* c = first_skinned_control(); c; c = c->next) ++count;
    return count;
}

WNDPROC window_proc(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

// The window's own pixels, frame included.
std::vector<COLORREF> capture(HWND window) { return capture_window(window).pixels; }

// --- the parent every test puts its controls in ------------------------------------------------

struct parent_log {
    std::vector<WPARAM> commands;   // WM_COMMAND wParam, in order
    HBRUSH colour_brush = nullptr;  // answer to WM_CTLCOLORBTN when set
    COLORREF colour_text = 0;
    std::function<void(WPARAM)> on_command;
};
parent_log parent_events;

LRESULT CALLBACK parent_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND) {
        parent_events.commands.push_back(wparam);
        if (parent_events.on_command) parent_events.on_command(wparam);
        return 0;
    }
    if (message == WM_CTLCOLORBTN && parent_events.colour_brush) {
        SetTextColor(reinterpret_cast<HDC>(wparam), parent_events.colour_text);
        return reinterpret_cast<LRESULT>(parent_events.colour_brush);
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

constexpr POINT parent_origin{100, 100};

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES | ICC_INTERNET_CLASSES | ICC_UPDOWN_CLASS |
                                                   ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_TAB_CLASSES |
                                                   ICC_DATE_CLASSES | ICC_HOTKEY_CLASS | ICC_LISTVIEW_CLASSES |
                                                   ICC_TREEVIEW_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&init));
        parent_events = {};
        parent = CreateWindowExA(0, test_window_class("skin_test_parent", parent_proc), "skin test",
                                 WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, parent_origin.x, parent_origin.y, 420, 300,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(parent, nullptr);
        SetForegroundWindow(parent);
        ASSERT_TRUE(pump_until([this] { return GetForegroundWindow() == parent; }, wait_ms, note_mouse_message))
            << "the parent is not active";
    }
    void TearDown() override {
        set_visual_style(0);
        set_skin_repaint(paint_skinned_control);
        DestroyWindow(parent);
        parent_events = {};
        EXPECT_EQ(record_count(), 0) << "records left after the skin was switched off";
    }
    HWND child(const char* cls, const char* text, DWORD style, int x = 10, int y = 10, int w = 100, int h = 30,
               int id = 0, HWND owner = nullptr) {
        HWND window =
            CreateWindowExA(0, cls, text, WS_CHILD | style, x, y, w, h, owner ? owner : parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(window, nullptr) << "cannot create a " << cls;
        return window;
    }
    HWND parent = nullptr;
};

// --- switching on and off ---------------------------------------------------------------------

TEST_F(SkinTest, SwitchesOnOffAndOnAgain) {
    HWND button = child("Button", "确定", WS_VISIBLE | BS_DEFPUSHBUTTON, 10, 10, 90, 28);
    HWND check = child("Button", "关机", WS_VISIBLE | BS_AUTOCHECKBOX, 10, 50, 90, 20);
    HWND edit = child("Edit", "12:00", WS_VISIBLE | WS_BORDER | ES_READONLY, 10, 80, 150, 22);
    HWND disabled_edit = child("Edit", "", WS_VISIBLE | WS_BORDER | WS_DISABLED, 10, 110, 150, 22);
    HWND group = child("Button", "分组", WS_VISIBLE | BS_GROUPBOX, 200, 10, 200, 150);
    HWND list = child("ListBox", "", WS_VISIBLE | WS_BORDER, 200, 170, 100, 60);
    HWND label = child("Static", "text", WS_VISIBLE, 10, 140, 80, 20);
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(check);
    pump_pending(note_mouse_message);
    const WNDPROC button_proc = window_proc(button), edit_proc = window_proc(edit);
    const std::vector<COLORREF> system_look = capture(button);

    for (std::int32_t off : {0, 4, -1}) {
        SCOPED_TRACE("style " + std::to_string(off) + " while off");
        EXPECT_EQ(set_visual_style(off), 0);
        EXPECT_EQ(skin_style_number(), off);
        EXPECT_EQ(record_count(), 0);
        EXPECT_EQ(window_proc(button), button_proc);
        EXPECT_TRUE(capture(button) == system_look) << "the button changed on screen";
    }

    struct expected_record {
        const char* name;
        HWND window;
        std::int32_t kind;
        std::uint32_t state;
        WNDPROC own;
    };
    const std::vector<expected_record> expected = {
        {"default push button", button, skin_kind::push_button, st::default_button, button_proc},
        {"focused, checked check box", check, skin_kind::check_box, st::focused | st::checked, button_proc},
        {"read-only edit", edit, skin_kind::edit, st::read_only, edit_proc},
        {"disabled edit", disabled_edit, skin_kind::edit, st::disabled, edit_proc},
        {"group box", group, skin_kind::group_box, 0, button_proc},
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("switched on, round " + std::to_string(round));
        EXPECT_EQ(set_visual_style(3), 1);
        EXPECT_EQ(skin_style_number(), 3);
        for (const expected_record& e : expected) {
            SCOPED_TRACE(e.name);
            ASSERT_EQ(records_of(e.window), 1) << "records of the control";
            const skinned_control* record = find_skinned_control(e.window);
            EXPECT_EQ(record->kind, e.kind);
            EXPECT_EQ(hex(record->state), hex(e.state));
            EXPECT_EQ(record->previous_proc, e.own) << "previous procedure is not the control's own";
            EXPECT_EQ(window_proc(e.window), skin_window_proc);
        }
        EXPECT_EQ(record_count(), static_cast<int>(expected.size())) << "records of other windows";
        EXPECT_EQ(records_of(list) + records_of(label) + records_of(parent), 0);
        EXPECT_FALSE(capture(button) == system_look) << "the button still shows the system look";
    }

    EXPECT_NE(set_visual_style(0), 0);
    EXPECT_EQ(record_count(), 0);
    for (const expected_record& e : expected) EXPECT_EQ(window_proc(e.window), e.own) << e.name;
    EXPECT_TRUE(capture(button) == system_look) << "the system look did not come back";
    EXPECT_EQ(set_visual_style(0), 0) << "switching off twice";
}

TEST_F(SkinTest, AnotherSchemeRestylesEveryControlAnew) {
    HWND button = child("Button", "OK", WS_VISIBLE | BS_PUSHBUTTON);
    ASSERT_EQ(set_visual_style(1), 1);
    const skinned_control* first = find_skinned_control(button);
    ASSERT_NE(first, nullptr);
    const std::vector<COLORREF> blue = capture(button);
    ASSERT_EQ(set_visual_style(2), 1);
    EXPECT_EQ(records_of(button), 1);
    EXPECT_EQ(skin_style_number(), 2);
    EXPECT_FALSE(capture(button) == blue) << "the olive scheme looks like the blue one";
}

// A procedure put in front of the skin's after the skin took the window over, as a control object
// does with a control created while the skin is on.
WNDPROC behind_front_proc = nullptr;
std::vector<UINT> front_seen;

LRESULT CALLBACK front_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_USER + 1 || message == WM_NCDESTROY) front_seen.push_back(message);
    return CallWindowProcA(behind_front_proc, window, message, wparam, lparam);
}

TEST_F(SkinTest, SwitchingAgainKeepsAProcedurePutInFrontOfTheSkinsLater) {
    ASSERT_EQ(set_visual_style(3), 1);
    HWND button = child("Button", "later", WS_VISIBLE | BS_PUSHBUTTON);
    ASSERT_EQ(window_proc(button), skin_window_proc);
    behind_front_proc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(front_proc)));
    front_seen.clear();
    std::vector<COLORREF> system_look;

    struct step {
        const char* what;
        std::int32_t style;
        int records;
    };
    const step steps[] = {{"switched on again", 3, 1}, {"switched off", 0, 0}, {"on once more", 3, 1}};
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        set_visual_style(s.style);
        EXPECT_EQ(records_of(button), s.records);
        EXPECT_EQ(window_proc(button), front_proc) << "the later procedure was cut out of the chain";
        front_seen.clear();
        SendMessageA(button, WM_USER + 1, 0, 0);
        EXPECT_EQ(front_seen, std::vector<UINT>{WM_USER + 1});
        if (s.records == 0) system_look = capture(button);
    }
    EXPECT_FALSE(capture(button) == system_look) << "switched on once more, the button shows the system look";
    DestroyWindow(button);
    EXPECT_EQ(std::count(front_seen.begin(), front_seen.end(), static_cast<UINT>(WM_NCDESTROY)), 1)
        << "the later procedure missed the window's end";
    EXPECT_EQ(records_of(button), 0);
}

// A probe window class named "Button", local to this module, lets the test see what the button
// procedure finds when the skin hands it WM_NCCREATE and WM_CREATE.
struct creation_view {
    bool subclassed;
    bool registered;
};
WNDPROC system_button_proc = nullptr;
std::vector<std::pair<UINT, creation_view>> probe_seen;

LRESULT CALLBACK probe_button_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE || message == WM_CREATE)
        probe_seen.push_back(
            {message, {window_proc(window) == skin_window_proc, find_skinned_control(window) != nullptr}});
    return CallWindowProcA(system_button_proc, window, message, wparam, lparam);
}

TEST_F(SkinTest, ControlCreatedLaterIsSubclassedBeforeItsOwnProcedureSeesWmCreate) {
    WNDCLASSEXA system{};
    system.cbSize = sizeof system;
    ASSERT_TRUE(GetClassInfoExA(nullptr, "Button", &system));
    system_button_proc = system.lpfnWndProc;
    WNDCLASSEXA probe = system;
    probe.style &= ~CS_GLOBALCLASS;
    probe.lpfnWndProc = probe_button_proc;
    probe.hInstance = GetModuleHandleA(nullptr);
    probe.lpszClassName = "Button";
    ASSERT_NE(RegisterClassExA(&probe), 0);

    ASSERT_EQ(set_visual_style(3), 1);
    probe_seen.clear();
    HWND button = child("Button", "later", WS_VISIBLE | BS_PUSHBUTTON);
    ASSERT_NE(button, nullptr);

    ASSERT_EQ(probe_seen.size(), 2u);
    EXPECT_EQ(probe_seen[0].first, static_cast<UINT>(WM_NCCREATE));
    EXPECT_FALSE(probe_seen[0].second.registered) << "registered before WM_CREATE";
    EXPECT_EQ(probe_seen[1].first, static_cast<UINT>(WM_CREATE));
    EXPECT_TRUE(probe_seen[1].second.subclassed) << "the button procedure saw WM_CREATE before the skin";
    EXPECT_TRUE(probe_seen[1].second.registered);
    ASSERT_EQ(records_of(button), 1);
    EXPECT_EQ(find_skinned_control(button)->previous_proc, probe_button_proc);

    set_visual_style(0);
    DestroyWindow(button);
    // A class cannot go while a window of it exists.
    EXPECT_TRUE(UnregisterClassA("Button", GetModuleHandleA(nullptr))) << "the probe class stays registered";
    HWND unskinned = child("Button", "after", WS_VISIBLE | BS_PUSHBUTTON);
    EXPECT_EQ(records_of(unskinned), 0) << "created after switching off";
}

// A thread timer runs inside the message box's own loop, on the GUI thread, where the records are.
struct box_report {
    bool seen = false;
    std::vector<int> skinned_buttons, plain_buttons;
    int skinned_others = 0, plain_others = 0;
};
box_report box_seen;

BOOL CALLBACK inspect_box_child(HWND child, LPARAM) {
    const bool skinned = find_skinned_control(child) != nullptr;
    if (lstrcmpiA(window_class(child).c_str(), "Button") == 0) {
        if (IsWindowVisible(child))
            (skinned ? box_seen.skinned_buttons : box_seen.plain_buttons).push_back(GetDlgCtrlID(child));
    } else {
        ++(skinned ? box_seen.skinned_others : box_seen.plain_others);
    }
    return TRUE;
}

BOOL CALLBACK find_box(HWND window, LPARAM found) {
    if (window_class(window) == "#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK inspect_message_box(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), find_box, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, timer);
    box_seen.seen = true;
    EnumChildWindows(box, inspect_box_child, 0);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(SkinTest, MessageBoxShownAfterSwitchingOnHasSkinnedButtons) {
    ASSERT_EQ(set_visual_style(3), 1);
    box_seen = {};
    ASSERT_NE(SetTimer(nullptr, 0, 100, inspect_message_box), 0u);
    EXPECT_EQ(MessageBoxA(parent, "您要选择关机或睡眠的时间哦！", "提示", MB_OKCANCEL | MB_ICONINFORMATION), IDOK);
    ASSERT_TRUE(box_seen.seen);
    EXPECT_EQ(record_count(), 0) << "records of the closed box's buttons";
    std::sort(box_seen.skinned_buttons.begin(), box_seen.skinned_buttons.end());
    EXPECT_EQ(box_seen.skinned_buttons, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_TRUE(box_seen.plain_buttons.empty()) << box_seen.plain_buttons.size() << " buttons kept the system look";
    EXPECT_EQ(box_seen.skinned_others, 0) << "the text or icon was skinned";
    EXPECT_GE(box_seen.plain_others, 2) << "the box's text and icon statics";
}

// --- classification -----------------------------------------------------------------------------

struct classify_case {
    const char* name;
    const char* cls;
    const char* text;
    DWORD style;  // besides WS_CHILD
    std::int32_t kind;
    int registered = -1;  // by the creation hook; -1: as the kind says
};

// Radio buttons, combo boxes, up-downs and combo lists are classified but not taken over.
bool registered(std::int32_t kind) {
    return kind == skin_kind::push_button || kind == skin_kind::check_box || kind == skin_kind::edit ||
           kind == skin_kind::group_box;
}

TEST_F(SkinTest, ClassifiesControlsAndRegistersOnlyTheKindsItPaints) {
    const std::vector<classify_case> table = {
        {"push button", "Button", "OK", WS_VISIBLE | BS_PUSHBUTTON, skin_kind::push_button},
        {"default push button", "Button", "OK", WS_VISIBLE | BS_DEFPUSHBUTTON, skin_kind::push_button},
        {"class name in capitals", "BUTTON", "OK", WS_VISIBLE | BS_PUSHBUTTON, skin_kind::push_button},
        {"bitmap button", "Button", "OK", WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, skin_kind::none},
        {"bitmap check box", "Button", "OK", WS_VISIBLE | BS_AUTOCHECKBOX | BS_BITMAP, skin_kind::none},
        {"owner-drawn button", "Button", "OK", WS_VISIBLE | BS_OWNERDRAW, skin_kind::none},
        {"push box", "Button", "OK", WS_VISIBLE | BS_PUSHBOX, skin_kind::none},
        {"hidden text-less WS_CHILD|WS_TABSTOP button", "Button", "", WS_TABSTOP, skin_kind::none},
        // WS_VISIBLE is only set after WM_CREATE, so the hook still sees the plain style.
        {"visible text-less tab-stop button", "Button", "", WS_VISIBLE | WS_TABSTOP, skin_kind::push_button, 0},
        {"hidden tab-stop button with text", "Button", "x", WS_TABSTOP, skin_kind::push_button},
        {"hidden text-less button without tab stop", "Button", "", 0, skin_kind::push_button},
        {"check box", "Button", "x", BS_CHECKBOX, skin_kind::check_box},
        {"auto check box", "Button", "x", BS_AUTOCHECKBOX, skin_kind::check_box},
        {"three-state", "Button", "x", BS_3STATE, skin_kind::check_box},
        {"auto three-state", "Button", "x", BS_AUTO3STATE, skin_kind::check_box},
        {"push-like check box", "Button", "x", BS_AUTOCHECKBOX | BS_PUSHLIKE, skin_kind::push_button},
        {"radio button", "Button", "x", BS_RADIOBUTTON, skin_kind::radio_button},
        {"auto radio button", "Button", "x", BS_AUTORADIOBUTTON, skin_kind::radio_button},
        {"push-like radio button", "Button", "x", BS_AUTORADIOBUTTON | BS_PUSHLIKE, skin_kind::push_button},
        {"group box", "Button", "x", BS_GROUPBOX, skin_kind::group_box},
        {"edit", "Edit", "x", WS_BORDER, skin_kind::edit},
        {"edit, class name in capitals", "EDIT", "x", WS_BORDER, skin_kind::edit},
        {"drop-down combo box", "ComboBox", "", CBS_DROPDOWN, skin_kind::combo_box},
        {"drop-down list combo box", "ComboBox", "", CBS_DROPDOWNLIST, skin_kind::combo_box},
        {"simple combo box", "ComboBox", "", CBS_SIMPLE, skin_kind::none},
        {"up-down", UPDOWN_CLASSA, "", 0, skin_kind::up_down},
        {"scroll bar", "ScrollBar", "", SBS_HORZ, skin_kind::scroll_bar},
        {"month calendar", MONTHCAL_CLASSA, "", 0, skin_kind::month_calendar},
        {"tab control", WC_TABCONTROLA, "", 0, skin_kind::tab_control},
        {"progress bar", PROGRESS_CLASSA, "", 0, skin_kind::progress_bar},
        {"trackbar", TRACKBAR_CLASSA, "", 0, skin_kind::trackbar},
        {"list box", "ListBox", "", 0, skin_kind::none},
        {"static", "Static", "x", 0, skin_kind::none},
        {"IP address control", WC_IPADDRESSA, "", 0, skin_kind::none},
        {"hot key control", HOTKEY_CLASSA, "", 0, skin_kind::none},
        {"list view", WC_LISTVIEWA, "", 0, skin_kind::none},
        {"tree view", WC_TREEVIEWA, "", 0, skin_kind::none},
        {"date-time picker", DATETIMEPICK_CLASSA, "", 0, skin_kind::none},
    };
    ASSERT_EQ(set_visual_style(3), 1);
    for (const classify_case& c : table) {
        SCOPED_TRACE(c.name);
        HWND window = child(c.cls, c.text, c.style, 10, 10, 150, 100);
        EXPECT_EQ(classify_control(window), c.kind);
        const int expected_records = c.registered >= 0 ? c.registered : registered(c.kind) ? 1 : 0;
        EXPECT_EQ(records_of(window), expected_records) << "registered by the creation hook";
        DestroyWindow(window);
    }
}

struct found_children {
    std::vector<HWND> windows;
};
BOOL CALLBACK collect_child(HWND window, LPARAM found) {
    reinterpret_cast<found_children*>(found)->windows.push_back(window);
    return TRUE;
}

std::vector<HWND> children_of_class(HWND window, const char* cls) {
    found_children all;
    EnumChildWindows(window, collect_child, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> matching;
    for (HWND w : all.windows)
        if (lstrcmpiA(window_class(w).c_str(), cls) == 0) matching.push_back(w);
    return matching;
}

TEST_F(SkinTest, ClassifiesTheInnerWindowsOfCompositeControls) {
    ASSERT_EQ(set_visual_style(3), 1);
    HWND address = child(WC_IPADDRESSA, "", WS_VISIBLE, 10, 10, 150, 24);
    const std::vector<HWND> address_edits = children_of_class(address, "Edit");
    EXPECT_EQ(address_edits.size(), 4u) << "edit fields of the IP-address control";
    for (HWND edit : address_edits) {
        EXPECT_EQ(classify_control(edit), skin_kind::none) << "an edit inside an IP-address control";
        EXPECT_EQ(records_of(edit), 0);
    }

    HWND combo = child("ComboBox", "", WS_VISIBLE | CBS_DROPDOWN, 10, 50, 150, 120);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    EXPECT_EQ(classify_control(info.hwndItem), skin_kind::edit) << "the edit of a drop-down combo box";
    EXPECT_EQ(records_of(info.hwndItem), 1);
    EXPECT_EQ(classify_control(info.hwndList), skin_kind::combo_list);
    EXPECT_EQ(records_of(info.hwndList), 0);
    EXPECT_EQ(records_of(combo), 0);
}

// --- records across destruction -----------------------------------------------------------------

TEST_F(SkinTest, DestroyingAControlRemovesItsRecordAndAReusedHandleIsRegisteredAfresh) {
    ASSERT_EQ(set_visual_style(3), 1);
    HWND keep = child("Button", "stays", WS_VISIBLE | BS_PUSHBUTTON, 10, 60);
    HWND gone = child("Button", "goes", WS_VISIBLE | BS_PUSHBUTTON);
    const WNDPROC button_proc = find_skinned_control(gone)->previous_proc;
    ASSERT_EQ(record_count(), 2);
    DestroyWindow(gone);
    EXPECT_EQ(records_of(gone), 0);
    EXPECT_EQ(record_count(), 1);
    EXPECT_EQ(records_of(keep), 1);

    // Wine hands a freed handle value out again only after 65535 generations; whether or not the
    // next window gets the old value, it must get a record of its own and no stale one may remain.
    HWND next = child("Edit", "", WS_BORDER, 10, 10, 80, 20);
    if (next == gone) std::printf("the handle value %p came back\n", static_cast<void*>(next));
    EXPECT_EQ(records_of(next), 1) << "the window created after the destruction";
    EXPECT_EQ(find_skinned_control(next)->kind, skin_kind::edit);
    EXPECT_NE(find_skinned_control(next)->previous_proc, button_proc) << "the old button's record";
    for (const skinned_control* c = first_skinned_control(); c; c = c->next)
        EXPECT_TRUE(IsWindow(c->window)) << "stale record for " << c->window;
    EXPECT_EQ(record_count(), 2);
}

TEST_F(SkinTest, MessagesForAWindowWithoutARecordGoNowhere) {
    HWND button = child("Button", "plain", WS_VISIBLE | BS_PUSHBUTTON);
    EXPECT_EQ(skin_window_proc(button, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(skin_window_proc(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed")), 0);
    EXPECT_EQ(window_text(button), "plain") << "the message reached the button";
}

// --- message sequences --------------------------------------------------------------------------
// Each skinned control in these tests sits between two logging procedures: "in" sees what reaches
// the skin, "own" what the skin passes on to the control's own procedure. Paints are logged through
// the repaint seam with the state they draw and the message that the skin was handling.

enum class source { in, own, paint, parent };
struct event {
    source from;
    UINT message;         // for paints: the message being handled
    std::uint32_t value;  // paints: state flags; parent: WM_COMMAND wParam; else wParam
};
sequence_recorder<event> events;
std::vector<UINT> handling;  // messages the "in" logger is inside of, innermost last
WNDPROC logged_skin_proc = nullptr, logged_own_proc = nullptr;
std::function<void(HWND, UINT)> own_hook;  // runs inside the own procedure, before it

LRESULT CALLBACK log_in(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    events.add({source::in, message, static_cast<std::uint32_t>(wparam)});
    handling.push_back(message);
    const LRESULT result = CallWindowProcA(logged_skin_proc, window, message, wparam, lparam);
    handling.pop_back();
    return result;
}
LRESULT CALLBACK log_own(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    events.add({source::own, message, static_cast<std::uint32_t>(wparam)});
    if (own_hook) own_hook(window, message);
    return CallWindowProcA(logged_own_proc, window, message, wparam, lparam);
}
void log_paint(skinned_control& control) {
    events.add({source::paint, handling.empty() ? 0u : handling.back(), control.state});
    paint_skinned_control(control);
}

std::string describe(const event& e) {
    const char* names[] = {"in", "own", "paint", "parent"};
    return std::string(names[static_cast<int>(e.from)]) + "(" + hex(e.message) + "," + hex(e.value) + ")";
}

bool operator==(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

bool taken(
    UINT message, const std::function<bool(const MSG&)>& also = [](const MSG&) { return true; }) {
    return std::any_of(mouse_messages_taken.begin(), mouse_messages_taken.end(),
                       [&](const MSG& m) { return m.message == message && also(m); });
}

// The pointer is moved as a user's mouse moves it (tests/support/real_pointer.h): under Wine,
// with Wine's own moves a report of the position from before the move can come between the move
// and a control's TrackMouseEvent, and Wine then takes the pointer to be outside and never tracks
// the leave.
::testing::AssertionResult move_pointer(POINT screen) {
    POINT now{};
    GetCursorPos(&now);
    if (now == screen) {
        // A move to where the pointer already is makes no event: go one pixel aside first.
        const ::testing::AssertionResult aside = move_pointer({screen.x + 1, screen.y});
        if (!aside) return aside;
    }
    mouse_messages_taken.clear();
    DWORD error = 0;
    if (!move_real_pointer(screen, &error))
        return ::testing::AssertionFailure() << "cannot move the pointer, error " << error;
    if (!pump_until([screen] { return taken(WM_MOUSEMOVE, [screen](const MSG& m) { return m.pt == screen; }); },
                    wait_ms, note_mouse_message))
        return ::testing::AssertionFailure() << "no mouse move at " << screen.x << "," << screen.y << " arrived";
    return ::testing::AssertionSuccess();
}

// A press or release of the left button where the pointer is, once the thread has taken it.
::testing::AssertionResult left_button(bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    mouse_messages_taken.clear();
    SendInput(1, &input, sizeof input);
    const UINT expected = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    if (!pump_until([expected] { return taken(expected); }, wait_ms, note_mouse_message))
        return ::testing::AssertionFailure() << "the left button " << (down ? "press" : "release") << " did not arrive";
    return ::testing::AssertionSuccess();
}

class SkinSequenceTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        events.clear();
        handling.clear();
        own_hook = nullptr;
        set_skin_repaint(log_paint);
    }
    void TearDown() override {
        own_hook = nullptr;
        SkinTest::TearDown();
    }
    // A skinned control between the two loggers.
    HWND logged(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
        HWND window = child(cls, text, style, x, y, w, h, id);
        logged_own_proc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(log_own)));
        EXPECT_EQ(set_visual_style(3), 1);
        EXPECT_EQ(records_of(window), 1);
        logged_skin_proc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(log_in)));
        pump_pending(note_mouse_message);
        events.clear();
        return window;
    }
    POINT screen(int x, int y) const { return {parent_origin.x + x, parent_origin.y + y}; }
};

bool is_mouse_event(const event& e) {
    return (e.from == source::in || e.from == source::own) && (e.message == WM_MOUSEMOVE || e.message == WM_MOUSELEAVE);
}

TEST_F(SkinSequenceTest, MouseAcrossAButtonPaintsHotOnceOnEntryAndNormalOnceOnLeaving) {
    HWND button = logged("Button", "确定", WS_VISIBLE | BS_PUSHBUTTON, 100, 100, 120, 40, 7);
    ASSERT_TRUE(move_pointer(screen(20, 20)));
    events.clear();

    const POINT inside[] = {screen(110, 110), screen(150, 120), screen(200, 130)};
    for (POINT p : inside) ASSERT_TRUE(move_pointer(p));
    EXPECT_EQ(hex(find_skinned_control(button)->state), hex(st::hot)) << "while over the button";
    ASSERT_TRUE(move_pointer(screen(20, 20)));
    // Wine notices the leave at its next poll of the pointer.
    pump_until([button] { return find_skinned_control(button)->state == 0; }, wait_ms, note_mouse_message);
    EXPECT_EQ(hex(find_skinned_control(button)->state), hex(0)) << "after leaving";

    const std::vector<event> got =
        events.only([](const event& e) { return is_mouse_event(e) || e.from == source::paint; });
    // Every move the skin receives reaches the button once; only entry and exit paint.
    std::vector<event> expected = {
        {source::in, WM_MOUSEMOVE, 0}, {source::own, WM_MOUSEMOVE, 0}, {source::paint, WM_MOUSEMOVE, st::hot}};
    int moves = 0;
    for (const event& e : got) moves += e.from == source::in && e.message == WM_MOUSEMOVE;
    EXPECT_GE(moves, 3) << "mouse moves over the button";
    for (int i = 1; i < moves; ++i) {
        expected.push_back({source::in, WM_MOUSEMOVE, 0});
        expected.push_back({source::own, WM_MOUSEMOVE, 0});
    }
    expected.push_back({source::in, WM_MOUSELEAVE, 0});
    expected.push_back({source::own, WM_MOUSELEAVE, 0});
    expected.push_back({source::paint, WM_MOUSELEAVE, 0});
    EXPECT_TRUE(sequence_matches(got, expected));
}

TEST_F(SkinSequenceTest, AButtonThePointerLeftBeforeItsFirstMoveWasHandledStopsBeingHot) {
    HWND button = logged("Button", "确定", WS_VISIBLE | BS_PUSHBUTTON, 100, 100, 120, 40, 7);
    ASSERT_TRUE(move_pointer(screen(20, 20)));
    events.clear();
    // A move over the button that is handled only after the pointer has jumped away again.
    SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    pump_until([button] { return find_skinned_control(button)->state == 0; }, wait_ms, note_mouse_message);
    EXPECT_EQ(hex(find_skinned_control(button)->state), hex(0)) << "still hot";
    EXPECT_TRUE(
        sequence_matches(events.only([](const event& e) { return is_mouse_event(e) || e.from == source::paint; }),
                         {{source::in, WM_MOUSEMOVE, 0},
                          {source::own, WM_MOUSEMOVE, 0},
                          {source::paint, WM_MOUSEMOVE, st::hot},
                          {source::in, WM_MOUSELEAVE, 0},
                          {source::own, WM_MOUSELEAVE, 0},
                          {source::paint, WM_MOUSELEAVE, 0}}));
}

TEST_F(SkinSequenceTest, DraggingOntoAButtonDoesNotMakeItHot) {
    HWND button = logged("Button", "确定", WS_VISIBLE | BS_PUSHBUTTON, 100, 100, 120, 40, 7);
    ASSERT_TRUE(move_pointer(screen(20, 20)));
    ASSERT_TRUE(left_button(true));
    events.clear();
    ASSERT_TRUE(move_pointer(screen(110, 110)));
    ASSERT_TRUE(move_pointer(screen(150, 120)));
    EXPECT_EQ(hex(find_skinned_control(button)->state), hex(0)) << "dragged onto the button";
    ASSERT_TRUE(move_pointer(screen(20, 20)));
    ASSERT_TRUE(left_button(false));
    pump_for(600, note_mouse_message);  // time for a leave notification, which must not come: the button never was hot

    const std::vector<event> got =
        events.only([](const event& e) { return is_mouse_event(e) || e.from == source::paint; });
    // Each move reaches the button once and none paints.
    std::vector<event> expected;
    for (const event& e : got) {
        if (e.from != source::in || e.message != WM_MOUSEMOVE) continue;
        expected.push_back({source::in, WM_MOUSEMOVE, MK_LBUTTON});
        expected.push_back({source::own, WM_MOUSEMOVE, MK_LBUTTON});
    }
    EXPECT_GE(expected.size(), 4u) << "mouse moves over the button";
    EXPECT_TRUE(sequence_matches(got, expected));
}

TEST_F(SkinSequenceTest, AClickPaintsPressedThenReleasedBeforeTheParentHearsOfIt) {
    HWND button = logged("Button", "确定", WS_VISIBLE | BS_PUSHBUTTON, 100, 100, 120, 40, 7);
    ASSERT_TRUE(move_pointer(screen(150, 120)));
    events.clear();
    parent_events.on_command = [](WPARAM wparam) {
        events.add({source::parent, WM_COMMAND, static_cast<std::uint32_t>(wparam)});
    };
    ASSERT_TRUE(left_button(true));
    ASSERT_TRUE(left_button(false));
    pump_until([] { return !parent_events.commands.empty(); }, wait_ms, note_mouse_message);

    const std::vector<event> got = events.only([](const event& e) {
        return e.from == source::parent || (e.from == source::paint && e.message == BM_SETSTATE);
    });
    const std::uint32_t over = st::hot | st::focused;
    EXPECT_TRUE(sequence_matches(got, {{source::paint, BM_SETSTATE, over | st::pressed},
                                       {source::paint, BM_SETSTATE, over},
                                       {source::parent, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED)}}));
    EXPECT_EQ(hex(find_skinned_control(button)->state), hex(over));
}

// One operation on a skinned check box, the message whose handling must repaint it once, and the
// state flags that repaint shows. The rows run in order on the same control.
struct state_case {
    const char* name;
    std::function<void(HWND)> operate;
    UINT message;
    std::uint32_t state_after;
};

TEST_F(SkinSequenceTest, StateChangesRepaintOnceWithTheNewState) {
    HWND box = logged("Button", "睡眠", WS_VISIBLE | BS_AUTO3STATE, 100, 100, 120, 24, 8);
    HWND elsewhere = child("ListBox", "", WS_VISIBLE | WS_BORDER, 10, 200, 80, 40);
    const auto send = [](UINT message, WPARAM wparam) {
        return [message, wparam](HWND w) { SendMessageA(w, message, wparam, TRUE); };
    };
    const std::vector<state_case> table = {
        {"BM_SETCHECK 1", send(BM_SETCHECK, BST_CHECKED), BM_SETCHECK, st::checked},
        {"BM_SETCHECK 2 sets indeterminate and clears checked", send(BM_SETCHECK, BST_INDETERMINATE), BM_SETCHECK,
         st::indeterminate},
        {"BM_SETCHECK 0", send(BM_SETCHECK, BST_UNCHECKED), BM_SETCHECK, 0},
        {"BM_SETSTATE TRUE", send(BM_SETSTATE, TRUE), BM_SETSTATE, st::pressed},
        {"BM_SETSTATE FALSE", send(BM_SETSTATE, FALSE), BM_SETSTATE, 0},
        {"BM_SETSTYLE default push button", send(BM_SETSTYLE, BS_DEFPUSHBUTTON), BM_SETSTYLE, st::default_button},
        {"BM_SETSTYLE back to three-state", send(BM_SETSTYLE, BS_AUTO3STATE), BM_SETSTYLE, 0},
        {"disabled", [](HWND w) { EnableWindow(w, FALSE); }, WM_ENABLE, st::disabled},
        {"enabled", [](HWND w) { EnableWindow(w, TRUE); }, WM_ENABLE, 0},
        {"focused", [](HWND w) { SetFocus(w); }, WM_SETFOCUS, st::focused},
        {"focus elsewhere", [elsewhere](HWND) { SetFocus(elsewhere); }, WM_KILLFOCUS, 0},
    };
    for (const state_case& c : table) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.operate(box);
        pump_pending(note_mouse_message);
        const std::vector<event> own =
            events.only([&](const event& e) { return e.from == source::own && e.message == c.message; });
        EXPECT_EQ(own.size(), 1u) << "the check box's own procedure got the message " << own.size() << " times";
        EXPECT_TRUE(sequence_matches(
            events.only([&](const event& e) { return e.from == source::paint && e.message == c.message; }),
            {{source::paint, c.message, c.state_after}}));
        EXPECT_EQ(hex(find_skinned_control(box)->state), hex(c.state_after));
    }
    SendMessageA(box, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_INDETERMINATE) << "the check box's own state";
}

TEST_F(SkinSequenceTest, ReadOnlyChangesReachTheEditButKeepTheRegisteredFlag) {
    HWND edit = logged("Edit", "12:00", WS_VISIBLE | WS_BORDER, 100, 100, 150, 22, 9);
    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    EXPECT_NE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY, 0) << "the edit did not become read-only";
    EXPECT_EQ(find_skinned_control(edit)->state & st::read_only, 0u);
    EXPECT_TRUE(sequence_matches(events.only([](const event& e) { return e.message == EM_SETREADONLY; }),
                                 {{source::in, EM_SETREADONLY, TRUE}, {source::own, EM_SETREADONLY, TRUE}}));
}

TEST_F(SkinSequenceTest, ErasingTheBackgroundTakesTheParentsColours) {
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    parent_events.colour_brush = brush;
    parent_events.colour_text = RGB(0x65, 0x43, 0x21);
    HWND button = logged("Button", "确定", WS_VISIBLE | BS_PUSHBUTTON, 100, 100, 120, 40, 7);
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    const skinned_control* record = find_skinned_control(button);
    EXPECT_EQ(record->background_brush, brush);
    EXPECT_EQ(hex(record->background_colour), hex(RGB(0x12, 0x34, 0x56)));
    EXPECT_EQ(hex(record->text_colour), hex(RGB(0x65, 0x43, 0x21)));
    EXPECT_TRUE(sequence_matches(events.only([](const event& e) { return e.from == source::paint; }),
                                 {{source::paint, WM_PAINT, 0}}));
    set_visual_style(0);
    DeleteObject(brush);
}

// A repaint of the whole control: the skin begins the WM_PAINT itself and paints the control once,
// at its end (the WM_NCPAINT that its BeginPaint sends paints nothing); the edit draws its text
// into that paint's context, which its procedure gets as wParam; a button's procedure gets no
// WM_PAINT, whose picture is all the skin's.
TEST_F(SkinSequenceTest, AWholeRepaintPaintsOnceAtTheEndOfThePaintTheSkinBegins) {
    struct kind_case {
        const char* name;
        const char* class_name;
        DWORD style;
        bool own_paints;
    };
    const kind_case cases[] = {
        {"push button", "Button", BS_PUSHBUTTON, false},
        {"check box", "Button", BS_AUTOCHECKBOX, false},
        {"group box", "Button", BS_GROUPBOX, false},
        {"edit", "Edit", WS_BORDER, true},
    };
    for (const kind_case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = logged(c.class_name, "关机", WS_VISIBLE | c.style, 100, 100, 150, 40, 7);
        // The frame and the background are left to the paint, whose BeginPaint sends their messages.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        EXPECT_TRUE(sequence_matches(events.only([](const event& e) { return e.from == source::paint; }),
                                     {{source::paint, WM_PAINT, 0}}));
        const std::vector<event> own =
            events.only([](const event& e) { return e.from == source::own && e.message == WM_PAINT; });
        if (c.own_paints) {
            ASSERT_EQ(own.size(), 1u) << "the edit's own WM_PAINT";
            EXPECT_NE(own[0].value, 0u) << "the edit got no context to paint into";
        } else {
            EXPECT_TRUE(own.empty()) << "the button's own procedure painted";
        }
        set_visual_style(0);
        DestroyWindow(window);
    }
}

// A frameless control is painted through the context of its WM_PAINT, as the system's own
// controls are: only the part that was invalid is drawn again, and what the window shows
// elsewhere stays.
TEST_F(SkinTest, ARepaintOfPartOfAFramelessControlDrawsOnlyThatPart) {
    struct kind_case {
        const char* name;
        DWORD style;
    };
    const kind_case cases[] = {
        {"push button", BS_PUSHBUTTON}, {"check box", BS_AUTOCHECKBOX}, {"group box", BS_GROUPBOX}};
    constexpr COLORREF scribble = RGB(0x01, 0xFE, 0x03);  // no painter draws it
    for (const kind_case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = child("Button", "关机", WS_VISIBLE | c.style, 100, 100, 150, 40);
        ASSERT_EQ(set_visual_style(3), 1);
        pump_pending(note_mouse_message);
        {
            const window_dc dc = window_dc::whole_window(window);
            const RECT all{0, 0, 150, 40};
            FillRect(dc.get(), &all, solid_brush(scribble).get());
        }
        const RECT left{0, 0, 75, 40};
        RedrawWindow(window, &left, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const window_pixels shown = capture_window(window);
        int drawn_left = 0, drawn_right = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) (x < 75 ? drawn_left : drawn_right) += shown.at(x, y) != scribble;
        EXPECT_GT(drawn_left, 0) << "the invalid part was not drawn";
        EXPECT_EQ(drawn_right, 0) << "pixels drawn outside the invalid part";
        set_visual_style(0);
        DestroyWindow(window);
    }
}

TEST_F(SkinSequenceTest, AControlDestroyedByItsOwnProcedureIsNotPaintedAfterwards) {
    HWND button = logged("Button", "确定", WS_VISIBLE | BS_PUSHBUTTON, 100, 100, 120, 40, 7);
    own_hook = [](HWND window, UINT message) {
        if (message == WM_SETFOCUS) DestroyWindow(window);
    };
    SetFocus(button);
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(records_of(button), 0);
    // Losing the focus while being destroyed still repaints; the focus message it was destroyed in
    // must not, its record is gone.
    EXPECT_TRUE(sequence_matches(
        events.only([](const event& e) { return e.from == source::paint && e.message == WM_SETFOCUS; }),
        std::vector<event>{}));
}

}  // namespace
