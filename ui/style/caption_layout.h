#pragma once
// Where the lines of a button caption go: splitting the GBK text into lines that fit a width, and
// placing the block of lines in a rectangle by an alignment code. Measuring is left to the caller.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Only this many bytes of a caption are laid out and drawn.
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
    std::size_t offset;  // first byte in the text
    std::size_t length;  // bytes, including mnemonic ampersands
    int width;           // measured width
};

// The width of one unit of text: one byte, or the two bytes of a double-byte character.
using caption_measure = std::function<int(std::string_view unit)>;

// Splits the first max_caption_bytes of `text` into lines no wider than `max_width` (character
// wrap). CR LF ends a line; a mnemonic ampersand takes a byte but no width.
std::vector<caption_line> split_caption_lines(std::string_view text, int max_width, const caption_measure& measure);

// The alignment code for the BS_LEFT/BS_RIGHT/BS_TOP/BS_BOTTOM bits of a button style.
int caption_alignment(std::uint32_t button_style);

// Width of the widest line; height of the lines, cut to the area's height.
caption_extent caption_block_size(const std::vector<caption_line>& lines, int line_height, int area_height);

// Offset of line `index` (of width `line_width`) from the area's top-left corner.
caption_point caption_line_offset(int alignment, caption_extent area, caption_extent block, int line_width, int index,
                                  int line_height);

// The rectangle that a block of the given size occupies inside `area`.
caption_box caption_block_rect(caption_extent block, caption_box area, int alignment);
