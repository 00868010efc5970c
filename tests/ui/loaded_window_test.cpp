// The machinery of loaded windows (building, messages, focus, keys, the end of the loop), checked
// on real windows with the main window as the program builds it from its own template.
// The skin is not switched on here: the creation-complete handler is replaced by a recorder, so
// what is checked is the window as built.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/gdi_objects.h"
#include "tests/support/hex.h"
#include "tests/support/control_records.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "tests/support/program_window.h"
#include "tests/support/test_window_class.h"
#include "tests/support/window_text.h"
#include "tests/support/wine_or_windows.h"
#include "ui/controls/control.h"
#include "ui/controls/events.h"
#include "ui/loaded_window.h"
#include "ui/main_window_ids.h"
#include "ui/window_registry.h"

namespace {

const COLORREF button_face_at_start = GetSysColor(COLOR_BTNFACE);

// What the creation-complete handler saw when it ran.
struct creation_observation {
    int calls = 0;
    bool window_visible = true;
    bool window_found = false;
    int children = 0;
    int hold_count = -1;
    bool test_message_still_queued = false;
} created;

constexpr UINT queued_test_message = WM_APP + 17;

BOOL CALLBACK count_child(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

void record_creation_complete() {
    ++created.calls;
    window_object* w = find_loaded_window(ids::窗口);
    created.window_found = w != nullptr;
    if (w) {
        created.window_visible = IsWindowVisible(w->hwnd()) != FALSE;
        EnumChildWindows(w->hwnd(), count_child, reinterpret_cast<LPARAM>(&created.children));
    }
    created.hold_count = event_hold_count();
    MSG m;
    created.test_message_still_queued =
        PeekMessageA(&m, nullptr, queued_test_message, queued_test_message, PM_NOREMOVE);
}

void ignore_event() {}

handler_fn recording_resolver(std::string_view name) {
    return name == "on_窗口_created" ? record_creation_complete : ignore_event;
}

// The Win32 realisation that each kind gets with the properties that this window gives its
// controls; visibility and tab stops come from the layout table.
struct realisation {
    const char* kind;
    const char* win32_class;  // null: one of the program's private classes
    DWORD style;              // besides WS_CHILD | WS_CLIPSIBLINGS, WS_VISIBLE and WS_TABSTOP
    DWORD ex_style;
};

const realisation realisations[] = {
    {"PicBox", nullptr, 0, 0},
    {"Timer", nullptr, 0, 0},
    {"Label", nullptr, 0, 0},
    {"Button", "Button", BS_PUSHBUTTON | BS_MULTILINE | BS_CENTER | BS_VCENTER, 0},
    {"CheckBox", "Button", BS_AUTOCHECKBOX | BS_MULTILINE | BS_LEFT | BS_VCENTER, 0},
    {"ListBox", "ListBox", WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE},
    {"GroupBox", "Button", BS_GROUPBOX | BS_CENTER, 0},
    {"EditBox", "Edit", WS_BORDER | ES_AUTOHSCROLL | ES_CENTER | ES_READONLY, 0},
};

const realisation* realisation_of(const std::string& kind) {
    for (const realisation& r : realisations)
        if (kind == r.kind) return &r;
    return nullptr;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        created = {};
        layout_ = main_window_layout();
        ASSERT_FALSE(layout_.empty());
        record_ = program_main_window();
        ASSERT_EQ(record_.id, ids::窗口);
        window_ = load_window(record_, recording_resolver);
        ASSERT_NE(window_, nullptr) << "the main window did not load";
        hwnd_ = window_->hwnd();
        pump_pending();
    }

    void TearDown() override {
        set_message_loop_running(false);
        if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
        pump_pending();
        BYTE keys[256] = {};
        SetKeyboardState(keys);
    }

    HWND control_hwnd(std::uint32_t id) const {
        control* c = window_->find_control(id);
        return c ? c->hwnd() : nullptr;
    }

    const char* name_of(HWND h) const {
        for (const expected_control& e : layout_)
            if (control_hwnd(e.id) == h) return e.name.c_str();
        return h == hwnd_ ? "窗口" : h ? "(not a control)" : "(none)";
    }

    // Tab or Shift+Tab as the message loop hands them to the window: first offered to it.
    bool press(WPARAM key, bool shift = false) {
        BYTE keys[256] = {};
        if (shift) keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
        SetKeyboardState(keys);
        MSG m{};
        m.hwnd = GetFocus();
        m.message = WM_KEYDOWN;
        m.wParam = key;
        const bool consumed = offer_key_down(m);
        BYTE cleared[256] = {};
        SetKeyboardState(cleared);
        pump_pending();
        return consumed;
    }

    RECT rect_in_client(HWND h) const {
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    // The id of a control's parent: the window or a group box.
    std::uint32_t parent_id(const expected_control& e) const { return e.parent ? layout_[*e.parent].id : ids::窗口; }

    std::vector<expected_control> layout_;
    tpl::window_record record_;
    window_object* window_ = nullptr;
    HWND hwnd_ = nullptr;
};

TEST_F(MainWindow, FrameIsCentredFixedAndOwnerless) {
    // Wine's test desktop is 1024 x 768; a real Windows has the screen it has.
    const int screen_width = GetSystemMetrics(SM_CXSCREEN), screen_height = GetSystemMetrics(SM_CYSCREEN);
    if (running_under_wine()) {
        ASSERT_EQ(screen_width, 1024) << "the test desktop must be 1024 x 768";
        ASSERT_EQ(screen_height, 768);
    }
    RECT outer;
    GetWindowRect(hwnd_, &outer);
    EXPECT_EQ(outer.left, wine_or_windows(200, (screen_width - 624) / 2));
    EXPECT_EQ(outer.top, wine_or_windows(188, (screen_height - 392) / 2));
    EXPECT_EQ(outer.right - outer.left, 624);
    EXPECT_EQ(outer.bottom - outer.top, 392);
    EXPECT_EQ(window_text(hwnd_), "Quorvel定时关机工具");

    // The system itself adds WS_CLIPSIBLINGS to top-level windows and WS_EX_WINDOWEDGE to
    // captioned ones.
    const DWORD style = GetWindowLongA(hwnd_, GWL_STYLE);
    EXPECT_EQ(hex(style), hex(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN |
                              WS_CLIPSIBLINGS | WS_VISIBLE));
    EXPECT_EQ(hex(GetWindowLongA(hwnd_, GWL_EXSTYLE)), hex(WS_EX_WINDOWEDGE));
    EXPECT_EQ(GetWindow(hwnd_, GW_OWNER), nullptr) << "an owned window would stay out of the taskbar";
    EXPECT_EQ(GetAncestor(hwnd_, GA_PARENT), GetDesktopWindow());
    EXPECT_FALSE(IsIconic(hwnd_) || IsZoomed(hwnd_));

    EXPECT_EQ(hex(GetClassLongA(hwnd_, GCL_STYLE)), hex(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrA(hwnd_, GCLP_HBRBACKGROUND)), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd_, GCLP_HCURSOR)), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(GetClassLongPtrA(hwnd_, GCLP_HICON), 0);
}

TEST_F(MainWindow, CarriesTheApplicationIconBigAndSmall) {
    struct row {
        WPARAM which;
        int size;
    };
    for (const row r : {row{ICON_BIG, 32}, row{ICON_SMALL, 16}}) {
        const auto icon = reinterpret_cast<HICON>(SendMessageA(hwnd_, WM_GETICON, r.which, 0));
        ASSERT_NE(icon, nullptr) << "no icon of size " << r.size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP mask{};
        GetObjectA(info.hbmMask, sizeof mask, &mask);
        EXPECT_EQ(mask.bmWidth, r.size);
        // A monochrome icon keeps the AND and XOR masks in one bitmap of twice the height.
        EXPECT_EQ(info.hbmColor ? mask.bmHeight : mask.bmHeight / 2, r.size);
        DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
    }
}

TEST_F(MainWindow, EveryControlHasItsClassIdParentPlaceStylesAndText) {
    // Controls are created in the reverse of the template order with child ids 100, 110, ...
    const int count = static_cast<int>(layout_.size());
    for (int i = 0; i < count; ++i) {
        const expected_control& e = layout_[i];
        SCOPED_TRACE(e.name);
        const realisation* realised = realisation_of(e.kind);
        ASSERT_NE(realised, nullptr) << "kind " << e.kind;
        const HWND h = control_hwnd(e.id);
        ASSERT_NE(h, nullptr);
        if (realised->win32_class) {
            EXPECT_EQ(window_class(h), realised->win32_class);
        } else {
            EXPECT_EQ(window_class(h).rfind("Quorvel", 0), 0u) << "class " << window_class(h);
        }
        EXPECT_EQ(GetDlgCtrlID(h), 100 + 10 * (count - 1 - i));
        const HWND parent = e.parent ? control_hwnd(parent_id(e)) : hwnd_;
        EXPECT_EQ(GetParent(h), parent) << "parent is " << name_of(GetParent(h));
        const RECT r = rect_in_client(h);
        EXPECT_EQ(r.left, e.window_left);
        EXPECT_EQ(r.top, e.window_top);
        EXPECT_EQ(r.right - r.left, e.width);
        EXPECT_EQ(r.bottom - r.top, e.height);
        const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (e.visible ? WS_VISIBLE : 0) | (e.tab_stop ? WS_TABSTOP : 0);
        EXPECT_EQ(hex(GetWindowLongA(h, GWL_STYLE)), hex(style | realised->style));
        EXPECT_EQ(hex(GetWindowLongA(h, GWL_EXSTYLE)), hex(realised->ex_style));
        EXPECT_EQ(window_text(h), e.text);
    }
    int children = 0;
    EnumChildWindows(hwnd_, count_child, reinterpret_cast<LPARAM>(&children));
    EXPECT_EQ(children, count) << "the window has children that are none of its controls";
}

TEST_F(MainWindow, FontsAreTheStoredOnesWithDefaultCharset) {
    struct row {
        const char* name;
        std::uint32_t id;
        const char* face;  // null: DEFAULT_GUI_FONT
        LONG height, weight;
    };
    const row rows[] = {
        {"按钮1", ids::按钮1, "迷你简萝卜", -32, 400},     {"选择框2", ids::选择框2, nullptr, 0, 0},
        {"选择框1", ids::选择框1, nullptr, 0, 0},          {"列表框2", ids::列表框2, "", -16, 400},
        {"列表框1", ids::列表框1, "", -16, 400},           {"分组框2", ids::分组框2, "Vantrel毛笔行书2.0版", -24, 400},
        {"编辑框1", ids::编辑框1, "迷你简萝卜", -19, 400}, {"分组框1", ids::分组框1, "迷你简萝卜", -32, 400},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto font = reinterpret_cast<HFONT>(SendMessageA(control_hwnd(r.id), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        if (!r.face) {
            EXPECT_EQ(font, GetStockObject(DEFAULT_GUI_FONT));
            continue;
        }
        EXPECT_NE(font, GetStockObject(DEFAULT_GUI_FONT));
        LOGFONTA lf{};
        ASSERT_EQ(GetObjectA(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
        EXPECT_STREQ(lf.lfFaceName, r.face);
        EXPECT_EQ(lf.lfHeight, r.height);
        EXPECT_EQ(lf.lfWeight, r.weight);
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfEscapement, 0);
        EXPECT_EQ(lf.lfOrientation, 0);
        EXPECT_FALSE(lf.lfItalic || lf.lfUnderline || lf.lfStrikeOut);
        EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET) << "the stored 134 is not used";
        EXPECT_EQ(lf.lfOutPrecision, OUT_DEFAULT_PRECIS);
        EXPECT_EQ(lf.lfClipPrecision, CLIP_DEFAULT_PRECIS);
        EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
        EXPECT_EQ(lf.lfPitchAndFamily, DEFAULT_PITCH);
    }
}

// The labels draw themselves: the rows that hold pixels of the text colour show how tall the
// font that drew them is.
int text_rows(HWND label, COLORREF text_colour) {
    const window_pixels pixels = capture_client(label);
    int first = -1, last = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.at(x, y) == text_colour) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(MainWindow, LabelsDrawTheirTextInTheirColourAndFont) {
    UpdateWindow(hwnd_);
    struct row {
        const char* name;
        std::uint32_t id;
        COLORREF colour;
        int min_rows, max_rows;  // glyph height: 35 px bold face vs. DEFAULT_GUI_FONT
    };
    const row rows[] = {
        {"标签7", ids::标签7, RGB(255, 0, 0), 20, 48},
        {"标签3", ids::标签3, RGB(0, 0, 0), 6, 16},
        {"标签2", ids::标签2, RGB(0, 0, 0), 6, 16},
        {"标签1", ids::标签1, RGB(0, 0, 0), 6, 16},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const HWND h = control_hwnd(r.id);
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const int rows_with_text = text_rows(h, r.colour);
        EXPECT_GE(rows_with_text, r.min_rows);
        EXPECT_LE(rows_with_text, r.max_rows);
        EXPECT_EQ(capture_client(h).at(1, 1), button_face_at_start) << "background";
    }
}

TEST_F(MainWindow, ColourRequestsAreAnsweredWithTheStoredColours) {
    struct row {
        const char* name;
        std::uint32_t id;
        UINT request;
        COLORREF text, background;
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const row rows[] = {
        {"编辑框1 (read-only)", ids::编辑框1, WM_CTLCOLORSTATIC, RGB(0, 255, 0), white},
        {"列表框1", ids::列表框1, WM_CTLCOLORLISTBOX, black, white},
        {"列表框2", ids::列表框2, WM_CTLCOLORLISTBOX, black, white},
        {"选择框1", ids::选择框1, WM_CTLCOLORSTATIC, black, face},
        {"选择框2", ids::选择框2, WM_CTLCOLORSTATIC, black, face},
        {"分组框1", ids::分组框1, WM_CTLCOLORSTATIC, RGB(0, 255, 255), face},
        {"分组框2", ids::分组框2, WM_CTLCOLORSTATIC, RGB(255, 0, 0), face},
    };
    const HDC dc = CreateCompatibleDC(nullptr);
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const HWND h = control_hwnd(r.id);
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkColor(dc, RGB(4, 5, 6));
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(GetParent(h), r.request, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
        ASSERT_NE(brush, nullptr);
        LOGBRUSH lb{};
        ASSERT_EQ(GetObjectA(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
        EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(lb.lbColor, r.background);
        EXPECT_EQ(GetTextColor(dc), r.text);
        EXPECT_EQ(GetBkColor(dc), r.background);
    }
    DeleteDC(dc);
}

TEST_F(MainWindow, StartsWithFullListsNothingSelectedFirstBoxTickedAndEmptyClock) {
    int lists = 0;
    for (const expected_control& e : layout_) {
        if (e.kind != "ListBox") continue;
        ++lists;
        SCOPED_TRACE(e.name);
        const HWND list = control_hwnd(e.id);
        const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        ASSERT_EQ(count, static_cast<LRESULT>(e.items.size()));
        for (int i = 0; i < count; ++i) {
            char text[32] = {};
            ASSERT_LT(SendMessageA(list, LB_GETTEXTLEN, i, 0), static_cast<LRESULT>(sizeof text));
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(text, e.items[i]) << "item " << i;
        }
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0);
    }
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(SendMessageA(control_hwnd(ids::选择框1), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(control_hwnd(ids::选择框2), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(GetWindowTextLengthA(control_hwnd(ids::编辑框1)), 0);
}

TEST_F(MainWindow, EarlierInTheTemplateIsHigherAmongSiblings) {
    for (const std::uint32_t container : {ids::窗口, ids::分组框2, ids::分组框1}) {
        const HWND parent = container == ids::窗口 ? hwnd_ : control_hwnd(container);
        std::vector<std::string> expected, actual;
        for (const expected_control& e : layout_)
            if (parent_id(e) == container) expected.push_back(e.name);
        for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) actual.push_back(name_of(h));
        EXPECT_EQ(actual, expected) << "children of " << name_of(parent) << ", topmost first";
    }
}

TEST_F(MainWindow, CreationCompleteRunsOnceBeforeTheWindowIsShown) {
    EXPECT_EQ(created.calls, 1);
    EXPECT_TRUE(created.window_found) << "the window was not among the loaded windows yet";
    EXPECT_FALSE(created.window_visible);
    EXPECT_EQ(created.children, static_cast<int>(layout_.size())) << "controls missing when it ran";
    EXPECT_EQ(created.hold_count, 0) << "events still held: the handler could not have run";
    EXPECT_EQ(event_hold_count(), 0);
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    EXPECT_EQ(find_loaded_window(ids::窗口), window_);
}

TEST_F(MainWindow, TabVisitsTheTabStopsInOrderAndWraps) {
    const std::vector<std::string> forward{"编辑框1", "列表框1", "列表框2", "选择框1", "选择框2", "按钮1", "编辑框1"};
    EXPECT_STREQ(name_of(GetFocus()), "编辑框1") << "initial focus";
    std::vector<std::string> visited{name_of(GetFocus())};
    for (std::size_t i = 1; i < forward.size(); ++i) {
        EXPECT_TRUE(press(VK_TAB)) << "Tab was not consumed";
        visited.push_back(name_of(GetFocus()));
    }
    EXPECT_EQ(visited, forward);

    std::vector<std::string> backward{name_of(GetFocus())};
    for (std::size_t i = 1; i < forward.size(); ++i) {
        EXPECT_TRUE(press(VK_TAB, true)) << "Shift+Tab was not consumed";
        backward.push_back(name_of(GetFocus()));
    }
    EXPECT_EQ(backward, std::vector<std::string>(forward.rbegin(), forward.rend()));
}

TEST_F(MainWindow, TabSkipsHiddenAndDisabledControls) {
    EnableWindow(control_hwnd(ids::列表框1), FALSE);
    ShowWindow(control_hwnd(ids::列表框2), SW_HIDE);
    press(VK_TAB);
    EXPECT_STREQ(name_of(GetFocus()), "选择框1");
    ShowWindow(control_hwnd(ids::分组框2), SW_HIDE);  // hides 选择框1 with its group box
    SetFocus(control_hwnd(ids::编辑框1));
    press(VK_TAB, true);
    EXPECT_STREQ(name_of(GetFocus()), "按钮1");
    press(VK_TAB);
    EXPECT_STREQ(name_of(GetFocus()), "编辑框1");
    press(VK_TAB);
    EXPECT_STREQ(name_of(GetFocus()), "选择框2");
}

TEST_F(MainWindow, EnterAndOtherKeysGoOnToTheFocusedControl) {
    SetFocus(control_hwnd(ids::按钮1));
    EXPECT_FALSE(press(VK_RETURN));
    EXPECT_FALSE(press(VK_F1));
    EXPECT_FALSE(press(VK_DOWN));
    EXPECT_FALSE(press(VK_ESCAPE, true)) << "Shift+Esc";
    EXPECT_TRUE(IsWindow(hwnd_));
    EXPECT_STREQ(name_of(GetFocus()), "按钮1");
}

TEST_F(MainWindow, EscClosesTheWindowAndEndsTheLoop) {
    struct row {
        const char* focus;
        std::uint32_t id;
    };
    for (const row r : {row{"编辑框1", ids::编辑框1}, row{"列表框1", ids::列表框1}, row{"列表框2", ids::列表框2}}) {
        SCOPED_TRACE(r.focus);
        if (!IsWindow(hwnd_)) {
            window_ = load_window(record_, recording_resolver);
            ASSERT_NE(window_, nullptr) << "the window could not be loaded again after closing";
            hwnd_ = window_->hwnd();
            pump_pending();
        }
        SetFocus(control_hwnd(r.id));
        set_message_loop_running(true);
        MSG m{};
        m.hwnd = GetFocus();
        m.message = WM_KEYDOWN;
        m.wParam = VK_ESCAPE;
        EXPECT_TRUE(offer_key_down(m));
        EXPECT_FALSE(IsWindow(hwnd_));
        EXPECT_EQ(find_loaded_window(ids::窗口), nullptr);
        EXPECT_FALSE(any_loaded_window_alive());
        MSG quit{};
        ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "no quit message";
        EXPECT_EQ(quit.wParam, 0u);
        set_message_loop_running(false);
    }
}

TEST_F(MainWindow, ClosingOutsideTheLoopPostsNoQuit) {
    SendMessageA(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd_));
    MSG quit{};
    EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(MainWindow, FocusComesBackAfterDeactivation) {
    const HWND other =
        CreateWindowExA(0, test_window_class("MainWindowTestOther"), "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        100, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    for (const std::uint32_t id : {ids::列表框2, ids::按钮1}) {
        SetForegroundWindow(hwnd_);
        SetFocus(control_hwnd(id));
        pump_pending();
        SetForegroundWindow(other);
        SetActiveWindow(other);
        pump_pending();
        ASSERT_EQ(GetActiveWindow(), other);
        SetForegroundWindow(hwnd_);
        SetActiveWindow(hwnd_);
        pump_pending();
        EXPECT_EQ(GetFocus(), control_hwnd(id)) << "focus went to " << name_of(GetFocus());
    }
    DestroyWindow(other);
}

TEST_F(MainWindow, FocusComesBackAfterMinimiseAndRestore) {
    // The minimise box and a program minimising the window take different roads.
    struct row {
        const char* what;
        void (*minimise)(HWND);
    };
    const row rows[] = {
        {"minimise box", [](HWND w) { SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
        {"ShowWindow", [](HWND w) { ShowWindow(w, SW_MINIMIZE); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetForegroundWindow(hwnd_);
        SetFocus(control_hwnd(ids::选择框2));
        pump_pending();
        r.minimise(hwnd_);
        pump_pending();
        ASSERT_TRUE(IsIconic(hwnd_));
        SendMessageA(hwnd_, WM_SYSCOMMAND, SC_RESTORE, 0);
        SetForegroundWindow(hwnd_);
        pump_pending();
        ASSERT_FALSE(IsIconic(hwnd_));
        EXPECT_EQ(GetFocus(), control_hwnd(ids::选择框2)) << "focus went to " << name_of(GetFocus());
    }
}

// WM_DISPLAYCHANGE, which Windows sends to top-level windows only, reaches each control once, as
// the window received it.
struct display_change_seen {
    WNDPROC own_proc;
    std::vector<std::pair<WPARAM, LPARAM>> received;
};
std::map<HWND, display_change_seen> display_changes;

LRESULT CALLBACK note_display_change(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    display_change_seen& seen = display_changes.at(window);
    if (message == WM_DISPLAYCHANGE) seen.received.emplace_back(wparam, lparam);
    return CallWindowProcW(seen.own_proc, window, message, wparam, lparam);
}

TEST_F(MainWindow, PassesADisplayChangeOnToEveryControl) {
    display_changes.clear();
    for (const expected_control& e : layout_) {
        const HWND control = control_hwnd(e.id);
        ASSERT_NE(control, nullptr) << e.name;
        display_changes[control].own_proc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(note_display_change)));
    }
    const LPARAM size = MAKELPARAM(800, 600);
    SendMessageW(hwnd_, WM_DISPLAYCHANGE, 16, size);
    for (const expected_control& e : layout_) {
        const HWND control = control_hwnd(e.id);
        display_change_seen& seen = display_changes.at(control);
        EXPECT_EQ(seen.received, (std::vector<std::pair<WPARAM, LPARAM>>{{16, size}})) << e.name;
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(seen.own_proc));
    }
}

TEST_F(MainWindow, PaintsItsBackgroundAlsoWhenMaximised) {
    struct row {
        const char* what;
        int show;
    };
    for (const row r : {row{"normal", SW_RESTORE}, row{"maximised", SW_MAXIMIZE}}) {
        SCOPED_TRACE(r.what);
        ShowWindow(hwnd_, r.show);
        pump_pending();
        RECT client;
        GetClientRect(hwnd_, &client);
        // Paint over the window's own pixels, then let it repaint them.
        FillRect(window_dc::client_area(hwnd_).get(), &client, solid_brush(RGB(255, 0, 255)).get());
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const window_pixels repainted = capture_client(hwnd_);
        const POINT free_spots[] = {{10, 150}, {client.right - 3, client.bottom - 3}, {client.right / 2, 140}};
        for (const POINT p : free_spots)
            EXPECT_EQ(repainted.at(p.x, p.y), button_face_at_start) << "at " << p.x << "," << p.y;
        for (const expected_control& e : layout_) {
            const RECT place = rect_in_client(control_hwnd(e.id));
            EXPECT_EQ(place.left, e.window_left) << e.name;
            EXPECT_EQ(place.top, e.window_top) << e.name;
        }
    }
    ShowWindow(hwnd_, SW_RESTORE);
}

// Loading without a display of its own: the failures leave no window behind.
class WindowLoading : public ::testing::Test {
protected:
    void TearDown() override { pump_pending(); }

    static bool window_with_caption_exists(const char* caption) { return FindWindowA(nullptr, caption) != nullptr; }
};

TEST_F(WindowLoading, FailsWithoutLeavingAWindow) {
    struct row {
        const char* what;
        void (*spoil)(tpl::window_record&);
    };
    const row rows[] = {
        {"a handler name that the program does not have",
         [](tpl::window_record& w) { control_named(w, "按钮1").events.at(0).handler = "on_nothing"; }},
        {"a window handler name that the program does not have",
         [](tpl::window_record& w) { w.events[0].handler = "on_nothing"; }},
        {"a frame other than the fixed one", [](tpl::window_record& w) { w.border_kind = 3; }},
        {"a control that cannot be created",
         [](tpl::window_record& w) { control_named(w, "标签7").kind = static_cast<tpl::control_kind>(99); }},
        {"a parent that is not among the controls",
         [](tpl::window_record& w) { control_named(w, "选择框1").parent_id = 0x1601FFFF; }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        tpl::window_record record = program_main_window();
        record.caption = "load failure test";
        r.spoil(record);
        auto resolver = [](std::string_view name) -> handler_fn {
            return name == "on_nothing" ? nullptr : ignore_event;
        };
        EXPECT_EQ(load_window(record, resolver), nullptr);
        EXPECT_FALSE(window_with_caption_exists("load failure test"));
        EXPECT_EQ(find_loaded_window(record.id), nullptr);
        EXPECT_EQ(event_hold_count(), 0) << "events left held after a failed load";
    }
}

// The window, its controls and their paints give back their icons, brushes, fonts, picture and
// device contexts.
TEST_F(WindowLoading, LoadingPaintingAndClosingGivesBackEveryGdiObject) {
    const tpl::window_record record = program_main_window();
    auto load_paint_close = [&record] {
        window_object* window = load_window(record, [](std::string_view) -> handler_fn { return ignore_event; });
        ASSERT_NE(window, nullptr);
        RedrawWindow(window->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        DestroyWindow(window->hwnd());
        pump_pending();
    };
    load_paint_close();  // the system's own first-use objects
    const std::optional<int> before = live_gdi_objects();
    ASSERT_TRUE(before) << "cannot count GDI objects here";
    for (int round = 0; round < 20; ++round) load_paint_close();
    EXPECT_EQ(*live_gdi_objects(), *before) << "GDI objects after loading, painting and closing the window 20 times";
}

TEST_F(WindowLoading, OneLiveWindowPerIdentifierAndNoMessagesDispatchedWhileLoading) {
    created = {};
    tpl::window_record record = program_main_window();
    PostThreadMessageA(GetCurrentThreadId(), queued_test_message, 0, 0);
    window_object* first = load_window(record, recording_resolver);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(created.test_message_still_queued) << "a posted message was taken while the window loaded";
    MSG m;
    EXPECT_TRUE(PeekMessageA(&m, nullptr, queued_test_message, queued_test_message, PM_REMOVE));
    EXPECT_EQ(load_window(record, recording_resolver), nullptr) << "a second live window with the same identifier";
    EXPECT_EQ(find_loaded_window(ids::窗口), first);
    DestroyWindow(first->hwnd());
    EXPECT_EQ(find_loaded_window(ids::窗口), nullptr);
}

}  // namespace
