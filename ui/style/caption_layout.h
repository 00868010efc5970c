#pragma once
// Where the lines of a button caption go: splitting the text, in its UTF-16 units, into lines that
// fit a width, and placing the block of lines in a rectangle by an alignment code. Measuring is
// left to the caller.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// A caption shows the characters that lie wholly within this many bytes of its GBK form.
inline constexpr std::size_t max_caption_bytes = 255;

// Alignment codes: bit (3 * row + column), rows top/centre/bottom, columns left/centre/right.
namespace caption_align {
constexpr int top_left = 1, top_centre = 2, top_right = 4;
constexpr int centre_left = 8, centre = 16, centre_right = 32;
constexpr int bottom_left = 64, bottom_centre = 128, bottom_right = 256;
}  // namespace caption_align

struct caption_extent {
    int width;
    int height;
};

struct caption_point {
    int x;
    int y;
};

struct caption_box {
    int left, top, right, bottom;
};

struct caption_line {
    std::size_t offset;  // first UTF-16 unit in the text
    std::size_t length;  // units, including mnemonic ampersands
    int width;           // measured width
};

// The width of one character: one UTF-16 unit, or the two of a surrogate pair.
using caption_measure = std::function<int(std::wstring_view character)>;

// How many units of `text` (UTF-16) a caption shows: the characters whose GBK bytes lie within
// the first max_caption_bytes, counted without converting: one byte for ASCII and for the euro
// sign (code page 936's byte 0x80), two for any other character of a unit, four for a surrogate
// pair. A character that would reach past the limit is left out whole.
std::size_t shown_caption_length(std::wstring_view text);

// Splits the characters of `text` that a caption shows into lines no wider than `max_width`
// (character wrap, never inside a character). CR LF ends a line; a mnemonic ampersand takes a
// unit but no width.
std::vector<caption_line> split_caption_lines(std::wstring_view text, int max_width, const caption_measure& measure);

// The alignment code for the BS_LEFT/BS_RIGHT/BS_TOP/BS_BOTTOM bits of a button style.
int caption_alignment(std::uint32_t button_style);

// Width of the widest line; height of the lines, cut to the area's height.
caption_extent caption_block_size(const std::vector<caption_line>& lines, int line_height, int area_height);

// Offset of line `index` (of width `line_width`) from the area's top-left corner.
caption_point caption_line_offset(int alignment, caption_extent area, caption_extent block, int line_width, int index,
                                  int line_height);

// The rectangle that a block of the given size occupies inside `area`.
caption_box caption_block_rect(caption_extent block, caption_box area, int alignment);
