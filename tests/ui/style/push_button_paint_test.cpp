// Push buttons painted by the skin, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/ui/style/paint_fixture.h"
#include "ui/style/painters.h"

namespace {

constexpr int width = 120, height = 30;
const RECT whole{0, 0, width, height};
const RECT ring_area{2, 2, width - 2, height - 2};
const RECT face_area{4, 4, width - 4, height - 4};

COLORREF face() { return GetSysColor(COLOR_BTNFACE); }

// The black caption's glyphs: pixels this close to black, on the face or on white alike. It only
// tells glyphs from their ground (every face colour lies more than 0xC0 from black), so it may be
// wide; the caption's colour itself is checked in CaptionColour.
constexpr int caption_ink_tolerance = 0x60;

struct button_case {
    const char* name;
    int style;
    std::uint32_t state;
    COLORREF frame;                       // 0xFFFFFFFF: disabled, face minus 0x202020
    std::optional<corner_gradient> ring;  // nothing: the flat disabled fill
    std::optional<corner_gradient> face;  // nothing: the flat disabled fill
    bool focus_dots;
};

constexpr COLORREF disabled_frame = 0xFFFFFFFF;
constexpr COLORREF disabled_fill = 0xEAF4F5;  // ring and face of a disabled button
constexpr corner_gradient s3_normal_ring = vertical_gradient(0xFFFFFF, 0xD6DFE2);
constexpr corner_gradient hot_ring = vertical_gradient(0xCFF0FF, 0x0097E5);
constexpr corner_gradient s3_focus_ring = vertical_gradient(0xFFE7CE, 0xEE8269);
constexpr corner_gradient checked_ring{0xBDCBD6, 0xC6CFD6, 0xEFF3F7, 0xEFF3F7};
constexpr corner_gradient s3_face_up = vertical_gradient(0xFBFCFC, 0xD7C5C6);
constexpr corner_gradient s3_face_down = vertical_gradient(0xC5B2B3, 0xFBFCFC);

using namespace skin_state;

const button_case cases[] = {
    {"silver normal", 3, 0, 0x743C00, s3_normal_ring, s3_face_up, false},
    {"silver hot", 3, hot, 0x743C00, hot_ring, s3_face_up, false},
    {"silver pressed", 3, pressed | hot, 0x743C00, flat_colour(0xCEE3EF), s3_face_down, false},
    {"silver focused", 3, focused, 0x743C00, s3_focus_ring, s3_face_up, true},
    {"silver default, not focused", 3, default_button, 0x743C00, s3_focus_ring, s3_face_up, false},
    {"silver hot wins over focused and default", 3, hot | focused | default_button, 0x743C00, hot_ring, s3_face_up,
     true},
    {"silver pressed wins over all", 3, pressed | hot | checked | focused | default_button, 0x743C00,
     flat_colour(0xCEE3EF), s3_face_down, true},
    {"silver checked", 3, checked, 0x743C00, checked_ring, s3_face_down, false},
    {"silver indeterminate", 3, indeterminate, 0x743C00, checked_ring, s3_face_down, false},
    {"silver disabled", 3, disabled, disabled_frame, std::nullopt, std::nullopt, false},
    {"blue normal", 1, 0, 0x733C00, s3_normal_ring, vertical_gradient(0xFBFCFC, 0xE6EBEC), false},
    {"blue pressed", 1, pressed, 0x733C00, vertical_gradient(0xC1CCD1, 0xEEF1F2),
     corner_gradient{0xDEE3E7, 0xE7E7E7, 0xDEE3E7, 0xDEE3E7}, false},
    {"blue focused", 1, focused, 0x733C00, s3_focus_ring, vertical_gradient(0xFBFCFC, 0xE6EBEC), true},
    {"olive default", 2, default_button, 0x066237, hot_ring, vertical_gradient(0xFBFCFC, 0xC9E1EC), false},
    {"olive pressed", 2, pressed, 0x066237, flat_colour(0xCEE3EF), flat_colour(0xCEE3EF), false},
    {"olive disabled", 2, disabled, disabled_frame, std::nullopt, std::nullopt, false},
};

window_pixels paint(control_host& host, int style, std::uint32_t state) {
    set_skin_style_number(style);
    skinned_control record = host.record(skin_kind::push_button, state);
    paint_push_button(record);
    return capture_window(host.control());
}

// Checks the `points` of `area` against the expected gradient, or the flat disabled fill, which
// the painter writes itself and which is compared exactly.
void expect_fill(const window_pixels& got, const char* name, const char* what,
                 const std::optional<corner_gradient>& colours, const RECT& area, const std::vector<POINT>& points) {
    int wrong = 0;
    for (const POINT& p : points) {
        const colour_range want =
            colours ? gradient_range_at(*colours, area, p.x, p.y) : colour_range{disabled_fill, disabled_fill};
        if (!want.holds(got.at(p.x, p.y)) && wrong++ < 3)
            ADD_FAILURE() << name << ": " << what << " at (" << p.x << "," << p.y << ") is "
                          << hex_colour(got.at(p.x, p.y)) << ", want " << want.text();
    }
    EXPECT_EQ(wrong, 0) << name << ": " << what << " pixels wrong";
}

std::vector<POINT> border_of(const RECT& r, bool with_corners) {
    std::vector<POINT> points;
    const int skip = with_corners ? 0 : 1;
    for (int x = r.left + skip; x < r.right - skip; ++x)
        points.push_back({x, r.top}), points.push_back({x, r.bottom - 1});
    for (int y = r.top + 1; y < r.bottom - 1; ++y) points.push_back({r.left, y}), points.push_back({r.right - 1, y});
    return points;
}

TEST(PushButtonPaint, FrameRingFaceAndCornersPerState) {
    control_host host("BUTTON", "确定", BS_PUSHBUTTON, width, height);
    for (const button_case& c : cases) {
        const window_pixels got = paint(host, c.style, c.state);
        const COLORREF frame = c.frame == disabled_frame ? face() - 0x202020 : c.frame;

        int wrong = 0;
        for (const POINT& p : border_of(whole, true))
            if (got.at(p.x, p.y) != face()) ++wrong;
        EXPECT_EQ(wrong, 0) << c.name << ": outer line is not button face " << hex_colour(face());

        // The frame line, without the two pixels at each end that the corner cut changes.
        wrong = 0;
        for (int x = 3; x < width - 3; ++x) wrong += (got.at(x, 1) != frame) + (got.at(x, height - 2) != frame);
        for (int y = 3; y < height - 3; ++y) wrong += (got.at(1, y) != frame) + (got.at(width - 2, y) != frame);
        EXPECT_EQ(wrong, 0) << c.name << ": frame line is not " << hex_colour(frame) << ", e.g. (1,10) is "
                            << hex_colour(got.at(1, 10));

        const COLORREF inner = c.frame == disabled_frame ? face() - 0x151515 : frame;
        const COLORREF along = c.frame == disabled_frame ? face() - 0x111111 : frame;
        for (int cx : {0, 1})
            for (int cy : {0, 1}) {
                const int x = cx ? width - 2 : 1, y = cy ? height - 2 : 1, dx = cx ? -1 : 1, dy = cy ? -1 : 1;
                EXPECT_EQ(hex_colour(got.at(x, y)), hex_colour(face()))
                    << c.name << ": corner (" << x << "," << y << ")";
                EXPECT_EQ(hex_colour(got.at(x + dx, y + dy)), hex_colour(inner)) << c.name << ": inside corner";
                EXPECT_EQ(hex_colour(got.at(x + dx, y)), hex_colour(along)) << c.name << ": beside corner";
                EXPECT_EQ(hex_colour(got.at(x, y + dy)), hex_colour(along)) << c.name << ": beside corner";
            }

        // Ring: the outer line of the ring area without its cut corners; the inner line carries
        // the focus rectangle, checked separately.
        std::vector<POINT> ring_points;
        for (const POINT& p : border_of(ring_area, false))
            if (!((p.x == 2 || p.x == width - 3) && (p.y == 2 || p.y == height - 3))) ring_points.push_back(p);
        expect_fill(got, c.name, "ring", c.ring, ring_area, ring_points);

        std::vector<POINT> focus_line;
        for (int x = 4; x < width - 4; ++x) focus_line.push_back({x, 3});
        if (!c.focus_dots) {
            expect_fill(got, c.name, "inner ring line", c.ring, ring_area, focus_line);
        } else {
            const corner_gradient ring = c.ring.value_or(flat_colour(disabled_fill));
            int dots = 0;
            for (const POINT& p : focus_line)
                dots +=
                    channel_distance(got.at(p.x, p.y), gradient_colour_at(ring, ring_area, p.x, p.y)) > ink_contrast;
            EXPECT_GE(dots, static_cast<int>(focus_line.size()) / 3) << c.name << ": no focus rectangle on row 3";
        }

        expect_fill(got, c.name, "face", c.face, face_area, border_of(face_area, true));
    }
}

// The darkest pixel inside the face, where the caption is.
COLORREF darkest_in_face(const window_pixels& got) {
    COLORREF darkest = 0xFFFFFF;
    int darkest_sum = 3 * 255;
    for (int y = 5; y < height - 5; ++y)
        for (int x = 5; x < width - 5; ++x) {
            const COLORREF p = got.at(x, y);
            const int sum = GetRValue(p) + GetGValue(p) + GetBValue(p);
            if (sum < darkest_sum) darkest_sum = sum, darkest = p;
        }
    return darkest;
}

TEST(PushButtonPaint, CaptionColour) {
    control_host host("BUTTON", "确定", BS_PUSHBUTTON, width, height);
    struct {
        const char* name;
        std::uint32_t state;
        COLORREF text;
    } colour_cases[] = {
        {"normal", 0, 0x000000}, {"disabled", disabled, 0x94A2A5}, {"indeterminate", indeterminate, 0x94A2A5}};
    for (const auto& c : colour_cases) {
        const COLORREF darkest = darkest_in_face(paint(host, 3, c.state));
        // The darkest pixel lies in a full stroke, in the text colour itself.
        EXPECT_LE(channel_distance(darkest, c.text), rasteriser_rounding)
            << c.name << ": darkest caption pixel " << hex_colour(darkest) << ", want " << hex_colour(c.text);
    }
}

TEST(PushButtonPaint, PressedCaptionMovesOnePixelRightAndDown) {
    control_host host("BUTTON", "确定", BS_PUSHBUTTON, width, height);
    // Checked and pressed share the face gradient; only pressed moves the caption.
    const window_pixels still = paint(host, 3, checked);
    const window_pixels moved = paint(host, 3, pressed);
    // Moved back by (1,1), the caption's pixels lie on the face one row higher than they were
    // drawn on, which differs by one row's step of the face gradient, and rounding; where the
    // moved caption is compared unmoved, its glyphs' edges differ by far more.
    const int face_rows = face_area.bottom - face_area.top;
    const int row_step =
        (channel_distance(s3_face_down.top_left, s3_face_down.bottom_left) + face_rows - 1) / face_rows;
    int unshifted_differences = 0, shifted_differences = 0;
    for (int y = 5; y < height - 6; ++y)
        for (int x = 5; x < width - 6; ++x) {
            unshifted_differences += channel_distance(moved.at(x, y), still.at(x, y)) > 48;
            shifted_differences +=
                channel_distance(moved.at(x + 1, y + 1), still.at(x, y)) > row_step + rasteriser_rounding;
        }
    EXPECT_GT(unshifted_differences, 0) << "the caption did not move or was not drawn";
    EXPECT_EQ(shifted_differences, 0) << "pressed caption is not the released one moved by (1,1)";
}

// Where the ink of `text` lies inside its own text cell (origin 0,0), drawn black on white.
RECT ink_in_text_cell(const char* text, HFONT font) {
    const SIZE cell = text_extent(text, font);
    const pixel_canvas canvas(cell.cx, cell.cy);
    const RECT area{0, 0, cell.cx, cell.cy};
    RECT drawing_area = area;
    FillRect(canvas.dc(), &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ previous_font = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    DrawTextA(canvas.dc(), text, -1, &drawing_area, 0);
    SelectObject(canvas.dc(), previous_font);
    return find_pixels_near(canvas.pixels(), area, RGB(0, 0, 0), caption_ink_tolerance).bounds;
}

TEST(PushButtonPaint, CaptionSitsWhereItsAlignmentPutsIt) {
    // As tall as the program's own button, so that top, centre and bottom lie well apart.
    constexpr int tall = 40;
    constexpr int face_width = width - 8, face_height = tall - 8;
    using place = POINT (*)(SIZE cell);  // the text cell's top-left corner in the button
    const struct {
        const char* name;
        DWORD style;
        place cell_at;
    } rows[] = {
        {"no alignment bits: centred both ways", 0,
         [](SIZE c) {
             return POINT{4 + (face_width - c.cx) / 2, 4 + (face_height - c.cy) / 2};
         }},
        {"centred both ways", BS_CENTER | BS_VCENTER,
         [](SIZE c) {
             return POINT{4 + (face_width - c.cx) / 2, 4 + (face_height - c.cy) / 2};
         }},
        {"top left", BS_LEFT | BS_TOP,
         [](SIZE) {
             return POINT{4, 4};
         }},
        {"bottom right", BS_RIGHT | BS_BOTTOM,
         [](SIZE c) {
             return POINT{4 + face_width - c.cx, 4 + face_height - c.cy};
         }},
    };
    const char* caption = "确定";
    const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const SIZE cell = text_extent(caption, font);
    const RECT ink = ink_in_text_cell(caption, font);
    ASSERT_FALSE(IsRectEmpty(&ink)) << "the caption leaves no ink even on white";
    for (const auto& r : rows) {
        control_host host("BUTTON", caption, BS_PUSHBUTTON | r.style, width, tall);
        const window_pixels got = paint(host, 3, 0);
        const RECT face{4, 4, width - 4, tall - 4};
        const RECT drawn = find_pixels_near(got, face, RGB(0, 0, 0), caption_ink_tolerance).bounds;
        RECT want = ink;
        const POINT at = r.cell_at(cell);
        OffsetRect(&want, at.x, at.y);
        // Anti-aliased edges on the face gradient may fall a pixel either way.
        const bool close = std::abs(drawn.left - want.left) <= 1 && std::abs(drawn.top - want.top) <= 1 &&
                           std::abs(drawn.right - want.right) <= 1 && std::abs(drawn.bottom - want.bottom) <= 1;
        EXPECT_TRUE(close) << r.name << ": caption ink at (" << drawn.left << "," << drawn.top << ")-(" << drawn.right
                           << "," << drawn.bottom << "), want (" << want.left << "," << want.top << ")-(" << want.right
                           << "," << want.bottom << ")";
    }
}

TEST(PushButtonPaint, EmptyCaptionStillShowsFocus) {
    control_host host("BUTTON", "", BS_PUSHBUTTON, width, height);
    const window_pixels got = paint(host, 3, focused);
    int face_off = 0;
    for (int y = 5; y < height - 5; ++y)
        for (int x = 5; x < width - 5; ++x)
            face_off += !gradient_range_at(s3_face_up, face_area, x, y).holds(got.at(x, y));
    EXPECT_EQ(face_off, 0) << "something was drawn on the face of a button without text";
    int dots = 0;
    for (int x = 4; x < width - 4; ++x)
        dots += channel_distance(got.at(x, 3), gradient_colour_at(s3_focus_ring, ring_area, x, 3)) > ink_contrast;
    EXPECT_GT(dots, 0) << "no focus rectangle";
}

}  // namespace
