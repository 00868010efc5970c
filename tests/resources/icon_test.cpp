// The application icon: the executable's first icon group, DEFAULT_ICON, language
// neutral, holding one 32 x 32 16-colour image of a dial gauge with transparent corners.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/resources/built_executable.h"

namespace {

#pragma pack(push, 2)
struct group_icon_entry {
    BYTE width, height, colour_count, reserved;
    WORD planes, bit_count;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)
constexpr size_t group_header_size = 3 * sizeof(WORD);

BOOL CALLBACK collect_name(HMODULE, LPCSTR, LPSTR name, LONG_PTR names_address) {
    auto& names = *reinterpret_cast<std::vector<std::string>*>(names_address);
    // A char, not a one-letter literal: GCC 12 warns falsely (-Wrestrict) on literal + temporary.
    names.push_back(IS_INTRESOURCE(name) ? '#' + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name));
    return TRUE;
}

BOOL CALLBACK collect_language(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR languages_address) {
    reinterpret_cast<std::vector<WORD>*>(languages_address)->push_back(language);
    return TRUE;
}

TEST(ApplicationIcon, IsTheFirstIconGroupAndLanguageNeutral) {
    built_executable exe;
    ASSERT_TRUE(exe.failure().empty()) << exe.failure();
    std::vector<std::string> groups;
    EnumResourceNamesA(exe.module(), RT_GROUP_ICON, collect_name, reinterpret_cast<LONG_PTR>(&groups));
    ASSERT_FALSE(groups.empty()) << "no icon group";
    EXPECT_EQ(groups.front(), "DEFAULT_ICON") << "the desktop shows the first icon group as the program's icon";
    std::vector<WORD> languages;
    EnumResourceLanguagesA(exe.module(), RT_GROUP_ICON, "DEFAULT_ICON", collect_language,
                           reinterpret_cast<LONG_PTR>(&languages));
    EXPECT_EQ(languages, std::vector<WORD>{MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)});
}

TEST(ApplicationIcon, HoldsOne32By32ImageOf16Colours) {
    built_executable exe;
    ASSERT_TRUE(exe.failure().empty()) << exe.failure();
    const std::string group = exe.resource(RT_GROUP_ICON, "DEFAULT_ICON");
    ASSERT_GE(group.size(), group_header_size) << "no icon group DEFAULT_ICON";
    WORD header[3];
    std::memcpy(header, group.data(), sizeof header);
    EXPECT_EQ(header[1], 1) << "resource type (1 = icon)";
    ASSERT_EQ(header[2], 1) << "number of images";
    ASSERT_EQ(group.size(), group_header_size + sizeof(group_icon_entry));
    group_icon_entry entry;
    std::memcpy(&entry, group.data() + group_header_size, sizeof entry);
    EXPECT_EQ(entry.width, 32);
    EXPECT_EQ(entry.height, 32);
    EXPECT_EQ(entry.colour_count, 16);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bit_count, 4);

    const std::string image = exe.resource(RT_ICON, MAKEINTRESOURCEA(entry.id));
    ASSERT_EQ(image.size(), entry.bytes) << "the group's size for image " << entry.id;
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER bitmap;
    std::memcpy(&bitmap, image.data(), sizeof bitmap);
    EXPECT_EQ(bitmap.biWidth, 32);
    EXPECT_EQ(bitmap.biHeight, 64) << "colour image and AND mask";
    EXPECT_EQ(bitmap.biBitCount, 4);
    EXPECT_EQ(bitmap.biCompression, static_cast<DWORD>(BI_RGB));
    // Header, 16 palette entries, 4-bit colour rows and 1-bit mask rows (each 32 pixels wide).
    EXPECT_EQ(image.size(), sizeof bitmap + 16 * sizeof(RGBQUAD) + 32 * 16 + 32 * 4);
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

// The icon drawn at its own size over a colour that the 16-colour palette does not have.
class drawn_icon {
public:
    static constexpr COLORREF backdrop = RGB(17, 34, 51);

    explicit drawn_icon(HICON icon) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 32;
        info.bmiHeader.biHeight = -32;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(backdrop);
        const RECT all{0, 0, 32, 32};
        FillRect(dc, &all, brush);
        drawn_ = DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL) != FALSE;
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(bits);
        for (int i = 0; i < 32 * 32; ++i) {
            const DWORD p = pixels[i];
            pixels_[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
        DeleteObject(brush);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    bool drawn() const { return drawn_; }
    COLORREF at(int x, int y) const { return pixels_[y * 32 + x]; }

private:
    bool drawn_ = false;
    COLORREF pixels_[32 * 32];
};

TEST(ApplicationIcon, ShowsADialGaugeWithTransparentCorners) {
    built_executable exe;
    ASSERT_TRUE(exe.failure().empty()) << exe.failure();
    HICON icon = static_cast<HICON>(LoadImageA(exe.module(), "DEFAULT_ICON", IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr);
    const drawn_icon picture(icon);
    DestroyIcon(icon);
    ASSERT_TRUE(picture.drawn());

    for (const POINT corner : {POINT{0, 0}, POINT{31, 0}, POINT{0, 31}, POINT{31, 31}})
        EXPECT_EQ(picture.at(corner.x, corner.y), drawn_icon::backdrop)
            << "corner " << corner.x << "," << corner.y << " is not transparent";
    int holes = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 13 * 13 && picture.at(x, y) == drawn_icon::backdrop)
                ++holes;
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
