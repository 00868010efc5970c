// Check boxes painted by the skin, read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/ui/style/paint_fixture.h"
#include "ui/style/painters.h"

namespace {

// The box is 13 pixels square, so centring it vertically puts its top at (20 - 13) / 2 = 3, the
// box_top of the BS_VCENTER cases.
constexpr int width = 100, height = 20;
using namespace skin_state;

constexpr corner_gradient interior_normal{0xD6DFDE, 0xEFF3F7, 0xEFF3F7, 0xFFFFFF};
constexpr corner_gradient interior_hot{0xCEF3FF, 0x63CBFF, 0x63CBFF, 0x31B2FF};
constexpr corner_gradient interior_pressed{0xA5B2B5, 0xCED7D6, 0xCED7D6, 0xDEEFF7};
// An RGB COLORREF has a zero top byte, so this value cannot be mistaken for a real colour, white
// (0x00FFFFFF) included.
constexpr COLORREF no_colour = 0xFFFFFFFF;

// One state and the layers expected from it. box_left and box_top locate the outer corner of the
// box frame; the interior, square and tick lie inside it, each later layer covering the one
// before.
struct check_case {
    const char* name;
    DWORD style;
    std::uint32_t state;
    int box_left, box_top;
    std::optional<corner_gradient> interior;  // nothing: white
    COLORREF square;                          // the 7 x 7 square; no_colour: the interior shows
    COLORREF tick;                            // no_colour: no tick
};

// Combined flags pin down which one wins: pressed with hot expects the pressed interior, and
// disabled expects plain white whatever the mark. With BS_RIGHTBUTTON the box takes the last 13
// columns, from x = 87.
const check_case cases[] = {
    {"normal", BS_VCENTER | BS_LEFT, 0, 0, 3, interior_normal, no_colour, no_colour},
    {"hot", BS_VCENTER | BS_LEFT, hot, 0, 3, interior_hot, 0xE7E7E7, no_colour},
    {"pressed", BS_VCENTER | BS_LEFT, pressed | hot, 0, 3, interior_pressed, no_colour, no_colour},
    {"checked", BS_VCENTER | BS_LEFT, checked, 0, 3, interior_normal, no_colour, 0x21A221},
    {"checked and hot", BS_VCENTER | BS_LEFT, checked | hot, 0, 3, interior_hot, 0xF7F7F7, 0x21A221},
    {"checked and pressed", BS_VCENTER | BS_LEFT, checked | pressed, 0, 3, interior_pressed, no_colour, 0x21A221},
    {"indeterminate", BS_VCENTER | BS_LEFT, indeterminate, 0, 3, interior_normal, 0x73C373, no_colour},
    {"indeterminate hot", BS_VCENTER | BS_LEFT, indeterminate | hot, 0, 3, interior_hot, 0x21A221, no_colour},
    {"indeterminate pressed", BS_VCENTER | BS_LEFT, indeterminate | pressed, 0, 3, interior_pressed, 0x188A18,
     no_colour},
    {"disabled checked", BS_VCENTER | BS_LEFT, disabled | checked, 0, 3, std::nullopt, no_colour, 0xBDCBCE},
    {"disabled indeterminate", BS_VCENTER | BS_LEFT, disabled | indeterminate, 0, 3, std::nullopt, 0xBDCBCE, no_colour},
    {"right button", BS_VCENTER | BS_RIGHT | BS_RIGHTBUTTON, checked, width - 13, 3, interior_normal, no_colour,
     0x21A221},
    {"top", BS_TOP, 0, 0, 0, interior_normal, no_colour, no_colour},
    {"bottom", BS_BOTTOM, 0, 0, height - 13, interior_normal, no_colour, no_colour},
};

// Indexed by column of the 7 x 7 square. The tick is three pixels high in each column: column 0
// covers rows 2 to 4, column 2 reaches the bottom with rows 4 to 6, and column 6 ends at rows 0 to
// 2.
constexpr int tick_first_rows[7] = {2, 3, 4, 3, 2, 1, 0};

// x must be 0 to 6, as it indexes the table unchecked; the caller tests in_square first.
bool on_tick(int x, int y) { return y >= tick_first_rows[x] && y < tick_first_rows[x] + 3; }

// Paints each case into a control of its own, then accounts for the picture from outside in: the
// frame, the 11 x 11 interior with its square and tick, and last the surroundings that must stay
// untouched.
TEST(CheckBoxPaint, BoxInteriorSquareAndTickPerState) {
    set_skin_style_number(3);
    for (const check_case& c : cases) {
        control_host host("BUTTON", "关机", BS_AUTOCHECKBOX | c.style, width, height);
        skinned_control record = host.record(skin_kind::check_box, c.state);
        paint_check_box(record);
        const window_pixels got = capture_window(host.control());
        const int bx = c.box_left, by = c.box_top;
        // COLORREF keeps red in the low byte, so 0x845118 is red 0x18, green 0x51, blue 0x84. The
        // disabled frame is 0x20 darker per channel than the button face, e.g. 0xF0F0F0 gives
        // 0xD0D0D0; this holds while no channel is below 0x20, which would borrow from its
        // neighbour.
        const COLORREF frame = (c.state & disabled) ? GetSysColor(COLOR_BTNFACE) - 0x202020 : 0x845118;

        // Mismatches are summed so that a bad frame gives one message per case. Corners are
        // counted twice, which does not matter when the expected sum is 0.
        int wrong = 0;
        for (int i = 0; i < 13; ++i)
            wrong += (got.at(bx + i, by) != frame) + (got.at(bx + i, by + 12) != frame) +
                     (got.at(bx, by + i) != frame) + (got.at(bx + 12, by + i) != frame);
        EXPECT_EQ(wrong, 0) << c.name << ": box frame is not " << hex_colour(frame) << ", e.g. (" << bx << "," << by + 6
                            << ") is " << hex_colour(got.at(bx, by + 6));

        // Right and bottom are exclusive, as usual for RECT: 1 to 12 spans 11 pixels.
        const RECT interior{bx + 1, by + 1, bx + 12, by + 12};
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x) {
                const int px = bx + 1 + x, py = by + 1 + y;
                // The square sits in the middle of the interior with a margin of two pixels on
                // each side.
                const bool in_square = x >= 2 && x < 9 && y >= 2 && y < 9;
                const COLORREF p = got.at(px, py);
                // The tick must be tested before the square: a checked and hot box has both, and
                // the tick lies on top.
                if (in_square && c.tick != no_colour && on_tick(x - 2, y - 2)) {
                    EXPECT_EQ(hex_colour(p), hex_colour(c.tick))
                        << c.name << ": tick pixel (" << x - 2 << "," << y - 2 << ")";
                } else if (in_square && c.square != no_colour) {
                    EXPECT_EQ(hex_colour(p), hex_colour(c.square))
                        << c.name << ": square pixel (" << x - 2 << "," << y - 2 << ")";
                } else {
                    // A disabled box's interior is a flat white fill, compared exactly.
                    const colour_range want = c.interior ? gradient_range_at(*c.interior, interior, px, py)
                                                         : colour_range{0xFFFFFF, 0xFFFFFF};
                    // A gradient pixel may fall anywhere in the range worked out for its position,
                    // while the tick and square above must match exactly.
                    EXPECT_TRUE(want.holds(p)) << c.name << ": interior pixel (" << x << "," << y << ") is "
                                               << hex_colour(p) << ", want " << want.text();
                }
            }

        // The strip between box and caption, and the rows above and below the box, keep the background.
        const int gap_left = (c.style & BS_RIGHTBUTTON) ? width - 18 : 13;
        wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = gap_left; x < gap_left + 5; ++x) wrong += got.at(x, y) != host.background();
        for (int x = bx; x < bx + 13; ++x)
            for (int y = 0; y < height; ++y)
                if (y < by || y >= by + 13) wrong += got.at(x, y) != host.background();
        EXPECT_EQ(wrong, 0) << c.name << ": background " << hex_colour(host.background()) << " not kept";
    }
}

// Columns that hold caption ink.
std::pair<int, int> ink_columns(const window_pixels& got, COLORREF background) {
    // Both stay -1 when no pixel stands out, so a missing caption fails the lower bounds checked
    // by the caller.
    int first = -1, last = -1;
    for (int x = 0; x < got.width; ++x)
        for (int y = 0; y < got.height; ++y)
            if (channel_distance(got.at(x, y), background) > ink_contrast) {
                if (first < 0) first = x;
                last = x;
                // One pixel is enough to mark a column; this leaves only the inner loop, so later
                // columns can still move last.
                break;
            }
    return {first, last};
}

TEST(CheckBoxPaint, CaptionPlaceAndColour) {
    set_skin_style_number(3);
    // The box is tested above; only columns clear of it hold the caption.
    struct {
        const char* name;
        DWORD style;
        std::uint32_t state;
        // The range applies to the first ink column for a left box and to the last one for a right
        // box, where x = 81 is the final column before the gap.
        int from, to;  // where the caption's first (or last) ink column lies: the glyph's side bearing
        bool grey;
    } captions[] = {
        {"left box, caption from x = 18", BS_VCENTER | BS_LEFT, 0, 18, 20, false},
        {"right box, caption ending at x = width - 18", BS_VCENTER | BS_RIGHT | BS_RIGHTBUTTON, 0, width - 22,
         width - 19, false},
        {"disabled caption is grey", BS_VCENTER | BS_LEFT, disabled, 18, 20, true},
    };
    for (const auto& c : captions) {
        control_host host("BUTTON", "关机", BS_AUTOCHECKBOX | c.style, width, height);
        skinned_control record = host.record(skin_kind::check_box, c.state);
        paint_check_box(record);
        window_pixels got = capture_window(host.control());
        // Blank the box so that only the caption counts.
        const int box_left = (c.style & BS_RIGHTBUTTON) ? width - 13 : 0;
        // Without this the box frame would count as ink, and its pixels could pass for caption
        // colour in the count below.
        for (int y = 0; y < height; ++y)
            for (int x = box_left; x < box_left + 13; ++x) got.pixels[y * width + x] = host.background();
        const auto [first, last] = ink_columns(got, host.background());
        if (c.style & BS_RIGHTBUTTON) {
            EXPECT_GE(last, c.from) << c.name;
            EXPECT_LE(last, c.to) << c.name << ": caption ends at x = " << last;
        } else {
            EXPECT_GE(first, c.from) << c.name;
            EXPECT_LE(first, c.to) << c.name << ": caption starts at x = " << first;
        }
        // The system grey is read at run time because it depends on the user's colour settings.
        const COLORREF want = c.grey ? GetSysColor(COLOR_GRAYTEXT) : RGB(0xC0, 0x10, 0x20);
        int close = 0;
        // Glyphs are anti-aliased, but their full strokes are in the text colour itself.
        for (COLORREF p : got.pixels) close += channel_distance(p, want) <= rasteriser_rounding;
        EXPECT_GT(close, 0) << c.name << ": no caption pixel in " << hex_colour(want);
    }
}

// The focus rectangle outlines the caption's block where the caption is drawn: the text area
// placed by the alignment code of the style.
TEST(CheckBoxPaint, FocusRectangleOutlinesTheCaptionBlock) {
    set_skin_style_number(3);
    // Taller than in the other tests, so that top, centre and bottom are well apart: a block 12
    // high starts at 1, 14 or 28.
    constexpr int tall = 40;
    using place = POINT (*)(SIZE block);
    // The lambdas capture nothing, which lets them convert to plain function pointers; width and
    // tall are usable inside them because they are constexpr. The caption's area starts at x = 18
    // or, for a right box, ends at width - 18 = 82.
    const struct {
        const char* name;
        DWORD style;
        const char* text;
        place block_at;  // null: no focus rectangle
    } rows[] = {
        {"left box, caption left and centred vertically", BS_VCENTER | BS_LEFT, "关机",
         [](SIZE b) {
             return POINT{18, (tall - b.cy) / 2};
         }},
        {"caption centred both ways", BS_VCENTER | BS_CENTER, "关机",
         [](SIZE b) {
             return POINT{18 + (width - 18 - b.cx) / 2, (tall - b.cy) / 2};
         }},
        {"right box, caption right and centred vertically", BS_VCENTER | BS_RIGHT | BS_RIGHTBUTTON, "睡眠",
         [](SIZE b) {
             return POINT{width - 18 - b.cx, (tall - b.cy) / 2};
         }},
        {"caption at the top, text area from row 1", BS_TOP | BS_LEFT, "关机",
         [](SIZE) {
             return POINT{18, 1};
         }},
        {"caption at the bottom", BS_BOTTOM | BS_LEFT, "关机",
         [](SIZE b) {
             return POINT{18, tall - b.cy};
         }},
        {"no text, no focus rectangle", BS_VCENTER | BS_LEFT, "", nullptr},
    };
    for (const auto& r : rows) {
        // The same control is painted twice, and the first picture must be taken before the second
        // paint. The records differ only in the focused flag, so differing pixels belong to the
        // focus rectangle.
        control_host host("BUTTON", r.text, BS_AUTOCHECKBOX | r.style, width, tall);
        skinned_control plain = host.record(skin_kind::check_box, 0);
        paint_check_box(plain);
        const window_pixels without = capture_window(host.control());
        skinned_control focus = host.record(skin_kind::check_box, focused);
        paint_check_box(focus);
        const window_pixels with = capture_window(host.control());

        // The dotted lines change every other pixel; their bounds are the rectangle.
        int changed = 0, changed_off_the_outline = 0;
        // Starts inside out, so the first changed pixel sets all four sides: (18, 14) gives {18,
        // 14, 19, 15}.
        RECT drawn{width, tall, -1, -1};
        RECT want{};
        if (r.block_at) {
            // Measured at run time since the size depends on the installed font; the expected
            // outline holds only if the caption is drawn in this same font.
            const SIZE block = text_extent(r.text, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
            const POINT at = r.block_at(block);
            want = {at.x, at.y, at.x + block.cx, at.y + block.cy};
        }
        for (int y = 0; y < tall; ++y)
            for (int x = 0; x < width; ++x) {
                if (with.at(x, y) == without.at(x, y)) continue;
                ++changed;
                drawn = {std::min<LONG>(drawn.left, x), std::min<LONG>(drawn.top, y),
                         std::max<LONG>(drawn.right, x + 1), std::max<LONG>(drawn.bottom, y + 1)};
                const bool on_outline =
                    x >= want.left && x < want.right && y >= want.top && y < want.bottom &&
                    (x == want.left || x == want.right - 1 || y == want.top || y == want.bottom - 1);
                changed_off_the_outline += !on_outline;
            }
        if (!r.block_at) {
            EXPECT_EQ(changed, 0) << r.name << ": a check box without text shows a focus rectangle";
            continue;
        }
        // A dotted outline changes about half its pixels, roughly width plus height; half of that
        // is enough here. A 24 x 12 block has 68 outline pixels, about 34 of them changed, and
        // needs 18.
        EXPECT_GE(changed, (want.right - want.left + want.bottom - want.top) / 2) << r.name << ": no focus rectangle";
        EXPECT_EQ(changed_off_the_outline, 0) << r.name << ": pixels changed off the caption block's outline";
        // The outline check alone would accept a rectangle with a side missing; equal bounds
        // require changed pixels on all four sides.
        EXPECT_TRUE(EqualRect(&drawn, &want)) << r.name << ": focus rectangle (" << drawn.left << "," << drawn.top
                                              << ")-(" << drawn.right << "," << drawn.bottom << "), want (" << want.left
                                              << "," << want.top << ")-(" << want.right << "," << want.bottom << ")";
    }
}

}  // namespace
