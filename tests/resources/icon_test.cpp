// The application icon: the executable's first icon group, DEFAULT_ICON, language
// neutral, holding one 32 x 32 16-colour image of a dial gauge with transparent corners.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/resources/built_executable.h"
#include "tests/support/pixels.h"

namespace {

TEST(ApplicationIcon, IsTheFirstIconGroupAndLanguageNeutral) {
    built_executable exe;
    ASSERT_TRUE(exe.failure().empty()) << exe.failure();
    const std::vector<std::string> groups = exe.names(RT_GROUP_ICON);
    ASSERT_FALSE(groups.empty()) << "no icon group";
    EXPECT_EQ(groups.front(), "DEFAULT_ICON") << "the desktop shows the first icon group as the program's icon";
    EXPECT_EQ(exe.languages(RT_GROUP_ICON, "DEFAULT_ICON"),
              std::vector<WORD>{MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)});
}

TEST(ApplicationIcon, HoldsOne32By32ImageOf16Colours) {
    built_executable exe;
    ASSERT_TRUE(exe.failure().empty()) << exe.failure();
    EXPECT_FALSE(one_icon_image(exe, "DEFAULT_ICON", {32, 16, 4}).empty());
}

SIZE icon_size(HICON icon) {
    ICONINFO info{};
    BITMAP colour{};
    if (!GetIconInfo(icon, &info)) return {0, 0};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {colour.bmWidth, colour.bmHeight};
}

TEST(ApplicationIcon, LoadsAsBigAndSmallIcon) {
    built_executable exe;
    ASSERT_TRUE(exe.failure().empty()) << exe.failure();
    for (const int size : {32, 16}) {
        HICON icon =
            static_cast<HICON>(LoadImageA(exe.module(), "DEFAULT_ICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr) << "LoadImage at " << size << ", error " << GetLastError();
        const SIZE loaded = icon_size(icon);
        EXPECT_EQ(loaded.cx, size) << "width when loaded at " << size;
        EXPECT_EQ(loaded.cy, size) << "height when loaded at " << size;
        DestroyIcon(icon);
    }
}

// A colour that the 16-colour palette does not have, for the icon to be drawn over.
constexpr COLORREF backdrop = RGB(17, 34, 51);

TEST(ApplicationIcon, ShowsADialGaugeWithTransparentCorners) {
    built_executable exe;
    ASSERT_TRUE(exe.failure().empty()) << exe.failure();
    HICON icon = static_cast<HICON>(LoadImageA(exe.module(), "DEFAULT_ICON", IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr);
    const window_pixels picture = icon_over(icon, 32, backdrop);
    DestroyIcon(icon);
    ASSERT_EQ(picture.pixels.size(), 32u * 32u) << "not drawn";

    for (const POINT corner : {POINT{0, 0}, POINT{31, 0}, POINT{0, 31}, POINT{31, 31}})
        EXPECT_EQ(picture.at(corner.x, corner.y), backdrop)
            << "corner " << corner.x << "," << corner.y << " is not transparent";
    int holes = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 13 * 13 && picture.at(x, y) == backdrop) ++holes;
    EXPECT_EQ(holes, 0) << "transparent pixels inside the dial";

    // Each part of the gauge by its colour; the scale runs green (left) over yellow (top) to red
    // (right). `where` is where the part's pixels lie on average: 'L'eft, 'R'ight or 'T'op half.
    struct part {
        const char* name;
        COLORREF colour;
        int at_least;
        char where;
    };
    const part parts[] = {
        {"black face", RGB(0, 0, 0), 100, 0},        {"grey rim", RGB(128, 128, 128), 20, 0},
        {"green arc", RGB(0, 255, 0), 8, 'L'},       {"yellow arc", RGB(255, 255, 0), 8, 'T'},
        {"red arc", RGB(255, 0, 0), 8, 'R'},         {"cyan ticks", RGB(0, 255, 255), 5, 0},
        {"white pointer", RGB(255, 255, 255), 5, 0},
    };
    for (const auto& p : parts) {
        int count = 0;
        double sum_x = 0, sum_y = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (picture.at(x, y) == p.colour) {
                    ++count;
                    sum_x += x;
                    sum_y += y;
                }
        EXPECT_GE(count, p.at_least) << p.name << ": too few pixels";
        if (count == 0) continue;
        const double mean_x = sum_x / count, mean_y = sum_y / count;
        if (p.where == 'L') {
            EXPECT_LT(mean_x, 15.5) << p.name << " is not on the left";
        } else if (p.where == 'R') {
            EXPECT_GT(mean_x, 15.5) << p.name << " is not on the right";
        } else if (p.where == 'T') {
            EXPECT_LT(mean_y, 15.5) << p.name << " is not at the top";
        }
    }
}

}  // namespace
