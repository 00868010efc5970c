// The skin and Unicode windows, whatever the system's code page: it keeps each window's kind, and
// reads and draws captions in their UTF-16 form, also texts that the code page cannot hold. The
// suite runs under the Chinese code page (936) and under a Western one (1252).
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/message_box_watch.h"
#include "tests/support/test_window_class.h"
#include "tests/ui/style/paint_fixture.h"
#include "ui/style/kept_picture.h"
#include "ui/style/painters.h"
#include "ui/style/skin.h"

namespace {

// Texts of the program's buttons and of message boxes' own ones on other systems: Chinese that
// code page 1252 cannot hold, Traditional Chinese, and Hangul, which GBK cannot hold either.
const wchar_t* const wide_texts[] = {L"推迟10分钟", L"確定", L"확인"};

// A procedure read in the form it was set in is the procedure itself.
WNDPROC procedure_of(HWND window, bool unicode) {
    return reinterpret_cast<WNDPROC>(unicode ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                             : GetWindowLongPtrA(window, GWLP_WNDPROC));
}

std::wstring text_of(HWND window) {
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    return text;
}

class SkinnedKindTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateWindowExA(0, test_window_class("skin_kind_parent"), "skin kind test", WS_POPUP | WS_VISIBLE, 100,
                                 100, 300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override {
        set_visual_style(0);
        DestroyWindow(parent);
    }
    HWND button(bool unicode) const {
        constexpr DWORD style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
        HWND made = unicode ? CreateWindowExW(0, L"BUTTON", L"确定", style, 10, 10, 120, 30, parent, nullptr,
                                              GetModuleHandleW(nullptr), nullptr)
                            : CreateWindowExA(0, "BUTTON", "OK", style, 10, 50, 120, 30, parent, nullptr,
                                              GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(made, nullptr);
        return made;
    }
    HWND parent = nullptr;
};

TEST_F(SkinnedKindTest, AUnicodeWindowStaysUnicodeAndAnAnsiOneAnsi) {
    struct made {
        const char* name;
        HWND window;
        bool unicode;
        WNDPROC own;  // before the skin took it over, read in its kind
    };
    std::vector<made> windows;
    for (bool unicode : {true, false}) {
        HWND window = button(unicode);
        windows.push_back({unicode ? "Unicode, made before the skin" : "ANSI, made before the skin", window, unicode,
                           procedure_of(window, unicode)});
    }
    ASSERT_EQ(set_visual_style(3), 1);
    for (bool unicode : {true, false})  // taken over by the creation hook
        windows.push_back({unicode ? "Unicode, made under the skin" : "ANSI, made under the skin", button(unicode),
                           unicode, nullptr});
    for (const made& w : windows) {
        EXPECT_EQ(IsWindowUnicode(w.window) != FALSE, w.unicode) << w.name;
        EXPECT_NE(find_skinned_control(w.window), nullptr) << w.name;
        EXPECT_EQ(procedure_of(w.window, w.unicode), skin_window_proc) << w.name;
    }
    ASSERT_NE(set_visual_style(0), 0);
    for (const made& w : windows) {
        EXPECT_EQ(IsWindowUnicode(w.window) != FALSE, w.unicode) << w.name << ", the skin switched off";
        if (w.own) {
            EXPECT_EQ(procedure_of(w.window, w.unicode), w.own) << w.name << ": not its own procedure again";
        }
    }
}

TEST_F(SkinnedKindTest, AWideTextSetOnASkinnedUnicodeButtonReadsBackWhole) {
    HWND before = button(true);
    ASSERT_EQ(set_visual_style(3), 1);
    for (HWND window : {before, button(true)}) {
        ASSERT_NE(find_skinned_control(window), nullptr);
        for (const wchar_t* text : wide_texts) {
            SetWindowTextW(window, text);
            EXPECT_EQ(text_of(window), text);
        }
    }
}

// An ANSI procedure put in front of the skin's later makes the window an ANSI one; the skin's own
// procedure still gets the messages in the form it was set in, the wide one, while it only hands
// them on and once it takes the window over again.
WNDPROC behind_ansi_front = nullptr;
LRESULT CALLBACK ansi_front(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return CallWindowProcA(behind_ansi_front, window, message, wparam, lparam);
}

TEST_F(SkinnedKindTest, AnAnsiProcedurePutInFrontLaterLeavesTheSkinItsForm) {
    ASSERT_EQ(set_visual_style(3), 1);
    HWND window = button(true);
    behind_ansi_front =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ansi_front)));
    for (std::int32_t style : {0, 3}) {
        set_visual_style(style);
        SetWindowTextW(window, L"OK 10");
        EXPECT_EQ(text_of(window), L"OK 10") << "style " << style;
    }
    EXPECT_NE(find_skinned_control(window), nullptr);
}

TEST_F(SkinnedKindTest, TheButtonsOfAWideMessageBoxStayUnicodeUnderTheSkin) {
    ASSERT_EQ(set_visual_style(3), 1);
    struct seen_button {
        bool unicode, skinned;
    };
    std::vector<seen_button> seen;
    const DWORD thread = GetCurrentThreadId();
    side_thread watcher([&seen, thread] {
        const auto box = wait_for_message_box(thread);
        if (!box) return;
        for (int id : box->buttons) {
            HWND b = GetDlgItem(box->window, id);
            seen.push_back({IsWindowUnicode(b) != FALSE, procedure_of(b, true) == skin_window_proc});
        }
        press_button(box->window, IDOK);
    });
    const int answer = MessageBoxW(parent, L"확인", L"提示", MB_OKCANCEL);
    EXPECT_EQ(answer, IDOK);
    watcher.join();
    ASSERT_EQ(seen.size(), 2u) << "buttons of the box";
    for (const seen_button& b : seen) {
        EXPECT_TRUE(b.unicode);
        EXPECT_TRUE(b.skinned) << "not skinned, or skinned in the ANSI form";
    }
}

// --- captions drawn wide ------------------------------------------------------------------------

// A font that holds Chinese and Hangul whatever the code page (tools/setup.sh installs it), so that
// every text is drawn in glyphs, none of them the font's box.
owned_font cjk_font() {
    return owned_font(CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"WenQuanYi Micro Hei"));
}

// `picture` with `text` drawn on it by DrawTextW in `font` and `colour`, in `area` with `format`.
window_pixels with_text(const window_pixels& picture, const wchar_t* text, HFONT font, COLORREF colour, RECT area,
                        UINT format) {
    const pixel_canvas canvas(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) SetPixelV(canvas.dc(), x, y, picture.at(x, y));
    const selected_object chosen(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), colour);
    DrawTextW(canvas.dc(), text, -1, &area, format);
    return canvas.pixels();
}

SIZE wide_extent(const wchar_t* text, HFONT font) {
    const owned_memory_dc dc(CreateCompatibleDC(nullptr));
    const selected_object chosen(dc.get(), font);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text, static_cast<int>(std::wcslen(text)), &size);
    return size;
}

class WideCaption : public ::testing::Test {
protected:
    void SetUp() override { set_skin_style_number(3); }
    // A Unicode button of `style` showing `text` in the font.
    std::unique_ptr<control_host> host_showing(const wchar_t* text, DWORD style, int width, int height) const {
        auto host = std::make_unique<control_host>(L"BUTTON", text, style, width, height);
        SendMessageW(host->control(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        return host;
    }
    const owned_font font = cjk_font();
};

// What `paint` draws of the host's control as one of `kind`.
window_pixels painted(const control_host& host, std::int32_t kind, void (*paint)(skinned_control&)) {
    skinned_control record = host.record(kind, 0);
    paint(record);
    return capture_window(host.control());
}

// A push button's caption is what DrawTextW draws of the window's text, centred on the face that
// the button shows without a caption.
TEST_F(WideCaption, APushButtonDrawsItsWideText) {
    constexpr int width = 120, height = 30;
    for (const wchar_t* text : wide_texts) {
        const auto host = host_showing(text, BS_PUSHBUTTON, width, height);
        const window_pixels got = painted(*host, skin_kind::push_button, paint_push_button);
        SetWindowTextW(host->control(), L"");
        const window_pixels face = painted(*host, skin_kind::push_button, paint_push_button);
        const SIZE cell = wide_extent(text, font.get());
        const int x = 4 + (width - 8 - cell.cx) / 2, y = 4 + (height - 8 - cell.cy) / 2;
        const window_pixels want = with_text(face, text, font.get(), RGB(0, 0, 0), {x, y, x + cell.cx, y + cell.cy}, 0);
        EXPECT_NE(got.pixels, face.pixels) << ::testing::PrintToString(text) << ": no caption";
        EXPECT_EQ(got.pixels, want.pixels) << ::testing::PrintToString(text) << ": not what DrawTextW draws";
    }
}

// A group box draws its caption itself, on its background at the left, above the frame line.
TEST_F(WideCaption, AGroupBoxDrawsItsWideText) {
    constexpr int width = 200, height = 100;
    for (const wchar_t* text : wide_texts) {
        const auto host = host_showing(text, BS_GROUPBOX, width, height);
        const window_pixels got = painted(*host, skin_kind::group_box, paint_group_box);
        const window_pixels ground{width, height, std::vector<COLORREF>(width * height, host->background())};
        const window_pixels want =
            with_text(ground, text, font.get(), host->record(skin_kind::group_box, 0).text_colour,
                      {9, 0, width, height}, DT_SINGLELINE | DT_TOP | DT_LEFT);
        // From the caption's second column on: the first lies on what the box showed before.
        const SIZE cell = wide_extent(text, font.get());
        int differing = 0, ink = 0;
        for (int y = 0; y < cell.cy; ++y)
            for (int x = 10; x < 10 + cell.cx; ++x) {
                differing += got.at(x, y) != want.at(x, y);
                ink += got.at(x, y) != host->background();
            }
        EXPECT_GT(ink, 0) << ::testing::PrintToString(text) << ": no caption";
        EXPECT_EQ(differing, 0) << ::testing::PrintToString(text) << ": not what DrawTextW draws";
    }
}

// Wine hands the value of a deleted font out again after a few hundred creations: the picture's
// inputs must tell the new font from the old one by what it is, its face name too.
TEST_F(WideCaption, FontsWhoseFaceNamesTheCodePageCannotHoldAreToldApart) {
    control_host host(L"BUTTON", L"确定", BS_PUSHBUTTON, 120, 30);
    skinned_control record = host.record(skin_kind::push_button, 0);
    const auto font_named = [](const wchar_t* face) {
        LOGFONTW logical{};
        logical.lfHeight = -13;
        std::wcscpy(logical.lfFaceName, face);
        return CreateFontIndirectW(&logical);
    };
    const HFONT first = font_named(L"迷你简萝卜");
    record.font = first;
    record.font_known = true;
    const picture_inputs before = read_picture_inputs(record);
    DeleteObject(first);
    HFONT second = nullptr;
    for (int made = 0; made < 100000 && !second; ++made) {
        const HFONT font = font_named(L"毛笔行书体");  // as many characters
        if (font == first) second = font;
        else DeleteObject(font);
    }
    ASSERT_NE(second, nullptr) << "no font got the deleted font's handle back";
    record.font = second;
    EXPECT_FALSE(read_picture_inputs(record) == before) << "the two fonts count as one";
    DeleteObject(second);
}

}  // namespace
