// A skinned control repainted with nothing changed shows the picture kept from its last paint;
// every change that the picture shows makes the next repaint show it, exactly as a new paint.
#include "ui/style/kept_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/gbk_wide.h"
#include "tests/support/message_pump.h"
#include "tests/ui/style/paint_fixture.h"
#include "ui/style/paint_common.h"
#include "ui/style/painters.h"
#include "ui/style/skin.h"

namespace {

constexpr UINT whole_repaint = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW;

// The colours the host answers its control's colour requests with.
struct host_colours {
    HBRUSH brush;
    COLORREF text;
};

LRESULT CALLBACK colour_answering_host(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        const auto& colours = *reinterpret_cast<const host_colours*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        SetTextColor(reinterpret_cast<HDC>(wparam), colours.text);
        return reinterpret_cast<LRESULT>(colours.brush);
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

HFONT make_font(int height) {
    return CreateFontA(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "SimSun");
}

const painter_case push_button{"push button",          "BUTTON",         "确定", BS_PUSHBUTTON, 0,
                               skin_kind::push_button, paint_push_button};
const painter_case check_box{"check box",          "BUTTON",       "关机", BS_AUTOCHECKBOX | BS_VCENTER | BS_LEFT, 0,
                             skin_kind::check_box, paint_check_box};
const painter_case edit{"edit", "EDIT", "12:00", ES_CENTER, WS_EX_CLIENTEDGE, skin_kind::edit, paint_edit_frame};
const painter_case group_box{"group box",          "BUTTON",       "设置", BS_GROUPBOX | BS_CENTER, 0,
                             skin_kind::group_box, paint_group_box};

// One control, skinned, in a host that answers its colour requests with colours a test changes.
class skinned_host {
public:
    explicit skinned_host(const painter_case& kind, int width = 120, int height = 40)
        : kind_(kind), host_(kind.class_name, kind.text, WS_TABSTOP | kind.style, width, height, kind.extended_style) {
        set_skin_style_number(3);
        const HWND host = GetParent(control());
        SetWindowLongPtrA(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&colours_));
        SetWindowLongPtrA(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(colour_answering_host));
        SendMessageA(control(), WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[0]), FALSE);
        attach_skin(control());
        host_.settle();
    }
    ~skinned_host() {
        for (HBRUSH brush : brushes_) DeleteObject(brush);
        for (HFONT font : fonts_) DeleteObject(font);
        set_skin_style_number(3);
    }
    skinned_host(const skinned_host&) = delete;
    skinned_host& operator=(const skinned_host&) = delete;

    HWND control() const { return host_.control(); }
    skinned_control& record() const { return *find_skinned_control(control()); }
    HFONT other_font() const { return fonts_[1]; }
    HBRUSH other_brush() const { return brushes_[1]; }
    COLORREF text_colour() const { return colours_.text; }
    void answer_with(HBRUSH brush, COLORREF text) { colours_ = {brush, text}; }

    // A repaint as the system asks for one: frame, background and client area, at once.
    void repaint() const { RedrawWindow(control(), nullptr, nullptr, whole_repaint); }
    // What the control's painter draws now, on the window as it is.
    window_pixels painted_anew() const {
        kind_.paint(record());
        return capture_window(control());
    }

private:
    const painter_case& kind_;
    HBRUSH brushes_[2] = {CreateSolidBrush(RGB(0x3C, 0x9A, 0xE1)), CreateSolidBrush(RGB(0xE8, 0xD0, 0x40))};
    HFONT fonts_[2] = {make_font(13), make_font(19)};
    host_colours colours_{brushes_[0], RGB(0x20, 0x30, 0x90)};
    control_host host_;  // made after the brushes and fonts, and gone before them
};

TEST(KeptPicture, ARepaintWithNothingChangedShowsTheKeptPicture) {
    for (const painter_case* kind : {&push_button, &check_box, &edit, &group_box}) {
        skinned_host host(*kind);
        host.repaint();
        const window_pixels before = capture_window(host.control());
        EXPECT_TRUE(show_kept_picture(host.record(), read_picture_inputs(host.record()))) << kind->name;
        host.repaint();
        EXPECT_EQ(capture_window(host.control()).pixels, before.pixels) << kind->name;
        EXPECT_EQ(host.painted_anew().pixels, before.pixels) << kind->name << ": a new paint differs";
    }
}

struct change_case {
    const char* name;
    const painter_case* kind;
    std::function<void(skinned_host&)> change;
};

void set_style(HWND window, LONG add, LONG remove) {
    SetWindowLongA(window, GWL_STYLE, (GetWindowLongA(window, GWL_STYLE) | add) & ~remove);
}

std::vector<change_case> changes() {
    const auto text = [](skinned_host& h) { SetWindowTextA(h.control(), "新的文字"); };
    const auto font = [](skinned_host& h) {  // without a redraw of its own
        SendMessageA(h.control(), WM_SETFONT, reinterpret_cast<WPARAM>(h.other_font()), FALSE);
    };
    const auto brush = [](skinned_host& h) { h.answer_with(h.other_brush(), h.text_colour()); };
    const auto text_colour = [](skinned_host& h) { h.answer_with(h.other_brush(), RGB(0xF0, 0x10, 0x10)); };
    const auto size = [](skinned_host& h) {
        SetWindowPos(h.control(), nullptr, 0, 0, 150, 56, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const auto focus = [](skinned_host& h) { SetFocus(h.control()); };
    const auto disable = [](skinned_host& h) { EnableWindow(h.control(), FALSE); };
    const auto hot = [](skinned_host& h) {  // the leave that the skin asks for is not taken before the repaint
        SendMessageA(h.control(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    };
    const auto pressed = [](skinned_host& h) { SendMessageA(h.control(), BM_SETSTATE, TRUE, 0); };
    const auto checked = [](skinned_host& h) { SendMessageA(h.control(), BM_SETCHECK, BST_CHECKED, 0); };
    const auto style_number = [](skinned_host&) { set_skin_style_number(1); };
    return {
        {"text", &push_button, text},
        {"font", &push_button, font},
        {"pressed", &push_button, pressed},
        {"default button", &push_button,
         [](skinned_host& h) { SendMessageA(h.control(), BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE); }},
        {"alignment", &push_button, [](skinned_host& h) { set_style(h.control(), BS_LEFT | BS_TOP, 0); }},
        {"focus", &push_button, focus},
        {"disabled", &push_button, disable},
        {"size", &push_button, size},
        {"hot", &push_button, hot},
        {"style number", &push_button, style_number},
        {"checked", &check_box, checked},
        {"text", &check_box, text},
        {"font", &check_box, font},
        {"text colour", &check_box, text_colour},
        {"focus", &check_box, focus},
        {"disabled", &check_box, disable},
        {"hot", &check_box, hot},
        {"pressed", &check_box, pressed},
        {"size", &check_box, size},
        {"box at the right", &check_box, [](skinned_host& h) { set_style(h.control(), BS_RIGHTBUTTON, 0); }},
        {"disabled", &edit, disable},
        {"size", &edit, size},
        {"style number", &edit, style_number},
        {"text", &group_box, text},
        {"font", &group_box, font},
        {"brush", &group_box, brush},
        {"text colour", &group_box, text_colour},
        {"size", &group_box, size},
        {"caption at the left", &group_box, [](skinned_host& h) { set_style(h.control(), 0, BS_RIGHT); }},
    };
}

TEST(KeptPicture, EachChangeIsShownByTheNextRepaintAsByANewPaint) {
    for (const change_case& c : changes()) {
        skinned_host host(*c.kind);
        host.repaint();
        const window_pixels before = capture_window(host.control());
        c.change(host);
        host.repaint();
        const window_pixels shown = capture_window(host.control());
        EXPECT_NE(shown.pixels, before.pixels) << c.kind->name << ", " << c.name << ": the change is not shown";
        EXPECT_EQ(shown.pixels, host.painted_anew().pixels)
            << c.kind->name << ", " << c.name << ": the repaint differs from a new paint";
        host.repaint();
        EXPECT_EQ(capture_window(host.control()).pixels, shown.pixels)
            << c.kind->name << ", " << c.name << ": the kept picture differs from the repaint that made it";
        pump_pending();
    }
}

// Wine hands the value of a deleted GDI object out again after a few hundred creations: a font
// made then can have the handle of the one the picture was painted with, and draws otherwise.
TEST(KeptPicture, AFontWithTheHandleOfADeletedOneIsPaintedAnew) {
    skinned_host host(push_button);
    const HFONT first = make_font(13);
    SendMessageA(host.control(), WM_SETFONT, reinterpret_cast<WPARAM>(first), FALSE);
    host.repaint();
    const window_pixels before = capture_window(host.control());
    DeleteObject(first);
    HFONT second = nullptr;
    for (int made = 0; made < 100000 && !second; ++made) {
        const HFONT font = make_font(19);
        if (font == first) second = font;
        else DeleteObject(font);
    }
    ASSERT_NE(second, nullptr) << "no font got the deleted font's handle back";
    SendMessageA(host.control(), WM_SETFONT, reinterpret_cast<WPARAM>(second), FALSE);
    host.repaint();
    const window_pixels shown = capture_window(host.control());
    EXPECT_NE(shown.pixels, before.pixels) << "the caption in the deleted font is still shown";
    EXPECT_EQ(shown.pixels, host.painted_anew().pixels) << "the repaint differs from a new paint";
    SendMessageA(host.control(), WM_SETFONT, reinterpret_cast<WPARAM>(host.other_font()), FALSE);
    DeleteObject(second);
}

// A group box's picture is its own only at its frame and caption: the children inside it, and
// what lies between them, stay as they are drawn.
TEST(KeptPicture, AGroupBoxShowsItsKeptPictureAroundWhatItsChildrenShow) {
    skinned_host host(group_box, 200, 100);
    HWND child = CreateWindowExA(0, "STATIC", "10:00", WS_CHILD | WS_VISIBLE, 30, 40, 80, 30, host.control(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    RedrawWindow(host.control(), nullptr, nullptr, whole_repaint | RDW_ALLCHILDREN);
    ASSERT_TRUE(show_kept_picture(host.record(), read_picture_inputs(host.record())));
    SetWindowTextA(child, "23:59:59");
    UpdateWindow(child);
    const window_pixels before = capture_window(host.control());
    // Frame and client area again, without erasing: the children are not repainted.
    RedrawWindow(host.control(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(capture_window(host.control()).pixels, before.pixels);
    EXPECT_EQ(host.painted_anew().pixels, before.pixels) << "a new paint differs";
}

// Logs the messages that reach a control before the skin's procedure sees them.
std::vector<UINT> logged;
WNDPROC skin_proc_behind = nullptr;
LRESULT CALLBACK log_messages(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    logged.push_back(message);
    return CallWindowProcA(skin_proc_behind, window, message, wparam, lparam);
}

// The painters read the caption and the font without asking the control, also when they paint
// anew: under Wine, every message sent while a hook is on the thread costs round trips to the
// wineserver.
TEST(KeptPicture, PaintingAsksTheControlNeitherForItsTextNorForItsFont) {
    for (const painter_case* kind : {&push_button, &check_box, &group_box}) {
        skinned_host host(*kind);
        skin_proc_behind = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(host.control(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(log_messages)));
        SendMessageA(host.control(), WM_SETFONT, reinterpret_cast<WPARAM>(host.other_font()), FALSE);
        logged.clear();
        host.repaint();                                                   // painted anew
        host.repaint();                                                   // the kept picture
        SendMessageA(host.control(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));  // painted anew at once
        for (UINT message : logged) {
            EXPECT_NE(message, static_cast<UINT>(WM_GETTEXT)) << kind->name;
            EXPECT_NE(message, static_cast<UINT>(WM_GETTEXTLENGTH)) << kind->name;
            EXPECT_NE(message, static_cast<UINT>(WM_GETFONT)) << kind->name;
        }
        EXPECT_EQ(host.record().font, host.other_font()) << kind->name;
        SetWindowLongPtrA(host.control(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(skin_proc_behind));
        pump_pending();
    }
}

// Read from the window wide, a caption is cut where it was cut when it was read as GBK: on the
// Chinese code page, what GetWindowTextA gives (the characters within 255 bytes, double-byte
// characters across that end left out), in its wide form.
TEST(KeptPicture, ACaptionReadFromTheWindowIsCutWhereGetWindowTextACutsIt) {
    ASSERT_EQ(GetACP(), 936u) << "the texts are GBK";
    HWND window =
        CreateWindowExA(0, "BUTTON", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    const std::string gbk_character = "关";
    std::vector<std::string> texts = {"",
                                      "确定",
                                      "A\r\n\r\nB",
                                      "&OK",
                                      std::string(254, 'x'),
                                      std::string(255, 'x'),
                                      std::string(256, 'x'),
                                      std::string(600, 'y')};
    // Across the last byte, counted in characters (up to 259 of them) and in bytes (up to 256).
    for (int ascii : {252, 253, 254, 255}) {
        std::string text(static_cast<std::size_t>(ascii), 'a');
        for (int i = 0; i < 4; ++i) text += gbk_character;
        texts.push_back(text);
    }
    for (int ascii : {0, 1, 2}) {
        std::string text(static_cast<std::size_t>(ascii), 'a');
        for (int i = 0; i < 127; ++i) text += gbk_character;
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        SetWindowTextA(window, text.c_str());
        char expected[max_caption_bytes + 1] = "";
        const int length = GetWindowTextA(window, expected, sizeof expected);
        const skin_paint::caption_text got = skin_paint::read_caption(window);
        EXPECT_EQ(std::wstring(got.text()), wide_from_gbk(std::string_view(expected, static_cast<std::size_t>(length))))
            << text.size() << " bytes";
    }
    DestroyWindow(window);
}

}  // namespace
