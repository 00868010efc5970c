// Edit frames painted by the skin, read back pixel by pixel.
#include <gtest/gtest.h>

#include "tests/ui/style/paint_fixture.h"
#include "ui/style/painters.h"

namespace {

constexpr int width = 150, height = 24;
using namespace skin_state;

struct edit_case {
    const char* name;
    int style;
    DWORD window_style;
    DWORD extended_style;
    std::uint32_t state;
    COLORREF outer;  // 0xFFFFFFFF: face minus 0x202020
    int inner_sys_colour;
    int white_column;  // -1: none
};

const edit_case cases[] = {
    {"silver read-only", 3, WS_BORDER | ES_READONLY, 0, read_only, 0xD7C5C6, COLOR_BTNFACE, -1},
    {"silver editable", 3, WS_BORDER, 0, 0, 0xD7C5C6, COLOR_WINDOW, -1},
    {"silver disabled", 3, WS_BORDER, 0, disabled, 0xFFFFFFFF, COLOR_BTNFACE, -1},
    {"blue", 1, WS_BORDER, 0, 0, 0xBD9E7B, COLOR_WINDOW, -1},
    {"olive read-only", 2, WS_BORDER | ES_READONLY, 0, read_only, 0x7FB9A4, COLOR_BTNFACE, -1},
    {"sunken edge", 3, 0, WS_EX_CLIENTEDGE, 0, 0xD7C5C6, COLOR_WINDOW, -1},
    {"static edge", 3, 0, WS_EX_STATICEDGE, 0, 0xD7C5C6, COLOR_WINDOW, -1},
    {"up-down at the left", 3, WS_BORDER, 0, up_down_left, 0xD7C5C6, COLOR_WINDOW, 0},
    {"up-down at the right", 3, WS_BORDER, 0, up_down_right, 0xD7C5C6, COLOR_WINDOW, width - 1},
};

TEST(EditFramePaint, TwoPixelFrameOverTheEditsOwnPicture) {
    for (const edit_case& c : cases) {
        // The program gives an edit its single-line border after creation (an edit created with
        // WS_BORDER drops the bit and draws that border itself).
        control_host host("EDIT", "12:34:56", c.window_style & ~WS_BORDER, width, height, c.extended_style);
        if (c.window_style & WS_BORDER) {
            SetWindowLongA(host.control(), GWL_STYLE, GetWindowLongA(host.control(), GWL_STYLE) | WS_BORDER);
            SetWindowPos(host.control(), nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
            host.settle();
        }
        set_skin_style_number(c.style);
        const window_pixels before = capture_window(host.control());
        skinned_control record = host.record(skin_kind::edit, c.state);
        paint_edit_frame(record);
        const window_pixels got = capture_window(host.control());
        const COLORREF outer = c.outer == 0xFFFFFFFF ? GetSysColor(COLOR_BTNFACE) - 0x202020 : c.outer;
        const COLORREF inner = GetSysColor(c.inner_sys_colour);

        int wrong_outer = 0, wrong_inner = 0, wrong_column = 0;
        for (int x = 0; x < width; ++x) wrong_outer += (got.at(x, 0) != outer) + (got.at(x, height - 1) != outer);
        for (int y = 0; y < height; ++y)
            for (int x : {0, width - 1}) {
                const bool opened = x == c.white_column && y >= 1 && y <= height - 2;
                if (opened) wrong_column += got.at(x, y) != RGB(255, 255, 255);
                else wrong_outer += got.at(x, y) != outer;
            }
        for (int x = 1; x < width - 1; ++x) wrong_inner += (got.at(x, 1) != inner) + (got.at(x, height - 2) != inner);
        for (int y = 1; y < height - 1; ++y) wrong_inner += (got.at(1, y) != inner) + (got.at(width - 2, y) != inner);
        EXPECT_EQ(wrong_outer, 0) << c.name << ": outer line is not " << hex_colour(outer) << ", e.g. (0,5) is "
                                  << hex_colour(got.at(0, 5));
        EXPECT_EQ(wrong_inner, 0) << c.name << ": inner line is not " << hex_colour(inner) << ", e.g. (1,5) is "
                                  << hex_colour(got.at(1, 5));
        EXPECT_EQ(wrong_column, 0) << c.name << ": the column toward the up-down is not white";

        int changed_inside = 0, ink_inside = 0;
        for (int y = 2; y < height - 2; ++y)
            for (int x = 2; x < width - 2; ++x) {
                changed_inside += got.at(x, y) != before.at(x, y);
                ink_inside += channel_distance(got.at(x, y), before.at(2, 2)) > ink_contrast;
            }
        EXPECT_EQ(changed_inside, 0) << c.name << ": the edit's own picture inside the frame changed";
        EXPECT_GT(ink_inside, 0) << c.name << ": the edit's text is missing";
    }
}

TEST(EditFramePaint, EditWithoutBorderKeepsTheSystemLook) {
    set_skin_style_number(3);
    control_host host("EDIT", "12:34:56", ES_READONLY, width, height);
    const window_pixels before = capture_window(host.control());
    skinned_control record = host.record(skin_kind::edit, read_only);
    paint_edit_frame(record);
    const window_pixels after = capture_window(host.control());
    int changed = 0;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) changed += before.pixels[i] != after.pixels[i];
    EXPECT_EQ(changed, 0) << "a borderless edit was painted over";
}

}  // namespace
