// Captions drawn line by line into a bitmap, compared with what GDI draws for the same text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/style/paint_fixture.h"
#include "ui/style/draw_caption.h"

namespace {

constexpr int width = 160, height = 90;

// A white 32-bpp bitmap with the GUI font selected and black text.
class canvas {
public:
    canvas() : font_(surface_.dc(), GetStockObject(DEFAULT_GUI_FONT)) {
        SetBkMode(dc(), TRANSPARENT);
        SetTextColor(dc(), RGB(0, 0, 0));
        clear();
    }

    HDC dc() const { return surface_.dc(); }
    void clear() {
        const RECT all{0, 0, width, height};
        FillRect(dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    std::vector<COLORREF> pixels() const { return surface_.pixels().pixels; }
    SIZE extent(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc(), text.data(), static_cast<int>(text.size()), &size);
        return size;
    }

private:
    pixel_canvas surface_{width, height};
    selected_object font_;
};

const RECT area{10, 5, width - 10, height - 5};

std::vector<COLORREF> caption_picture(canvas& c, const std::wstring& text, int alignment, SIZE* block = nullptr) {
    c.clear();
    draw_caption(c.dc(), text, area, alignment, block);
    return c.pixels();
}

// What DrawTextW gives for `text` placed at (x, y) with `flags`.
std::vector<COLORREF> reference_picture(canvas& c, const std::wstring& text, int x, int y, UINT flags) {
    c.clear();
    RECT target{x, y, width, height};
    DrawTextW(c.dc(), text.data(), static_cast<int>(text.size()), &target, flags);
    return c.pixels();
}

int rows_with_ink(const std::vector<COLORREF>& pixels, int from, int to) {
    int rows = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * width + x] != RGB(255, 255, 255)) {
                ++rows;
                break;
            }
    return rows;
}

TEST(DrawCaption, EmptyLineBetweenTwoCarriageReturnLineFeeds) {
    canvas c;
    const int h = c.extent(L" ").cy;
    SIZE block{};
    const auto got = caption_picture(c, L"A\r\n\r\nB", 1, &block);
    EXPECT_EQ(block.cy, 3 * h);
    EXPECT_EQ(block.cx, std::max(c.extent(L"A").cx, c.extent(L"B").cx));
    EXPECT_GT(rows_with_ink(got, area.top, area.top + h), 0) << "first line missing";
    EXPECT_EQ(rows_with_ink(got, area.top + h, area.top + 2 * h), 0) << "middle line is not empty";
    EXPECT_GT(rows_with_ink(got, area.top + 2 * h, area.top + 3 * h), 0) << "third line missing";
}

TEST(DrawCaption, MnemonicsLikeDrawText) {
    canvas c;
    const int h = c.extent(L" ").cy;
    struct {
        const wchar_t* caption;
        const wchar_t* shown;
    } cases[] = {{L"&OK", L"OK"}, {L"&&", L"&"}, {L"A&&B", L"A&B"}, {L"&File &Edit", L"File Edit"}};
    for (const auto& m : cases) {
        // Centred, so a width that counted a prefix ampersand would move the caption.
        const int w = c.extent(m.shown).cx;
        const int x = area.left + (area.right - area.left - w) / 2;
        const int y = area.top + (area.bottom - area.top - h) / 2;
        const auto got = caption_picture(c, m.caption, 16);
        EXPECT_TRUE(got == reference_picture(c, m.caption, x, y, 0))
            << ::testing::PrintToString(m.caption) << ": not drawn like DrawTextW at (" << x << "," << y << ")";
    }
}

TEST(DrawCaption, WrapsBetweenCharactersNeverInsideOne) {
    canvas c;
    const std::wstring word = L"定时关机";
    const int char_width = c.extent(L"定").cx, h = c.extent(L" ").cy;
    struct {
        int chars_per_line;
        int lines;
    } cases[] = {{4, 1}, {2, 2}, {1, 4}};
    for (const auto& w : cases) {
        // Room for the characters and a little more, never for one more.
        const RECT narrow{0, 0, w.chars_per_line * char_width + char_width / 2, height};
        SIZE block{};
        c.clear();
        draw_caption(c.dc(), word, narrow, 1, &block);
        EXPECT_EQ(block.cx, w.chars_per_line * char_width) << w.chars_per_line << " a line";
        EXPECT_EQ(block.cy, w.lines * h) << w.chars_per_line << " a line";
        const auto got = c.pixels();
        EXPECT_GT(rows_with_ink(got, (w.lines - 1) * h, w.lines * h), 0) << "last line missing";
    }
}

TEST(DrawCaption, OnlyThe255FirstBytesAreDrawn) {
    canvas c;
    const std::wstring text = std::wstring(255, L'i') + L"WWWW";
    SIZE block{};
    c.clear();
    const RECT wide{0, 0, 30000, height};
    draw_caption(c.dc(), text, wide, 1, &block);
    EXPECT_EQ(block.cx, c.extent(std::wstring(255, L'i')).cx);
    EXPECT_EQ(block.cy, c.extent(L" ").cy);
}

TEST(DrawCaption, BlockIsCutToTheAreaHeight) {
    canvas c;
    SIZE block{};
    const RECT low{0, 0, width, 10};
    c.clear();
    draw_caption(c.dc(), L"A\r\nB\r\nC", low, 16, &block);
    EXPECT_EQ(block.cy, 10);
    const RECT placed = caption_block_rect(block, low, 16);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.bottom - placed.top, 10);
    EXPECT_EQ(placed.left, (width - block.cx) / 2);
}

}  // namespace
