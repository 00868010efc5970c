// The taskbar button's action icons: the overlays that say what the armed countdown will do (shut
// down, sleep) and the thumbnail button that postpones it. Each is a language-neutral icon group
// after DEFAULT_ICON with one 16 x 16 image of 32 bits per pixel whose alpha channel smooths its
// edges, and each shows its motif where it is drawn.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "resources/icon_names.h"
#include "tests/resources/built_executable.h"
#include "tests/support/pixels.h"

namespace {

constexpr int icon_pixels = 16;
constexpr COLORREF transparent = CLR_INVALID;

// A pixel that the drawing covers whole, and the colour it has there (or `transparent`).
struct probe {
    int x, y;
    COLORREF colour;
    const char* what;
};

struct action_icon {
    const char* name;
    std::vector<probe> probes;
};

void PrintTo(const action_icon& icon, std::ostream* out) { *out << icon.name; }

const COLORREF white = RGB(255, 255, 255), red = RGB(212, 32, 32);
const COLORREF moon_yellow = RGB(255, 236, 150), night_blue = RGB(28, 52, 140);
const COLORREF clock_face = RGB(242, 242, 242), clock_hand = RGB(32, 32, 32);
const COLORREF ten_minutes = RGB(120, 190, 245), plus_green = RGB(60, 200, 70);

std::vector<probe> with_transparent_corners(std::vector<probe> probes) {
    for (const int x : {0, icon_pixels - 1})
        for (const int y : {0, icon_pixels - 1}) probes.push_back({x, y, transparent, "corner"});
    return probes;
}

const action_icon action_icons[] = {
    {icon_name::shutdown_overlay, with_transparent_corners({
                                      {7, 3, white, "power bar, top"},
                                      {7, 7, white, "power bar at the disc's centre"},
                                      {3, 7, white, "power ring, left"},
                                      {12, 8, white, "power ring, right"},
                                      {7, 12, white, "power ring, bottom"},
                                      {5, 3, red, "gap in the ring beside the bar"},
                                      {5, 8, red, "disc between bar and ring"},
                                      {2, 9, red, "disc outside the ring, left"},
                                      {13, 9, red, "disc outside the ring, right"},
                                  })},
    {icon_name::sleep_overlay, with_transparent_corners({
                                   {4, 8, moon_yellow, "crescent, thick part"},
                                   {5, 5, moon_yellow, "crescent, upper horn"},
                                   {9, 11, moon_yellow, "crescent, lower horn"},
                                   {8, 8, night_blue, "disc's centre, in the crescent's hollow"},
                                   {10, 5, night_blue, "disc in the crescent's hollow"},
                                   {13, 8, night_blue, "disc outside the crescent, right"},
                                   {7, 2, night_blue, "disc outside the crescent, top"},
                               })},
    {icon_name::postpone, with_transparent_corners({
                              {3, 9, clock_face, "clock face, left"},
                              {9, 6, clock_face, "clock face, right"},
                              {6, 3, clock_hand, "minute hand at twelve"},
                              {4, 6, clock_hand, "hour hand at nine"},
                              {8, 3, ten_minutes, "the next ten minutes"},
                              {8, 4, ten_minutes, "the next ten minutes"},
                              {12, 12, plus_green, "plus, centre"},
                              {15, 11, plus_green, "plus, right arm"},
                              {11, 15, plus_green, "plus, lower arm"},
                              {8, 12, plus_green, "plus, left arm"},
                              {14, 8, transparent, "between the plus's arms"},
                              {4, 14, transparent, "below the clock"},
                          })},
};

TEST(ActionIcons, FollowTheProgramIconInTheExecutablesIconGroups) {
    built_executable exe;
    ASSERT_TRUE(exe.failure().empty()) << exe.failure();
    // The desktop shows the first group as the program's icon.
    const std::vector<std::string> expected{"DEFAULT_ICON", icon_name::shutdown_overlay, icon_name::sleep_overlay,
                                            icon_name::postpone};
    EXPECT_EQ(exe.names(RT_GROUP_ICON), expected);
}

class ActionIcon : public testing::TestWithParam<action_icon> {
protected:
    void SetUp() override { ASSERT_TRUE(exe_.failure().empty()) << exe_.failure(); }
    const char* name() const { return GetParam().name; }
    built_executable exe_;
};

TEST_P(ActionIcon, IsALanguageNeutralGroupOfOne16By16ImageWithAlpha) {
    EXPECT_EQ(exe_.languages(RT_GROUP_ICON, name()), std::vector<WORD>{MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)});

    EXPECT_FALSE(one_icon_image(exe_, name(), {icon_pixels, 0, 32}).empty());
}

// Systems that draw icons without alpha use the AND mask: it must leave out the same pixels.
TEST_P(ActionIcon, MasksOutExactlyThePixelsWithoutAlpha) {
    const std::string image = one_icon_image(exe_, name(), {icon_pixels, 0, 32});
    constexpr size_t colour_bytes = icon_pixels * icon_pixels * 4, mask_row_bytes = 4;
    ASSERT_EQ(image.size(), sizeof(BITMAPINFOHEADER) + colour_bytes + icon_pixels * mask_row_bytes);
    const auto* colour = reinterpret_cast<const BYTE*>(image.data()) + sizeof(BITMAPINFOHEADER);
    const BYTE* mask = colour + colour_bytes;
    int transparent_pixels = 0;
    std::string disagreeing;  // "column,row" of the DIB's bottom-up rows
    for (int row = 0; row < icon_pixels; ++row)
        for (int column = 0; column < icon_pixels; ++column) {
            const bool no_alpha = colour[(row * icon_pixels + column) * 4 + 3] == 0;
            const bool masked_out = mask[row * mask_row_bytes + column / 8] & (0x80 >> (column % 8));
            if (masked_out != no_alpha) disagreeing += ' ' + std::to_string(column) + ',' + std::to_string(row);
            transparent_pixels += no_alpha;
        }
    EXPECT_EQ(disagreeing, "") << "pixels where the mask and the alpha disagree";
    EXPECT_GT(transparent_pixels, 0) << "no transparent background";
}

std::string rgb_text(COLORREF colour) {
    char text[24];
    std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

TEST_P(ActionIcon, ShowsItsMotifWithSmoothEdgesOverAnyBackground) {
    HICON icon = static_cast<HICON>(LoadImageA(exe_.module(), name(), IMAGE_ICON, icon_pixels, icon_pixels, 0));
    ASSERT_NE(icon, nullptr) << "LoadImage, error " << GetLastError();
    const COLORREF black = RGB(0, 0, 0);
    const window_pixels over_black = icon_over(icon, icon_pixels, black);
    const window_pixels over_white = icon_over(icon, icon_pixels, white);
    DestroyIcon(icon);
    ASSERT_EQ(over_black.pixels.size(), size_t{icon_pixels * icon_pixels}) << "not drawn";
    ASSERT_EQ(over_white.pixels.size(), size_t{icon_pixels * icon_pixels}) << "not drawn";

    for (const probe& p : GetParam().probes) {
        const size_t at = p.y * icon_pixels + p.x;
        const COLORREF want_black = p.colour == transparent ? black : p.colour;
        const COLORREF want_white = p.colour == transparent ? white : p.colour;
        EXPECT_EQ(rgb_text(over_black.pixels[at]), rgb_text(want_black))
            << p.what << " at " << p.x << "," << p.y << " over black";
        EXPECT_EQ(rgb_text(over_white.pixels[at]), rgb_text(want_white))
            << p.what << " at " << p.x << "," << p.y << " over white";
    }
    // Edge pixels are partly covered: they let some of each background through. The outline of
    // the disc or the clock is a ring of such pixels.
    int blended = 0;
    for (size_t at = 0; at < over_black.pixels.size(); ++at)
        blended += over_black.pixels[at] != over_white.pixels[at] &&
                   !(over_black.pixels[at] == black && over_white.pixels[at] == white);
    EXPECT_GE(blended, 24) << "pixels whose alpha lies between transparent and opaque";
}

INSTANTIATE_TEST_SUITE_P(Icons, ActionIcon, testing::ValuesIn(action_icons),
                         [](const testing::TestParamInfo<action_icon>& icon) {
                             std::string name = icon.param.name;
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

}  // namespace
