#include "ui/style/caption_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// A fixed-pitch stand-in for the font: 10 pixels an ASCII character, 20 any other.
struct recording_measure {
    std::vector<std::wstring> characters;
    int operator()(std::wstring_view character) {
        characters.emplace_back(character);
        return character.size() == 1 && character[0] < 0x80 ? 10 : 20;
    }
};

// UTF-16 units as the wide Win32 functions hold them, also where wchar_t is wider.
std::wstring utf16(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

struct split_case {
    const char* name;
    std::wstring text;
    int max_width;
    std::vector<caption_line> lines;
    std::vector<std::wstring> measured;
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

std::wstring repeated(const std::wstring& piece, int times) {
    std::wstring out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(CaptionLayout, SplitsTextIntoLines) {
    const std::wstring smile = utf16(u"\U0001F600");  // a surrogate pair
    const std::wstring lone_high = utf16(u"A") + static_cast<wchar_t>(0xD83D) + L"B";
    const std::vector<split_case> cases = {
        {"one line", L"AB", 100, {{0, 2, 20}}, {L"A", L"B"}},
        {"empty text is one empty line", L"", 100, {{0, 0, 0}}, {}},
        {"CR LF twice keeps the empty middle line",
         L"A\r\n\r\nB",
         100,
         {{0, 1, 10}, {3, 0, 0}, {5, 1, 10}},
         {L"A", L"B"}},
        {"CR LF at the end closes an empty last line", L"A\r\n", 100, {{0, 1, 10}, {3, 0, 0}}, {L"A"}},
        {"lone CR and lone LF are characters", L"A\rB\nC", 100, {{0, 5, 50}}, {L"A", L"\r", L"B", L"\n", L"C"}},
        {"ampersand before a letter takes no width", L"&OK", 100, {{0, 3, 20}}, {L"O", L"K"}},
        {"two ampersands show one", L"&&", 100, {{0, 2, 10}}, {L"&"}},
        {"each mnemonic prefix applies to one character", L"&A&B", 100, {{0, 4, 20}}, {L"A", L"B"}},
        {"each Chinese character is measured alone", L"关机", 100, {{0, 2, 40}}, {L"关", L"机"}},
        {"Hangul, which has no GBK form, likewise", L"확인", 100, {{0, 2, 40}}, {L"확", L"인"}},
        {"a surrogate pair is one character", L"A" + smile + L"B", 100, {{0, 4, 40}}, {L"A", smile, L"B"}},
        {"a mnemonic prefix takes the whole pair", L"&" + smile, 100, {{0, 3, 20}}, {smile}},
        {"a lone surrogate is a character of its own",
         lone_high,
         100,
         {{0, 3, 40}},
         {L"A", std::wstring(1, static_cast<wchar_t>(0xD83D)), L"B"}},
        {"wraps between characters inside a word",
         L"ABCDE",
         25,
         {{0, 2, 20}, {2, 2, 20}, {4, 1, 10}},
         {L"A", L"B", L"C", L"D", L"E"}},
        {"wrap never splits a character", L"A关机", 25, {{0, 1, 10}, {1, 1, 20}, {2, 1, 20}}, {L"A", L"关", L"机"}},
        {"wrap never splits a surrogate pair", smile + smile, 25, {{0, 2, 20}, {2, 2, 20}}, {smile, smile}},
        {"a character wider than the line closes the empty line first", L"关", 15, {{0, 0, 0}, {0, 1, 20}}, {L"关"}},
        {"only the characters within 255 bytes are laid out",
         repeated(L"A", 300),
         100000,
         {{0, 255, 2550}},
         std::vector<std::wstring>(255, L"A")},
        {"of double-byte characters, 127",
         repeated(L"关", 150),
         100000,
         {{0, 127, 2540}},
         std::vector<std::wstring>(127, L"关")},
    };
    for (const split_case& c : cases) {
        recording_measure measure;
        const auto lines = split_caption_lines(c.text, c.max_width, std::ref(measure));
        EXPECT_EQ(describe(lines), describe(c.lines)) << c.name;
        EXPECT_EQ(measure.characters, c.measured) << c.name;
    }
}

// The limit counts the bytes of the caption's GBK form, as the caption was cut when it was read
// as GBK: a character that would reach past byte 255 is left out whole.
TEST(CaptionLayout, ShowsTheCharactersWithin255BytesOfTheGbkForm) {
    const std::wstring smile = utf16(u"\U0001F600");
    struct {
        const char* name;
        std::wstring text;
        std::size_t shown;
    } cases[] = {
        {"empty", L"", 0},
        {"short", L"关机 10", 5},
        {"255 ASCII characters", repeated(L"A", 255), 255},
        {"more ASCII characters", repeated(L"A", 300), 255},
        {"127 double-byte characters and one byte: 255 bytes", repeated(L"关", 127) + L"A", 128},
        {"a byte more", repeated(L"关", 127) + L"AB", 128},
        {"128 double-byte characters: the last would take bytes 255 and 256", repeated(L"关", 128), 127},
        {"an odd start", L"A" + repeated(L"关", 127), 128},
        {"an even start: the last character is left out whole", L"AB" + repeated(L"关", 127), 128},
        {"the euro sign, one byte in code page 936", repeated(L"€", 300), 255},
        {"Hangul, counted as double-byte characters", repeated(L"확", 128), 127},
        {"surrogate pairs, four bytes each", L"AAA" + repeated(smile, 64), 3 + 2 * 63},
        {"a pair reaching past the limit is left out whole", repeated(L"A", 252) + smile, 252},
    };
    for (const auto& c : cases) EXPECT_EQ(shown_caption_length(c.text), c.shown) << c.name;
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
