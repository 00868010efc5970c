// The windows that draw themselves (the label, the picture box and a loaded window's background),
// printed: WM_PRINTCLIENT and WM_PRINT into a memory context, as PrintWindow and the shell's
// thumbnails ask for them, give the very pixels that their paint puts on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/win32_handles.h"
#include "tests/support/control_records.h"
#include "tests/support/pixels.h"
#include "tests/ui/controls/control_test_window.h"
#include "ui/controls/control.h"
#include "ui/controls/events.h"
#include "ui/loaded_window.h"
#include "ui/window_registry.h"

namespace {

using tpl::control_kind;

constexpr std::uint32_t test_window_id = 0x7E570003;
// No painter of these tests writes this colour: a pixel that keeps it was never drawn.
constexpr COLORREF never_drawn = RGB(1, 254, 3);

// A canvas filled with `never_drawn` at the start.
std::unique_ptr<pixel_canvas> blank_canvas(int width, int height) {
    auto canvas = std::make_unique<pixel_canvas>(width, height);
    const RECT all{0, 0, width, height};
    FillRect(canvas->dc(), &all, solid_brush(never_drawn).get());
    return canvas;
}

SIZE client_size(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The client area as the window's paint left it on the screen, read through the whole window's
// context (GetWindowDC), frame included, from the client's place in the window.
window_pixels on_screen(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT outer;
    GetWindowRect(window, &outer);
    POINT client_origin{0, 0};
    ClientToScreen(window, &client_origin);
    const SIZE size = client_size(window);
    const POINT at{client_origin.x - outer.left, client_origin.y - outer.top};
    return read_pixels(window_dc::whole_window(window).get(), {at.x, at.y, at.x + size.cx, at.y + size.cy});
}

// What the window draws of its client area into a memory context when asked to print it.
struct print_request {
    const char* what;
    UINT message;
    LPARAM flags;
};
const print_request print_requests[] = {
    {"WM_PRINTCLIENT", WM_PRINTCLIENT, PRF_CLIENT},
    {"WM_PRINT with PRF_CLIENT", WM_PRINT, PRF_CLIENT},
    {"WM_PRINT with PRF_CLIENT | PRF_ERASEBKGND", WM_PRINT, PRF_CLIENT | PRF_ERASEBKGND},
};

std::unique_ptr<pixel_canvas> printed(HWND window, const print_request& request) {
    const SIZE size = client_size(window);
    auto pixels = blank_canvas(size.cx, size.cy);
    SendMessageA(window, request.message, reinterpret_cast<WPARAM>(pixels->dc()), request.flags);
    return pixels;
}

// Every pixel the same; otherwise how many differ, and the first few.
testing::AssertionResult same_pixels(const window_pixels& got, const window_pixels& wanted) {
    if (got.width != wanted.width || got.height != wanted.height) return testing::AssertionFailure() << "sizes differ";
    int differing = 0, never_drawn_count = 0;
    std::ostringstream first;
    first << std::hex;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            const COLORREF g = got.at(x, y), w = wanted.at(x, y);
            if (g == w) continue;
            if (g == never_drawn) ++never_drawn_count;
            if (++differing <= 5)
                first << "\n  at " << std::dec << x << "," << y << std::hex << ": " << g << ", on the screen " << w;
        }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " of " << got.width * got.height
                                       << " pixels differ from the screen, " << never_drawn_count
                                       << " of them never drawn:" << first.str();
}

// How many colours the pixels hold.
int colours_in(const window_pixels& pixels) {
    std::vector<COLORREF> seen;
    for (const COLORREF c : pixels.pixels)
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    return static_cast<int>(seen.size());
}

void expect_prints_as_on_screen(HWND window, int fewest_colours) {
    const window_pixels screen = on_screen(window);
    ASSERT_GE(colours_in(screen), fewest_colours) << "the window shows too little to compare";
    for (const print_request& request : print_requests) {
        SCOPED_TRACE(request.what);
        EXPECT_TRUE(same_pixels(printed(window, request)->pixels(), screen));
    }
}

// --- Controls ----------------------------------------------------------------------------------

tpl::control_record record_of(control_kind kind, int width, int height) {
    return placed_control(kind, 0x7E570300, 12, 16, width, height);
}

tpl::font_record font_of(int height, int weight) {
    tpl::font_record f;
    f.height = height;
    f.weight = weight;
    return f;
}

tpl::control_record label(const char* caption, int h_align, int v_align, bool wrap, int border_kind) {
    tpl::control_record r = record_of(control_kind::label, 160, 60);
    r.text = caption;
    r.text_colour = RGB(255, 255, 0);
    r.back_colour = RGB(0, 64, 128);
    r.font = font_of(-20, 700);
    r.h_align = h_align;
    r.v_align = v_align;
    r.word_wrap = wrap;
    r.border_kind = border_kind;
    return r;
}

tpl::control_record picture_box(const char* picture, int display_mode, int border_kind) {
    tpl::control_record r = record_of(control_kind::pic_box, 120, 64);
    r.back_colour = RGB(255, 0, 255);
    r.picture = picture;
    r.display_mode = display_mode;
    r.border_kind = border_kind;
    return r;
}

class SelfPaintingControls : public testing::Test {
protected:
    void SetUp() override { hold_events(); }
    void TearDown() override {
        controls_.clear();
        release_events();
    }

    HWND make_shown(const tpl::control_record& record) {
        auto made = create_control(record, test_window_id, parent_.hwnd(), 100, 0);
        if (!made) throw std::runtime_error("create_control failed");
        controls_.push_back(std::move(made));
        ShowWindow(controls_.back()->hwnd(), SW_SHOWNA);
        return controls_.back()->hwnd();
    }

    test_parent parent_;
    std::vector<std::unique_ptr<control>> controls_;
};

struct control_case {
    const char* what;
    tpl::control_record record;
    int fewest_colours;  // what the paint must show at least, so that the comparison means something
};

TEST_F(SelfPaintingControls, PrintTheirClientAreaAsTheyPaintIt) {
    const control_case cases[] = {
        {"a label, centred", label("关机 08:30", 1, 1, false, 0), 3},
        {"a label at the bottom right, framed", label("小时", 2, 2, false, 4), 3},
        {"a wrapping label, single-line border", label("我要在 我要在 我要在", 0, 0, true, 5), 3},
        {"a label without caption", label("", 0, 0, false, 0), 1},
        {"a picture fitted (halftone scaling)", picture_box("QUARTERS_519X300", 2, 0), 4},
        {"a picture stretched, sunken", picture_box("QUARTERS_60X30", 1, 1), 3},
        {"a picture in its own size, thin sunken", picture_box("QUARTERS_60X30", 0, 3), 4},
        {"a picture box without picture", picture_box("", 2, 5), 1},
    };
    for (const control_case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND window = make_shown(c.record);
        expect_prints_as_on_screen(window, c.fewest_colours);
        DestroyWindow(window);
    }
}

// The context's owner goes on drawing with it (WM_PRINT hands one context to a window and all of
// its children): what a print sets in it must not outlast the print.
TEST_F(SelfPaintingControls, LeaveTheContextTheyPrintIntoAsTheyFoundIt) {
    const tpl::control_record records[] = {label("关机", 1, 1, false, 0), picture_box("QUARTERS_519X300", 2, 0)};
    for (const tpl::control_record& record : records) {
        SCOPED_TRACE(record.kind == control_kind::label ? "label" : "picture box");
        const HWND window = make_shown(record);
        const auto canvas = blank_canvas(200, 100);
        const HDC target = canvas->dc();
        const owned_font font(CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
        const selected_object chosen(target, font.get());
        SetBkMode(target, OPAQUE);
        SetTextColor(target, RGB(12, 34, 56));
        SetStretchBltMode(target, BLACKONWHITE);
        SetBrushOrgEx(target, 3, 5, nullptr);
        SetViewportOrgEx(target, 7, 9, nullptr);

        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target), PRF_CLIENT);

        const window_pixels drawn = canvas->pixels();
        EXPECT_NE(drawn.at(7, 9), never_drawn) << "the print drew nothing at the viewport's origin";
        EXPECT_EQ(drawn.at(6, 8), never_drawn) << "the print drew outside the viewport's origin";
        EXPECT_EQ(GetCurrentObject(target, OBJ_FONT), font.get());
        EXPECT_EQ(GetBkMode(target), OPAQUE);
        EXPECT_EQ(GetTextColor(target), RGB(12, 34, 56));
        EXPECT_EQ(GetStretchBltMode(target), BLACKONWHITE);
        POINT brush_origin{}, viewport_origin{};
        GetBrushOrgEx(target, &brush_origin);
        GetViewportOrgEx(target, &viewport_origin);
        EXPECT_EQ(brush_origin.x, 3);
        EXPECT_EQ(brush_origin.y, 5);
        EXPECT_EQ(viewport_origin.x, 7);
        EXPECT_EQ(viewport_origin.y, 9);
        DestroyWindow(window);
    }
}

// --- A loaded window ---------------------------------------------------------------------------

handler_fn no_handlers(std::string_view) { return nullptr; }

class LoadedWindowPrint : public testing::Test {
protected:
    void SetUp() override {
        record_.id = test_window_id;
        record_.caption = "print test";
        record_.centred = false;
        record_.left = 40;
        record_.top = 40;
        record_.width = 360;
        record_.height = 240;
        record_.back_colour = RGB(32, 160, 96);
    }
    void TearDown() override {
        if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
        forget_loaded_window(test_window_id);
    }

    HWND load() {
        window_object* window = load_window(record_, no_handlers);
        if (!window) throw std::runtime_error("load_window failed");
        return hwnd_ = window->hwnd();
    }

    void add_control(tpl::control_record r, int left, int top) {
        r.id = test_window_id + 0x100 + static_cast<std::uint32_t>(record_.controls.size());
        r.parent_id = test_window_id;
        r.left = left;
        r.top = top;
        record_.controls.push_back(r);
    }

    tpl::window_record record_;
    HWND hwnd_ = nullptr;
};

TEST_F(LoadedWindowPrint, PrintsItsBackgroundAsItPaintsIt) {
    const HWND window = load();
    const window_pixels screen = on_screen(window);
    EXPECT_EQ(screen.at(0, 0), RGB(32, 160, 96));
    for (const print_request& request : print_requests) {
        SCOPED_TRACE(request.what);
        EXPECT_TRUE(same_pixels(printed(window, request)->pixels(), screen));
    }
}

// What Windows' default WM_PRINT adds for PRF_CHILDREN, which Wine 8 leaves out ("unsupported
// lparam"): each visible child's client area printed at its place, clipped to it, from the bottom
// of the Z order up.
void print_children(HWND window, HDC dc) {
    for (HWND c = GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST); c; c = GetWindow(c, GW_HWNDPREV)) {
        if (!IsWindowVisible(c)) continue;
        RECT place;
        GetClientRect(c, &place);
        MapWindowPoints(c, window, reinterpret_cast<POINT*>(&place), 2);
        const int saved = SaveDC(dc);
        OffsetViewportOrgEx(dc, place.left, place.top, nullptr);
        IntersectClipRect(dc, 0, 0, place.right - place.left, place.bottom - place.top);
        SendMessageA(c, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        RestoreDC(dc, saved);
    }
}

// What PrintWindow gives on Windows: the window's client area with its controls in it. Frames
// are left out: the system draws them, and Wine 8's WM_PRINT does not (PRF_NONCLIENT).
TEST_F(LoadedWindowPrint, PrintsWithItsControlsInPlaceAsTheyAreShown) {
    add_control(label("23时45分 关机", 0, 1, false, 0), 10, 10);
    add_control(picture_box("QUARTERS_519X300", 2, 0), 200, 100);
    const HWND window = load();
    const window_pixels screen = on_screen(window);
    ASSERT_GE(colours_in(screen), 6) << "the window shows too little to compare";
    const auto print = printed(window, {"WM_PRINT", WM_PRINT, PRF_CLIENT | PRF_ERASEBKGND});
    print_children(window, print->dc());
    EXPECT_TRUE(same_pixels(print->pixels(), screen));
}

}  // namespace
