// Each control kind created under a plain parent window: its Win32 class, styles, font, colours,
// items and painting.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "services/win32_handles.h"
#include "tests/support/control_records.h"
#include "tests/support/gdi_objects.h"
#include "tests/support/pixels.h"
#include "tests/support/window_text.h"
#include "tests/ui/controls/control_test_window.h"
#include "ui/controls/control.h"
#include "ui/controls/control_base.h"
#include "ui/controls/parent_forwarding.h"
#include "ui/controls/events.h"
#include "ui/controls/jpeg_picture.h"
#include "ui/controls/picture_fit.h"

namespace {

using tpl::control_kind;
constexpr std::uint32_t test_window_id = 0x7E570001;
constexpr COLORREF magenta = RGB(255, 0, 255);

tpl::control_record record_of(control_kind kind, int left = 10, int top = 10, int width = 120, int height = 64) {
    return placed_control(kind, 0x7E570100, left, top, width, height);
}

tpl::font_record font_of(const char* face, int height, int weight) {
    tpl::font_record f;
    f.face = face;
    f.height = height;
    f.weight = weight;
    f.char_set = 134;
    f.out_precision = OUT_TT_ONLY_PRECIS;
    f.clip_precision = CLIP_LH_ANGLES;
    f.quality = ANTIALIASED_QUALITY;
    f.pitch_and_family = FIXED_PITCH | FF_MODERN;
    return f;
}

LONG style_of(HWND window) { return GetWindowLongA(window, GWL_STYLE); }
LONG ex_style_of(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE); }

// Controls raise events through the loaded windows; these tests have none, so events are held.
class ControlKinds : public testing::Test {
protected:
    void SetUp() override { hold_events(); }
    void TearDown() override {
        controls_.clear();
        release_events();
    }

    control& make(const tpl::control_record& record, int child_id = 100, DWORD extra = 0) {
        auto made = create_control(record, test_window_id, parent_.hwnd(), child_id, extra);
        if (!made) throw std::runtime_error("create_control failed for " + record.name);
        controls_.push_back(std::move(made));
        return *controls_.back();
    }
    // Shown and painted, as the main window shows its controls.
    control& make_shown(const tpl::control_record& record) {
        control& made = make(record);
        ShowWindow(made.hwnd(), SW_SHOWNA);
        UpdateWindow(made.hwnd());
        return made;
    }

    test_parent parent_;
    std::vector<std::unique_ptr<control>> controls_;
};

// --- Win32 classes and styles ------------------------------------------------------------------

struct style_case {
    const char* what;
    tpl::control_record record;
    const char* win32_class;  // null: a private class
    LONG type_mask, type;     // for buttons: the BS_TYPEMASK part
    LONG required, forbidden;
    LONG ex_required, ex_forbidden;
};

tpl::control_record edited(tpl::control_record r, void (*change)(tpl::control_record&)) {
    change(r);
    return r;
}

constexpr LONG frames = WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE;

// Enough items that a 120 x 64 list needs its scroll bar: the system hides a scroll bar that is not
// needed and clears its style bit.
tpl::control_record full_list() {
    tpl::control_record r = record_of(control_kind::list_box);
    for (int i = 0; i < 60; ++i) r.items.push_back(std::to_string(i));
    return r;
}

const style_case style_cases[] = {
    {"edit: single line, read-only, centred, single-line border",
     edited(record_of(control_kind::edit_box),
            [](tpl::control_record& r) {
                r.input_mode = 1;
                r.h_align = 1;
                r.border_kind = 5;
            }),
     "Edit", 0, 0, ES_AUTOHSCROLL | ES_READONLY | ES_CENTER | WS_BORDER,
     ES_NOHIDESEL | ES_MULTILINE | ES_PASSWORD | WS_HSCROLL | WS_VSCROLL, 0, frames},
    {"edit: multi-line with both scroll bars, selection always shown, upper case",
     edited(record_of(control_kind::edit_box),
            [](tpl::control_record& r) {
                r.multi_line = true;
                r.scroll_bars = 3;
                r.hide_selection = false;
                r.case_conversion = 2;
            }),
     "Edit", 0, 0,
     ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL | ES_NOHIDESEL |
         ES_UPPERCASE,
     ES_READONLY | ES_LOWERCASE | WS_BORDER, 0, frames},
    {"edit: multi-line with a vertical scroll bar only",
     edited(record_of(control_kind::edit_box),
            [](tpl::control_record& r) {
                r.multi_line = true;
                r.scroll_bars = 2;
                r.border_kind = 1;
            }),
     "Edit", 0, 0, ES_MULTILINE | WS_VSCROLL, ES_AUTOHSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 0},
    {"edit: password, right-aligned, lower case",
     edited(record_of(control_kind::edit_box),
            [](tpl::control_record& r) {
                r.input_mode = 2;
                r.h_align = 2;
                r.case_conversion = 1;
            }),
     "Edit", 0, 0, ES_PASSWORD | ES_RIGHT | ES_LOWERCASE | ES_AUTOHSCROLL, ES_READONLY | ES_CENTER, 0, 0},
    {"button: default, caption at the bottom right",
     edited(record_of(control_kind::button),
            [](tpl::control_record& r) {
                r.default_button = true;
                r.h_align = 2;
                r.v_align = 2;
            }),
     "Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, BS_MULTILINE | BS_RIGHT | BS_BOTTOM, 0, 0, frames},
    {"button: plain push button, caption centred",
     edited(record_of(control_kind::button),
            [](tpl::control_record& r) {
                r.h_align = 1;
                r.v_align = 1;
            }),
     "Button", BS_TYPEMASK, BS_PUSHBUTTON, BS_MULTILINE | BS_CENTER | BS_VCENTER, 0, 0, 0},
    {"check box: left, vertically centred, caption right of the box",
     edited(record_of(control_kind::check_box),
            [](tpl::control_record& r) {
                r.h_align = 0;
                r.v_align = 1;
            }),
     "Button", BS_TYPEMASK, BS_AUTOCHECKBOX, BS_MULTILINE | BS_LEFT | BS_VCENTER,
     BS_PUSHLIKE | BS_FLAT | BS_LEFTTEXT | BS_RIGHT, 0, 0},
    {"check box: push-like, flat, caption left of the box",
     edited(record_of(control_kind::check_box),
            [](tpl::control_record& r) {
                r.push_like = true;
                r.flat = true;
                r.left_text = true;
                r.v_align = 0;
            }),
     "Button", BS_TYPEMASK, BS_AUTOCHECKBOX, BS_PUSHLIKE | BS_FLAT | BS_LEFTTEXT | BS_TOP, 0, 0, 0},
    {"group box: caption centred",
     edited(record_of(control_kind::group_box), [](tpl::control_record& r) { r.h_align = 1; }), "Button", BS_TYPEMASK,
     BS_GROUPBOX, BS_CENTER, 0, 0, frames},
    {"list box: one column, sunken", edited(full_list(), [](tpl::control_record& r) { r.border_kind = 1; }), "ListBox",
     0, 0, LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
     LBS_MULTICOLUMN | WS_HSCROLL | LBS_SORT | LBS_EXTENDEDSEL, WS_EX_CLIENTEDGE, 0},
    {"list box: multi-column, sorted, multiple selection",
     edited(full_list(),
            [](tpl::control_record& r) {
                r.multi_column = true;
                r.sorted = true;
                r.multi_select = true;
            }),
     "ListBox", 0, 0,
     LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | LBS_MULTICOLUMN | WS_HSCROLL | LBS_SORT | LBS_EXTENDEDSEL,
     WS_VSCROLL, 0, frames},
    {"label", record_of(control_kind::label), nullptr, 0, 0, 0, WS_BORDER, 0, frames},
    {"picture box", record_of(control_kind::pic_box), nullptr, 0, 0, 0, WS_BORDER, 0, frames},
    {"timer", record_of(control_kind::timer), nullptr, 0, 0, 0, WS_BORDER, 0, frames},
};

TEST_F(ControlKinds, MakeHiddenChildWindowsOfTheirClassAndStyles) {
    int child_id = 100;
    for (const style_case& c : style_cases) {
        SCOPED_TRACE(c.what);
        child_id += 10;
        control& made = make(c.record, child_id, WS_TABSTOP | WS_DISABLED);
        HWND w = made.hwnd();
        ASSERT_TRUE(IsWindow(w));
        EXPECT_EQ(control_from_window(w), &made);
        if (c.win32_class) {
            EXPECT_STRCASEEQ(window_class(w).c_str(), c.win32_class);
        }
        EXPECT_EQ(GetParent(w), parent_.hwnd());
        EXPECT_EQ(GetDlgCtrlID(w), child_id);
        const LONG style = style_of(w);
        EXPECT_EQ(style & (WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_DISABLED),
                  WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_DISABLED);
        EXPECT_FALSE(style & WS_VISIBLE);
        EXPECT_EQ(style & c.type_mask, c.type);
        EXPECT_EQ(style & c.required, c.required) << std::hex << "style " << style;
        EXPECT_EQ(style & c.forbidden, 0) << std::hex << "style " << style;
        const LONG ex_style = ex_style_of(w);
        EXPECT_EQ(ex_style & c.ex_required, c.ex_required) << std::hex << "ex style " << ex_style;
        EXPECT_EQ(ex_style & c.ex_forbidden, 0) << std::hex << "ex style " << ex_style;
        RECT place;
        GetWindowRect(w, &place);
        MapWindowPoints(nullptr, parent_.hwnd(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, c.record.left);
        EXPECT_EQ(place.top, c.record.top);
        EXPECT_EQ(place.right - place.left, c.record.width);
    }
}

TEST_F(ControlKinds, PrivateClassesUseTheArrowAndAHollowBackground) {
    const struct {
        control_kind kind;
        LONG class_style;
    } cases[] = {{control_kind::label, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
                 {control_kind::pic_box, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
                 {control_kind::timer, CS_DBLCLKS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        HWND w = make(record_of(c.kind)).hwnd();
        EXPECT_EQ(GetClassLongA(w, GCL_STYLE), c.class_style);
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrA(w, GCLP_HBRBACKGROUND)), GetStockObject(NULL_BRUSH));
        EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(w, GCLP_HCURSOR)), LoadCursorA(nullptr, IDC_ARROW));
        for (const char* system : {"Edit", "Button", "ListBox", "Static"})
            EXPECT_STRCASENE(window_class(w).c_str(), system);
    }
}

TEST_F(ControlKinds, BorderKindsSetTheFrameStylesAndChangeTheFrame) {
    const struct {
        int kind;
        LONG ex_style;
        bool border;
    } cases[] = {{0, 0, false},
                 {1, WS_EX_CLIENTEDGE, false},
                 {2, WS_EX_DLGMODALFRAME, false},
                 {3, WS_EX_STATICEDGE, false},
                 {4, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, false},
                 {5, 0, true},
                 {9, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("border kind " + std::to_string(c.kind));
        tpl::control_record r = record_of(control_kind::label);
        r.border_kind = c.kind;
        HWND w = make(r).hwnd();
        EXPECT_EQ(ex_style_of(w) & frames, c.ex_style);
        EXPECT_EQ((style_of(w) & WS_BORDER) != 0, c.border);
        // The frame is recomputed: a framed label has a client area smaller than its window.
        RECT client;
        GetClientRect(w, &client);
        const bool framed = c.ex_style != 0 || c.border;
        EXPECT_EQ(client.right < r.width, framed) << "client width " << client.right;
        EXPECT_EQ(client.bottom < r.height, framed) << "client height " << client.bottom;
    }
}

// --- Fonts -------------------------------------------------------------------------------------

TEST_F(ControlKinds, FontsComeFromTheRecordWithFiveFieldsOverridden) {
    const control_kind kinds[] = {control_kind::edit_box, control_kind::button, control_kind::check_box,
                                  control_kind::group_box, control_kind::list_box};
    const tpl::font_record fonts[] = {font_of("迷你简萝卜", -32, 400), font_of("", -16, 700),
                                      font_of("Tahoma", -19, 400)};
    for (control_kind kind : kinds) {
        for (const tpl::font_record& font : fonts) {
            SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)) + ", height " + std::to_string(font.height));
            tpl::control_record r = record_of(kind);
            r.font = font;
            HWND w = make(r).hwnd();
            HGDIOBJ given = reinterpret_cast<HGDIOBJ>(SendMessageA(w, WM_GETFONT, 0, 0));
            ASSERT_NE(given, nullptr);
            ASSERT_NE(given, GetStockObject(DEFAULT_GUI_FONT));
            LOGFONTA got{};
            ASSERT_EQ(GetObjectA(given, sizeof got, &got), static_cast<int>(sizeof got));
            EXPECT_EQ(got.lfHeight, font.height);
            EXPECT_EQ(got.lfWeight, font.weight);
            EXPECT_STREQ(got.lfFaceName, font.face.c_str());
            EXPECT_EQ(got.lfCharSet, DEFAULT_CHARSET);
            EXPECT_EQ(got.lfOutPrecision, OUT_DEFAULT_PRECIS);
            EXPECT_EQ(got.lfClipPrecision, CLIP_DEFAULT_PRECIS);
            EXPECT_EQ(got.lfQuality, PROOF_QUALITY);
            EXPECT_EQ(got.lfPitchAndFamily, DEFAULT_PITCH);
            EXPECT_EQ(got.lfItalic | got.lfUnderline | got.lfStrikeOut, 0);
        }
    }
}

TEST_F(ControlKinds, ControlsWithoutAUsableFontUseTheDefaultGuiFont) {
    tpl::font_record too_long = font_of("", -16, 400);
    too_long.face.assign(LF_FACESIZE, 'F');  // no room for the NUL in LOGFONTA
    const std::optional<tpl::font_record> fonts[] = {std::nullopt, too_long};
    for (const auto& font : fonts) {
        for (control_kind kind : {control_kind::edit_box, control_kind::check_box, control_kind::list_box}) {
            SCOPED_TRACE(font ? "face too long" : "no font");
            tpl::control_record r = record_of(kind);
            r.font = font;
            HWND w = make(r).hwnd();
            EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(w, WM_GETFONT, 0, 0)), GetStockObject(DEFAULT_GUI_FONT));
        }
    }
}

// --- Colour requests ---------------------------------------------------------------------------

COLORREF brush_colour(HBRUSH brush) {
    LOGBRUSH info{};
    GetObjectA(brush, sizeof info, &info);
    return info.lbColor;
}

TEST_F(ControlKinds, ColourRequestsAreAnsweredWithTheControlColours) {
    const struct {
        control_kind kind;
        UINT request;
        std::uint32_t text, back;
    } cases[] = {
        {control_kind::edit_box, WM_CTLCOLOREDIT, RGB(0, 255, 0), RGB(255, 255, 255)},
        {control_kind::edit_box, WM_CTLCOLORSTATIC, RGB(1, 2, 3), tpl::default_colour},
        {control_kind::check_box, WM_CTLCOLORSTATIC, RGB(0, 0, 0), tpl::default_colour},
        {control_kind::group_box, WM_CTLCOLORSTATIC, RGB(0, 255, 255), RGB(10, 20, 30)},
        {control_kind::list_box, WM_CTLCOLORLISTBOX, RGB(0, 0, 0), RGB(255, 255, 255)},
    };
    HDC dc = GetDC(parent_.hwnd());
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)));
        tpl::control_record r = record_of(c.kind);
        r.text_colour = c.text;
        r.back_colour = c.back;
        HWND w = make(r).hwnd();
        const COLORREF back = c.back == tpl::default_colour ? GetSysColor(COLOR_BTNFACE) : c.back;
        SetTextColor(dc, magenta);
        SetBkColor(dc, magenta);
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(parent_.hwnd(), c.request, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w)));
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(GetTextColor(dc), c.text);
        EXPECT_EQ(GetBkColor(dc), back);
        EXPECT_EQ(brush_colour(brush), back);
        // The brush is made once and kept.
        EXPECT_EQ(SendMessageA(parent_.hwnd(), c.request, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w)),
                  reinterpret_cast<LRESULT>(brush));
    }
    // A push button keeps the system's colours: its request is not answered by the control.
    HWND button = make(record_of(control_kind::button)).hwnd();
    SetTextColor(dc, magenta);
    LRESULT result = 0;
    EXPECT_FALSE(
        forward_to_control(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button), result));
    EXPECT_EQ(GetTextColor(dc), magenta);
    ReleaseDC(parent_.hwnd(), dc);
}

TEST_F(ControlKinds, AGroupBoxHandsItsChildrensRequestsBackToThem) {
    HWND group = make(record_of(control_kind::group_box, 10, 10, 300, 200)).hwnd();
    tpl::control_record inner = record_of(control_kind::check_box, 20, 30, 80, 16);
    inner.text_colour = RGB(200, 0, 0);
    inner.back_colour = RGB(0, 0, 90);
    HWND box = make(inner, 110).hwnd();
    SetParent(box, group);
    HDC dc = GetDC(group);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(group, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush_colour(brush), RGB(0, 0, 90));
    EXPECT_EQ(GetTextColor(dc), RGB(200, 0, 0));
    ReleaseDC(group, dc);
}

// --- Kind details ------------------------------------------------------------------------------

TEST_F(ControlKinds, AnEditBoxTakesItsTextLimitSelectionAndMask) {
    tpl::control_record r = record_of(control_kind::edit_box);
    r.text = "abcdefgh";
    r.max_length = 12;
    r.selection_start = 2;
    r.selection_length = 3;
    HWND w = make(r).hwnd();
    EXPECT_EQ(window_text(w), "abcdefgh");
    EXPECT_EQ(SendMessageA(w, EM_GETLIMITTEXT, 0, 0), 12);
    DWORD start = 0, end = 0;
    SendMessageA(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 5u);

    r.max_length = 0;
    r.input_mode = 2;
    r.password_char = '#';
    HWND masked = make(r).hwnd();
    EXPECT_GT(SendMessageA(masked, EM_GETLIMITTEXT, 0, 0), 65535) << "no limit of its own";
    EXPECT_EQ(SendMessageA(masked, EM_GETPASSWORDCHAR, 0, 0), '#');
}

int text_height(HWND w, HFONT font) {
    HDC dc = GetDC(w);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, "吴", 2, &size);
    SelectObject(dc, previous);
    ReleaseDC(w, dc);
    return size.cy;
}

TEST_F(ControlKinds, ASingleLineEditBoxGrowsToItsFont) {
    const struct {
        const char* what;
        int height;
        bool multi_line;
        bool grows;
    } cases[] = {{"a low single-line box grows", 8, false, true},
                 {"a box as high as the clock's keeps its height", 56, false, false},
                 {"a multi-line box keeps its height", 8, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tpl::control_record r = record_of(control_kind::edit_box, 30, 40, 150, c.height);
        r.font = font_of("迷你简萝卜", -19, 400);
        r.multi_line = c.multi_line;
        HWND w = make(r).hwnd();
        const int needed = text_height(w, reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0))) +
                           2 * GetSystemMetrics(SM_CYEDGE);
        RECT place;
        GetWindowRect(w, &place);
        MapWindowPoints(nullptr, parent_.hwnd(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, 30);
        EXPECT_EQ(place.top, 40);
        EXPECT_EQ(place.right - place.left, 150);
        EXPECT_EQ(place.bottom - place.top, c.grows ? needed : c.height) << "font needs " << needed;
    }
}

TEST_F(ControlKinds, ACheckBoxStartsWithItsStoredTick) {
    for (int checked : {0, 1}) {
        tpl::control_record r = record_of(control_kind::check_box);
        r.text = "关机";
        r.checked = checked;
        HWND w = make(r).hwnd();
        EXPECT_EQ(SendMessageA(w, BM_GETCHECK, 0, 0), checked ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(window_text(w), "关机");
    }
}

int item_pitch(HWND list) {
    RECT first{}, second{};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    return second.top - first.top;
}

TEST_F(ControlKinds, AListBoxSpacesItsItemsByTheFontHeightAndLineSpacing) {
    tpl::control_record r = record_of(control_kind::list_box, 10, 10, 96, 120);
    r.font = font_of("", -16, 400);
    r.items = {"0", "1", "2"};
    // The height the list box itself picks for that font.
    HWND plain = make(r).hwnd();
    const int font_pitch = item_pitch(plain);
    ASSERT_GT(font_pitch, 0);
    for (int spacing : {1, 4}) {
        SCOPED_TRACE("line spacing " + std::to_string(spacing));
        r.line_spacing = spacing;
        HWND spaced = make(r).hwnd();
        EXPECT_EQ(SendMessageA(spaced, LB_GETITEMHEIGHT, 0, 0), font_pitch + spacing);
        EXPECT_EQ(item_pitch(spaced), font_pitch + spacing);
    }
    std::printf("list items of a -16 font: %d pixels, %d apart with line spacing 1\n", font_pitch, font_pitch + 1);
}

TEST_F(ControlKinds, AListBoxHoldsItsItemsInOrderAndAClampedSelection) {
    const struct { int stored, selected; } cases[] = {{-1, -1}, {-9, -1}, {0, 0}, {2, 2}, {3, 3}, {99, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored selection " + std::to_string(c.stored));
        tpl::control_record r = record_of(control_kind::list_box);
        r.items = {"5", "1", "", "10"};
        r.current_selection = c.stored;
        HWND w = make(r).hwnd();
        ASSERT_EQ(SendMessageA(w, LB_GETCOUNT, 0, 0), 4);
        for (int i = 0; i < 4; ++i) {
            char item[8] = "?";
            SendMessageA(w, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
            EXPECT_EQ(item, r.items[i]);
        }
        EXPECT_EQ(SendMessageA(w, LB_GETCURSEL, 0, 0), c.selected);
    }
}

TEST_F(ControlKinds, ATimerIsNeverShownAndRunsTimer1000WhenItsPeriodIsPositive) {
    for (std::int32_t period : {0, -5, 5000}) {
        SCOPED_TRACE("period " + std::to_string(period));
        tpl::control_record r = record_of(control_kind::timer);
        r.period = period;
        control& made = make(r);
        ShowWindow(made.hwnd(), SW_SHOWNA);
        EXPECT_FALSE(IsWindowVisible(made.hwnd()));
        EXPECT_EQ(made.read_number(property::period), period > 0 ? period : 0);
        // KillTimer succeeds only for a timer that exists.
        EXPECT_EQ(KillTimer(made.hwnd(), 1000) != 0, period > 0);
    }
}

TEST_F(ControlKinds, ADestroyedWindowLeavesAnObjectWithoutAWindow) {
    control& made = make(record_of(control_kind::check_box));
    HWND w = made.hwnd();
    DestroyWindow(w);
    EXPECT_EQ(made.hwnd(), nullptr);
    EXPECT_EQ(control_from_window(w), nullptr);
}

TEST_F(ControlKinds, AControlDeletesItsFontBrushAndPictureWithItself) {
    std::vector<tpl::control_record> records;
    for (control_kind kind :
         {control_kind::edit_box, control_kind::pic_box, control_kind::group_box, control_kind::label,
          control_kind::button, control_kind::check_box, control_kind::list_box, control_kind::timer}) {
        tpl::control_record r = record_of(kind);
        r.font = font_of("", -16, 400);
        r.picture = "QUARTERS_60X30";
        records.push_back(r);
    }
    auto make_and_paint_all = [&] {
        for (const tpl::control_record& r : records) make_shown(r);
    };
    make_and_paint_all();  // the system's own first-use objects
    controls_.clear();
    const std::optional<int> before = live_gdi_objects();
    ASSERT_TRUE(before) << "cannot count GDI objects here";
    make_and_paint_all();
    EXPECT_GE(*live_gdi_objects(), *before + 6) << "the controls' fonts, brushes and picture";
    controls_.clear();
    EXPECT_EQ(*live_gdi_objects(), *before);
}

// --- Painting ----------------------------------------------------------------------------------

// The smallest rectangle holding every pixel that differs from `background`.
RECT ink_bounds(const window_pixels& pixels, COLORREF background, int* count = nullptr) {
    RECT ink{pixels.width, pixels.height, -1, -1};
    int n = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.at(x, y) != background) {
                ++n;
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    if (count) *count = n;
    return ink;
}

// Whether any pixel of `area` shows `wanted`: text is anti-aliased, but its full strokes are in
// the text colour itself.
bool has_pixel_of(const window_pixels& pixels, COLORREF wanted, const RECT& area) {
    for (int y = area.top; y < std::min<int>(area.bottom, pixels.height); ++y)
        for (int x = area.left; x < std::min<int>(area.right, pixels.width); ++x)
            if (channel_distance(pixels.at(x, y), wanted) <= rasteriser_rounding) return true;
    return false;
}
bool has_pixel_of(const window_pixels& pixels, COLORREF wanted) {
    return has_pixel_of(pixels, wanted, {0, 0, pixels.width, pixels.height});
}

constexpr COLORREF label_back = RGB(0, 96, 0), label_ink = RGB(255, 0, 0);

tpl::control_record label_of(const char* caption, int h_align, int v_align, bool wrap) {
    tpl::control_record r = record_of(control_kind::label, 10, 10, 160, 60);
    r.text = caption;
    r.text_colour = label_ink;
    r.back_colour = label_back;
    r.font = font_of("Vantrel毛笔行书2.0版", -24, 700);
    r.h_align = h_align;
    r.v_align = v_align;
    r.word_wrap = wrap;
    return r;
}

TEST_F(ControlKinds, ALabelPaintsItsCaptionByItsAlignment) {
    RECT ink[3][3];  // [vertical][horizontal]
    for (int v = 0; v < 3; ++v) {
        for (int h = 0; h < 3; ++h) {
            SCOPED_TRACE("alignment " + std::to_string(h) + "," + std::to_string(v));
            control& made = make_shown(label_of("小时", h, v, false));
            const window_pixels pixels = capture_client(made.hwnd());
            int count = 0;
            ink[v][h] = ink_bounds(pixels, label_back, &count);
            ASSERT_GT(count, 20) << "the caption left no pixels";
            EXPECT_TRUE(has_pixel_of(pixels, label_ink)) << "no pixel in the text colour";
            EXPECT_LE(ink[v][h].bottom - ink[v][h].top, 30) << "one line in the font's height";
            DestroyWindow(made.hwnd());
        }
    }
    // Ink lies inside the text's cell: a glyph's side bearings (up to 4 pixels at this size) and
    // the font's leading above and below it (up to 8) are the slack.
    for (int v = 0; v < 3; ++v) {
        EXPECT_LE(ink[v][0].left, 4) << "left-aligned";
        EXPECT_GE(ink[v][2].right, 160 - 4) << "right-aligned";
        EXPECT_NEAR((ink[v][1].left + ink[v][1].right) / 2, 80, 4) << "centred";
    }
    for (int h = 0; h < 3; ++h) {
        EXPECT_LE(ink[0][h].top, 8) << "top";
        EXPECT_GE(ink[2][h].bottom, 60 - 8) << "bottom";
        EXPECT_NEAR((ink[1][h].top + ink[1][h].bottom) / 2, 30, 5) << "vertically centred";
    }
}

TEST_F(ControlKinds, AWrappingLabelBreaksItsCaptionIntoLinesFromTheTop) {
    // Vertical centring applies to single lines only: wrapped lines start at the top whatever the
    // vertical alignment.
    control& made = make_shown(label_of("我要在 我要在 我要在", 0, 2, true));
    const RECT ink = ink_bounds(capture_client(made.hwnd()), label_back);
    EXPECT_GT(ink.bottom - ink.top, 30) << "more than one line";
    EXPECT_LE(ink.top, 8);
}

TEST_F(ControlKinds, ALabelDrawsALongCaptionToItsEnd) {
    // Right-aligned, so only the caption's last characters fall inside the label.
    const std::string caption = std::string(600, ' ') + "小时";
    control& made = make_shown(label_of(caption.c_str(), 2, 1, false));
    const window_pixels pixels = capture_client(made.hwnd());
    int count = 0;
    const RECT ink = ink_bounds(pixels, label_back, &count);
    ASSERT_GT(count, 20) << "the end of the caption was not drawn";
    EXPECT_TRUE(has_pixel_of(pixels, label_ink)) << "no pixel in the text colour";
    EXPECT_GE(ink.right, 160 - 4) << "right-aligned";
}

TEST_F(ControlKinds, ALabelWithoutCaptionShowsItsBackgroundOnly) {
    tpl::control_record r = record_of(control_kind::label, 10, 10, 60, 30);
    control& made = make_shown(r);  // default colour: the button face
    int count = 0;
    ink_bounds(capture_client(made.hwnd()), GetSysColor(COLOR_BTNFACE), &count);
    EXPECT_EQ(count, 0);
}

TEST_F(ControlKinds, AnEditBoxAndAGroupBoxPaintTheirBackgroundColour) {
    const COLORREF back = RGB(250, 250, 0);
    tpl::control_record edit = record_of(control_kind::edit_box, 10, 10, 120, 30);
    edit.input_mode = 1;
    edit.back_colour = back;
    control& edit_box = make_shown(edit);
    const window_pixels edit_pixels = capture_client(edit_box.hwnd());
    EXPECT_EQ(edit_pixels.at(5, 15), back);
    EXPECT_EQ(edit_pixels.at(110, 15), back);

    tpl::control_record group = record_of(control_kind::group_box, 10, 60, 200, 100);
    group.text = "关机设置";
    group.text_colour = RGB(255, 0, 0);
    group.back_colour = back;
    group.font = font_of("", -20, 700);
    control& group_box = make_shown(group);
    const window_pixels group_pixels = capture_client(group_box.hwnd());
    EXPECT_EQ(group_pixels.at(100, 60), back) << "inside the frame";
    EXPECT_EQ(group_pixels.at(1, 2), back) << "above the frame's top line";
    EXPECT_TRUE(has_pixel_of(group_pixels, RGB(255, 0, 0), {0, 0, 200, 24})) << "no caption pixel in the text colour";
}

// --- Pictures ----------------------------------------------------------------------------------

// The test pictures: the top half red on the left and green on the right, the bottom half blue.
constexpr COLORREF red = RGB(220, 20, 20), green = RGB(20, 200, 20), blue = RGB(20, 20, 220);
// Inside a quarter, away from its edges, the picture is flat: the decoder's colour conversion
// rounds each channel, and scaling a flat area keeps its colour, as far as rasterisers round.
constexpr int quarter_tolerance = rasteriser_rounding;

struct probe {
    int x, y;
    COLORREF colour;
};

struct picture_case {
    const char* what;
    const char* picture;
    int display_mode;
    std::vector<probe> probes;
};

TEST_F(ControlKinds, APictureBoxDrawsItsPictureByTheDisplayMode) {
    const picture_case cases[] = {
        {"the window's picture fitted: 110 x 64 at 5, 0",
         "QUARTERS_519X300",
         2,
         {{4, 10, magenta},
          {4, 50, magenta},
          {7, 3, red},
          {112, 3, green},
          {60, 60, blue},
          {115, 10, magenta},
          {115, 50, magenta}}},
        {"a small picture fitted: unscaled at 30, 17",
         "QUARTERS_60X30",
         2,
         {{29, 20, magenta},
          {31, 18, red},
          {88, 18, green},
          {60, 45, blue},
          {90, 20, magenta},
          {60, 16, magenta},
          {60, 47, magenta}}},
        {"mode 0: own size at the top left",
         "QUARTERS_60X30",
         0,
         {{1, 1, red}, {58, 1, green}, {30, 28, blue}, {60, 10, magenta}, {10, 30, magenta}}},
        {"mode 0 with a large picture shows its top left part", "QUARTERS_519X300", 0, {{1, 1, red}, {118, 62, red}}},
        {"mode 1: stretched over the box",
         "QUARTERS_60X30",
         1,
         {{2, 2, red}, {117, 2, green}, {60, 61, blue}, {2, 61, blue}}},
        {"an undecodable picture leaves the background",
         "NOT_A_PICTURE",
         2,
         {{1, 1, magenta}, {60, 32, magenta}, {118, 62, magenta}}},
        {"a missing picture leaves the background", "NO_SUCH_PICTURE", 2, {{1, 1, magenta}, {60, 32, magenta}}},
    };
    for (const picture_case& c : cases) {
        SCOPED_TRACE(c.what);
        tpl::control_record r = record_of(control_kind::pic_box, 20, 20, 120, 64);
        r.back_colour = magenta;
        r.picture = c.picture;
        r.display_mode = c.display_mode;
        control& made = make_shown(r);
        const window_pixels pixels = capture_client(made.hwnd());
        ASSERT_EQ(pixels.width, 120);
        ASSERT_EQ(pixels.height, 64);
        for (const probe& p : c.probes) {
            const COLORREF got = pixels.at(p.x, p.y);
            // The magenta background is a flat fill.
            const int tolerance = p.colour == magenta ? 0 : quarter_tolerance;
            EXPECT_TRUE(channel_distance(got, p.colour) <= tolerance)
                << "at " << p.x << "," << p.y << ": got " << std::hex << got << ", wanted " << p.colour;
        }
        DestroyWindow(made.hwnd());
    }
}

// The picture as StretchBlt draws it over a magenta ground in a stretch mode, placed as the box
// places it.
window_pixels stretched(const char* picture_name, int display_mode, int width, int height, int stretch_mode) {
    const jpeg_picture picture = jpeg_picture::from_resource(picture_name);
    const picture_placement place = place_picture(display_mode, width, height, picture.width(), picture.height());
    const pixel_canvas canvas(width, height);
    const RECT all{0, 0, width, height};
    FillRect(canvas.dc(), &all, solid_brush(magenta).get());
    const owned_memory_dc source(CreateCompatibleDC(canvas.dc()));
    const selected_object chosen(source.get(), picture.bitmap());
    SetStretchBltMode(canvas.dc(), stretch_mode);
    SetBrushOrgEx(canvas.dc(), 0, 0, nullptr);
    StretchBlt(canvas.dc(), place.x, place.y, place.width, place.height, source.get(), 0, 0, picture.width(),
               picture.height(), SRCCOPY);
    return canvas.pixels();
}

// A picture shrunk to fit is smoothed (HALFTONE) on a display of more than 16 bits per pixel and
// drawn pixel for pixel (COLORONCOLOR) on one of 16 or fewer: the depth that WM_DISPLAYCHANGE
// brings counts from then on.
TEST_F(ControlKinds, APictureBoxStretchesByTheDisplayDepthThatWmDisplayChangeBrings) {
    const window_pixels smoothed = stretched("QUARTERS_519X300", 2, 120, 64, HALFTONE);
    const window_pixels picked = stretched("QUARTERS_519X300", 2, 120, 64, COLORONCOLOR);
    ASSERT_NE(smoothed.pixels, picked.pixels) << "the two stretch modes draw alike: this test would show nothing";
    tpl::control_record r = record_of(control_kind::pic_box, 20, 20, 120, 64);
    r.back_colour = magenta;
    r.picture = "QUARTERS_519X300";
    r.display_mode = 2;
    control& made = make_shown(r);
    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    ASSERT_GT(depth, 16) << "the test display";
    EXPECT_EQ(capture_client(made.hwnd()).pixels, smoothed.pixels) << "at the display's own depth";
    struct depth_case {
        int bits_per_pixel;
        const window_pixels& expected;
    };
    for (const depth_case& c : {depth_case{16, picked}, depth_case{8, picked}, depth_case{depth, smoothed}}) {
        SCOPED_TRACE(c.bits_per_pixel);
        SendMessageW(made.hwnd(), WM_DISPLAYCHANGE, static_cast<WPARAM>(c.bits_per_pixel), MAKELPARAM(1024, 768));
        RedrawWindow(made.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_EQ(capture_client(made.hwnd()).pixels, c.expected.pixels);
    }
}

COLORREF dib_pixel(const jpeg_picture& picture, int x, int y) {
    DIBSECTION dib{};
    GetObjectA(picture.bitmap(), sizeof dib, &dib);
    const auto* row =
        static_cast<const unsigned char*>(dib.dsBm.bmBits) + static_cast<std::size_t>(y) * dib.dsBm.bmWidthBytes;
    return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
}

std::string resource_bytes(const char* name) {
    HRSRC found = FindResourceA(nullptr, name, RT_RCDATA);
    if (!found) return {};
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return std::string(bytes, SizeofResource(nullptr, found));
}

TEST(JpegPictures, DecodeIntoA24BitTopDownBitmap) {
    const jpeg_picture picture = jpeg_picture::from_resource("QUARTERS_519X300");
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.width(), 519);
    EXPECT_EQ(picture.height(), 300);
    DIBSECTION dib{};
    ASSERT_EQ(GetObjectA(picture.bitmap(), sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 24);
    const probe probes[] = {{10, 10, red}, {508, 10, green}, {250, 290, blue}, {518, 299, blue}};
    for (const probe& p : probes)
        EXPECT_TRUE(channel_distance(dib_pixel(picture, p.x, p.y), p.colour) <= quarter_tolerance)
            << "at " << p.x << "," << p.y << ": got " << std::hex << dib_pixel(picture, p.x, p.y);
}

TEST(JpegPictures, TheEmbeddedPictureDecodesAs519By300) {
    const jpeg_picture picture = jpeg_picture::from_resource("SNOWMAN_JPEG");
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.width(), 519);
    EXPECT_EQ(picture.height(), 300);
}

TEST(JpegPictures, BytesThatAreNoPictureGiveAnEmptyPicture) {
    const std::string good = resource_bytes("QUARTERS_60X30");
    ASSERT_GT(good.size(), 100u);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"no bytes", ""},
                 {"text", "these bytes are no JPEG stream"},
                 {"a start marker only", good.substr(0, 2)},
                 {"the header without its frame", good.substr(0, 20)},
                 {"a wrong first marker", "\xFF\xD9" + good.substr(2)}};
    for (const auto& c : cases) {
        const jpeg_picture picture = jpeg_picture::decode(c.bytes.data(), c.bytes.size());
        EXPECT_TRUE(picture.empty()) << c.what;
        EXPECT_EQ(picture.width(), 0) << c.what;
    }
    EXPECT_FALSE(jpeg_picture::decode(good.data(), good.size()).empty());
}

// The library warns of a stream that ends too soon and decodes what there is; the warning goes
// nowhere, and the stream after it starts afresh.
TEST(JpegPictures, AStreamCutShortDecodesWithAWarningDropped) {
    const std::string good = resource_bytes("QUARTERS_519X300");
    ASSERT_GT(good.size(), 1000u);
    for (std::size_t kept : {good.size() * 3 / 4, good.size() / 2, good.size() - 2}) {
        const jpeg_picture cut = jpeg_picture::decode(good.data(), kept);
        ASSERT_FALSE(cut.empty()) << kept << " of " << good.size() << " bytes";
        EXPECT_EQ(cut.width(), 519);
        EXPECT_EQ(cut.height(), 300);
        EXPECT_TRUE(channel_distance(dib_pixel(cut, 10, 10), red) <= quarter_tolerance) << "the top is not red";
        const jpeg_picture whole = jpeg_picture::decode(good.data(), good.size());
        ASSERT_FALSE(whole.empty());
        EXPECT_TRUE(channel_distance(dib_pixel(whole, 250, 290), blue) <= quarter_tolerance) << "after a cut stream";
    }
}

}  // namespace
