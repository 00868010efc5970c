// Group boxes painted by the skin, read back pixel by pixel.
#include <gtest/gtest.h>

#include "tests/ui/style/paint_fixture.h"
#include "ui/style/painters.h"

namespace {

constexpr int width = 200, height = 100;
constexpr COLORREF frame = 0xBFB8BF;

enum class side { left, right, centre };

struct group_case {
    const char* name;
    DWORD style;
    const char* text;
    side caption;
    COLORREF text_colour;
};

constexpr COLORREF dark_red = RGB(0xC0, 0x10, 0x20), cyan = RGB(0, 255, 255), red = RGB(255, 0, 0);

const group_case cases[] = {
    {"no alignment bits: left", 0, "设置", side::left, dark_red},
    {"left", BS_LEFT, "设置", side::left, dark_red},
    {"right", BS_RIGHT, "设置", side::right, dark_red},
    {"centred, cyan as the clock's frame", BS_CENTER, "当前时间", side::centre, cyan},
    {"centred, red as the settings' frame", BS_CENTER, "关机方式", side::centre, red},
    {"no caption", BS_CENTER, "", side::left, dark_red},
};

TEST(GroupBoxPaint, FrameCornersAndCaptionGap) {
    set_skin_style_number(3);
    for (const group_case& c : cases) {
        control_host host("BUTTON", c.text, BS_GROUPBOX | c.style, width, height);
        skinned_control record = host.record(skin_kind::group_box, 0);
        record.background_colour = 0;
        record.text_colour = c.text_colour;
        paint_group_box(record);
        const window_pixels got = capture_window(host.control());
        const COLORREF b = host.background();
        EXPECT_EQ(hex_colour(record.background_colour), hex_colour(b)) << c.name << ": background colour not stored";

        const SIZE text = text_extent(c.text, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        const int y0 = text.cy / 2, r = width - 1, bottom = height - 1;
        int gap_from = width, gap_to = -1;
        if (*c.text) {
            if (c.caption == side::left) gap_from = 8, gap_to = text.cx + 9;
            if (c.caption == side::right) gap_from = width - 10 - text.cx, gap_to = width - 11;
            if (c.caption == side::centre)
                gap_from = (width - text.cx) / 2 - 5, gap_to = (width - text.cx) / 2 + text.cx + 4;
        }

        // Frame lines away from the corners; the top line is open under the caption.
        int wrong = 0;
        for (int x = 3; x <= r - 3; ++x) {
            const bool in_gap = x >= gap_from && x <= gap_to;
            if (in_gap) {
                if (got.at(x, y0) == frame) ADD_FAILURE() << c.name << ": frame line not open at x = " << x;
            } else {
                wrong += got.at(x, y0) != frame;
            }
            wrong += got.at(x, bottom) != frame;
        }
        for (int y = y0 + 3; y <= bottom - 3; ++y) wrong += (got.at(0, y) != frame) + (got.at(r, y) != frame);
        EXPECT_EQ(wrong, 0) << c.name << ": frame lines are not " << hex_colour(frame) << " at y0 = " << y0;
        if (gap_to >= 0) {
            EXPECT_EQ(hex_colour(got.at(gap_from - 1, y0)), hex_colour(frame)) << c.name << ": gap starts too early";
            EXPECT_EQ(hex_colour(got.at(gap_to + 1, y0)), hex_colour(frame)) << c.name << ": gap ends too late";
        }

        // The system's own frame is cleared: the second pixel in from each side is background.
        wrong = 0;
        for (int y = y0 + 3; y <= bottom - 3; ++y) wrong += (got.at(1, y) != b) + (got.at(r - 1, y) != b);
        for (int x = 3; x <= r - 3; ++x) wrong += got.at(x, bottom - 1) != b;
        EXPECT_EQ(wrong, 0) << c.name << ": the strips inside the frame are not background";

        const POINT cleared[] = {
            {0, y0},     {0, y0 + 1},     {0, y0 + 2},     {1, y0},         {2, y0},          // top left
            {r, y0},     {r - 1, y0},     {r - 2, y0},     {r, y0 + 1},     {r, y0 + 2},      // top right
            {0, bottom}, {0, bottom - 1}, {0, bottom - 2}, {1, bottom},     {2, bottom},      // bottom left
            {r, bottom}, {r, bottom - 1}, {r, bottom - 2}, {r - 1, bottom}, {r - 2, bottom},  // bottom right
            {0, 0},      {r, 0},          {1, 1},                                             // above the frame
        };
        for (const POINT& p : cleared)
            EXPECT_EQ(hex_colour(got.at(p.x, p.y)), hex_colour(b)) << c.name << ": (" << p.x << "," << p.y << ")";
        const POINT rounded[] = {
            {2, y0 + 1},     {1, y0 + 2},     {r - 2, y0 + 1},     {r - 1, y0 + 2},      // top corners
            {1, bottom - 2}, {2, bottom - 1}, {r - 2, bottom - 1}, {r - 1, bottom - 2},  // bottom corners
        };
        for (const POINT& p : rounded)
            EXPECT_EQ(hex_colour(got.at(p.x, p.y)), hex_colour(frame)) << c.name << ": (" << p.x << "," << p.y << ")";

        // The band above the frame line is cleared; only the caption, inside the gap's columns, is on it.
        int ink = 0, ink_outside = 0;
        for (int y = 0; y < (*c.text ? y0 + 2 : 2); ++y)
            for (int x = 0; x < width; ++x)
                if (channel_distance(got.at(x, y), b) > ink_contrast && got.at(x, y) != frame) {
                    ++ink;
                    ink_outside += x < gap_from || x > gap_to;
                }
        if (*c.text) {
            EXPECT_GT(ink, 0) << c.name << ": no caption";
        }
        EXPECT_EQ(ink_outside, 0) << c.name << ": caption pixels outside x = " << gap_from << " .. " << gap_to;

        // The caption's glyphs are in the record's text colour (their full strokes in the colour
        // itself); none is black, the colour that the system's own caption under it has: no
        // pixel is ink of black, while every text colour here lies at least 0xC0 from it.
        if (*c.text) {
            const RECT caption_box{gap_from, 0, gap_to + 1, text.cy};
            EXPECT_GT(find_pixels_near(got, caption_box, c.text_colour, rasteriser_rounding).count, 0)
                << c.name << ": no caption pixel in the text colour " << hex_colour(c.text_colour);
            const pixels_near black = find_pixels_near(got, caption_box, RGB(0, 0, 0), ink_contrast);
            EXPECT_EQ(black.count, 0) << c.name << ": " << black.count << " black pixels from (" << black.bounds.left
                                      << "," << black.bounds.top << ") to (" << black.bounds.right << ","
                                      << black.bounds.bottom << ")";
        }
    }
}

}  // namespace
