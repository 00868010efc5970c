/*
 * Checks caption layout as pure arithmetic, with no window or real font. Splitting runs from a
 * table of texts: a functor supplies fixed widths and records what it was asked to measure, so
 * both the lines and the sequence of measured units are compared. The other tests take the later
 * steps in turn: style bits to alignment code, lines to block size, then code, area and block to
 * line offsets and the block's rectangle.
 */
#include "ui/style/caption_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A fixed-pitch stand-in for the font: 10 pixels a byte, 20 for a double-byte character.
struct recording_measure {
    std::vector<std::string> units;
    int operator()(std::string_view unit) {
        units.emplace_back(unit);
        return unit.size() == 2 ? 20 : 10;
    }
};

// Each expected line reads {offset, length, width}: offset and length in bytes, width in pixels.
struct split_case {
    const char* name;
    std::string text;
    int max_width;
    std::vector<caption_line> lines;
    std::vector<std::string> measured;
};

// Text such as {0,2,20} lets two vectors be compared without an operator== for caption_line and
// keeps failures readable.
std::string describe(const std::vector<caption_line>& lines) {
    std::string out;
    for (const caption_line& l : lines)
        // A char, not a one-letter literal: GCC 12 warns falsely (-Wrestrict) on literal + temporary.
        out += '{' + std::to_string(l.offset) + "," + std::to_string(l.length) + "," + std::to_string(l.width) + "}";
    return out;
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(CaptionLayout, SplitsTextIntoLines) {
    // The substr(0, 2) and substr(2, 2) below need a double-byte execution charset such as GBK; in
    // UTF-8 each character would take three bytes.
    const std::string shut = "关机";  // two double-byte characters
    const std::string lead(1, '\xB9');
    // A line's length includes an unmeasured ampersand but not its CR LF. In "A\r\n\r\nB" the
    // breaks fill bytes 1-2 and 3-4, hence offsets 3 and 5. With a limit of 25, "ABCDE" reaches 20
    // after B; C would make 30, so it opens the next line at offset 2.
    const std::vector<split_case> cases = {
        {"one line", "AB", 100, {{0, 2, 20}}, {"A", "B"}},
        {"empty text is one empty line", "", 100, {{0, 0, 0}}, {}},
        {"CR LF twice keeps the empty middle line", "A\r\n\r\nB", 100, {{0, 1, 10}, {3, 0, 0}, {5, 1, 10}}, {"A", "B"}},
        {"CR LF at the end closes an empty last line", "A\r\n", 100, {{0, 1, 10}, {3, 0, 0}}, {"A"}},
        {"lone CR and lone LF are characters", "A\rB\nC", 100, {{0, 5, 50}}, {"A", "\r", "B", "\n", "C"}},
        {"ampersand before a letter takes no width", "&OK", 100, {{0, 3, 20}}, {"O", "K"}},
        {"two ampersands show one", "&&", 100, {{0, 2, 10}}, {"&"}},
        {"each mnemonic prefix applies to one character", "&A&B", 100, {{0, 4, 20}}, {"A", "B"}},
        {"double-byte characters are one unit", shut, 100, {{0, 4, 40}}, {shut.substr(0, 2), shut.substr(2, 2)}},
        {"wraps between characters inside a word",
         "ABCDE",
         25,
         {{0, 2, 20}, {2, 2, 20}, {4, 1, 10}},
         {"A", "B", "C", "D", "E"}},
        {"wrap never splits a double-byte character",
         "A" + shut,
         25,
         {{0, 1, 10}, {1, 2, 20}, {3, 2, 20}},
         {"A", shut.substr(0, 2), shut.substr(2, 2)}},
        {"a unit wider than the line closes the empty line first",
         shut.substr(0, 2),
         15,
         {{0, 0, 0}, {0, 2, 20}},
         {shut.substr(0, 2)}},
        {"lone lead byte at the end is a unit of its own", "A" + lead, 100, {{0, 2, 20}}, {"A", lead}},
        {"byte 0x80 is a single-byte unit",
         "\x80"
         "A",
         100,
         {{0, 2, 20}},
         {"\x80", "A"}},
        {"byte 0xFF, not a GBK lead byte, still starts a unit of two",
         "\xFF"
         "AB",
         100,
         {{0, 3, 30}},
         {"\xFF"
          "A",
          "B"}},
        {"only 255 bytes are laid out",
         repeated("A", 300),
         100000,
         {{0, 255, 2550}},
         std::vector<std::string>(255, "A")},
    };
    for (const split_case& c : cases) {
        recording_measure measure;
        // std::ref makes the calls record into this object; a copied functor would keep the units
        // to itself.
        const auto lines = split_caption_lines(c.text, c.max_width, std::ref(measure));
        EXPECT_EQ(describe(lines), describe(c.lines)) << c.name;
        // Also shows that a unit moved to the next line is not measured twice.
        EXPECT_EQ(measure.units, c.measured) << c.name;
    }
}

// Cutting 300 bytes at 255 leaves 127 whole characters (254 bytes) and the first byte of the next:
// 128 units, 2550 pixels wide.
TEST(CaptionLayout, CutAt255BytesLeavesALoneLeadByte) {
    const std::string text = repeated("关", 150);  // 300 bytes
    recording_measure measure;
    const auto lines = split_caption_lines(text, 100000, std::ref(measure));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].length, 255u);
    ASSERT_EQ(measure.units.size(), 128u);
    EXPECT_EQ(measure.units.back(), text.substr(254, 1));
    EXPECT_EQ(lines[0].width, 127 * 20 + 10);
}

// A code other than 16 needs both a horizontal and a vertical bit: 0x500 (left, top) gives 1, but
// 0x100 or 0x400 alone gives 16, centred both ways.
TEST(CaptionLayout, AlignmentFromButtonStyle) {
    struct {
        std::uint32_t style;
        int code;
    } cases[] = {
        {0x000, 16},
        {0x100, 16},
        {0x200, 16},
        {0x300, 16},
        {0x400, 16},
        {0x500, 1},
        {0x600, 4},
        {0x700, 2},
        {0x800, 16},
        {0x900, 64},
        {0xA00, 256},
        {0xB00, 128},
        {0xC00, 16},
        {0xD00, 8},
        {0xE00, 32},
        {0xF00, 16},
        // Bits outside the alignment field do not matter.
        {0x50010000u | 0x0D00 | 0x20 | 0x03, 8},
        {0xFFFFF0FFu, 16},
        {0xFFFFF5FFu, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(caption_alignment(c.style), c.code) << std::hex << "style 0x" << c.style;
}

// Three lines of 15 make 45, the empty one included; only the height is cut to the area.
TEST(CaptionLayout, BlockSizeIsWidestLineAndCutHeight) {
    const std::vector<caption_line> lines = {{0, 1, 30}, {1, 2, 55}, {3, 0, 0}};
    struct {
        int area_height;
        caption_extent block;
    } cases[] = {{100, {55, 45}}, {40, {55, 40}}, {0, {55, 0}}};
    for (const auto& c : cases) {
        const caption_extent got = caption_block_size(lines, 15, c.area_height);
        EXPECT_EQ(got.width, c.block.width) << "area height " << c.area_height;
        EXPECT_EQ(got.height, c.block.height) << "area height " << c.area_height;
    }
}

TEST(CaptionLayout, LineOffsetsAndBlockRectByAlignment) {
    // Area 100 x 50 at (5, 7); block 60 x 30; the second line (index 1) is 40 wide, lines 15 high.
    struct {
        int code;
        caption_point line;
        caption_box block;
    } cases[] = {
        {1, {0, 15}, {5, 7, 65, 37}},   {2, {30, 15}, {25, 7, 85, 37}},    {4, {60, 15}, {45, 7, 105, 37}},
        {8, {0, 25}, {5, 17, 65, 47}},  {16, {30, 25}, {25, 17, 85, 47}},  {32, {60, 25}, {45, 17, 105, 47}},
        {64, {0, 35}, {5, 27, 65, 57}}, {128, {30, 35}, {25, 27, 85, 57}}, {256, {60, 35}, {45, 27, 105, 57}},
    };
    for (const auto& c : cases) {
        // x uses the line's own width, y the block's height plus the lines above. Code 16: x =
        // (100 - 40) / 2 = 30, y = (50 - 30) / 2 + 15 = 25.
        const caption_point at = caption_line_offset(c.code, {100, 50}, {60, 30}, 40, 1, 15);
        EXPECT_EQ(at.x, c.line.x) << "code " << c.code;
        EXPECT_EQ(at.y, c.line.y) << "code " << c.code;
        // Unlike the line offset, the rectangle includes the area's origin: code 16 gives left 5 +
        // 20 = 25 and top 7 + 10 = 17.
        const caption_box box = caption_block_rect({60, 30}, {5, 7, 105, 57}, c.code);
        EXPECT_EQ(box.left, c.block.left) << "code " << c.code;
        EXPECT_EQ(box.top, c.block.top) << "code " << c.code;
        EXPECT_EQ(box.right, c.block.right) << "code " << c.code;
        EXPECT_EQ(box.bottom, c.block.bottom) << "code " << c.code;
    }
}

// Built-in signed division rounds this way; an arithmetic right shift of -5 would give -3.
TEST(CaptionLayout, CentringTruncatesTowardZeroWhenTheLineIsWider) {
    // (10 - 15) / 2 is -2, not -3; (11 - 40) / 2 is -14.
    EXPECT_EQ(caption_line_offset(16, {10, 11}, {15, 40}, 15, 0, 40).x, -2);
    EXPECT_EQ(caption_line_offset(16, {10, 11}, {15, 40}, 15, 0, 40).y, -14);
    const caption_box box = caption_block_rect({15, 40}, {0, 0, 10, 11}, 16);
    EXPECT_EQ(box.left, -2);
    EXPECT_EQ(box.top, -14);
}

}  // namespace
