#include "ui/style/caption_layout.h"

#include <algorithm>

namespace {

constexpr wchar_t carriage_return = L'\r';
constexpr wchar_t line_feed = L'\n';
constexpr wchar_t ampersand = L'&';
constexpr wchar_t euro_sign = 0x20AC;

bool is_high_surrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The units of the character at `at`: two for a surrogate pair, else one (a lone surrogate too).
std::size_t character_length(std::wstring_view text, std::size_t at) {
    return is_high_surrogate(text[at]) && at + 1 < text.size() && is_low_surrogate(text[at + 1]) ? 2 : 1;
}

// The bytes that a character takes in GBK, as shown_caption_length counts them.
std::size_t gbk_bytes(std::wstring_view character) {
    if (character.size() == 2) return 4;
    return character[0] < 0x80 || character[0] == euro_sign ? 1 : 2;
}

// 0 left/top, 1 centre, 2 right/bottom.
int column_of(int alignment) {
    if (alignment & (caption_align::top_centre | caption_align::centre | caption_align::bottom_centre)) return 1;
    if (alignment & (caption_align::top_right | caption_align::centre_right | caption_align::bottom_right)) return 2;
    return 0;
}

int row_of(int alignment) {
    if (alignment & (caption_align::centre_left | caption_align::centre | caption_align::centre_right)) return 1;
    if (alignment & (caption_align::bottom_left | caption_align::bottom_centre | caption_align::bottom_right)) return 2;
    return 0;
}

// Offset of a span of `size` inside `room` for placement 0 (start), 1 (middle) or 2 (end).
int place(int placement, int room, int size) {
    if (placement == 1) return (room - size) / 2;
    if (placement == 2) return room - size;
    return 0;
}

}  // namespace

std::size_t shown_caption_length(std::wstring_view text) {
    std::size_t at = 0, bytes = 0;
    while (at < text.size()) {
        const std::size_t units = character_length(text, at);
        bytes += gbk_bytes(text.substr(at, units));
        if (bytes > max_caption_bytes) break;
        at += units;
    }
    return at;
}

std::vector<caption_line> split_caption_lines(std::wstring_view text, int max_width, const caption_measure& measure) {
    text = text.substr(0, shown_caption_length(text));
    std::vector<caption_line> lines;
    caption_line line{0, 0, 0};
    bool mnemonic = false;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == carriage_return && at + 1 < text.size() && text[at + 1] == line_feed) {
            lines.push_back(line);
            at += 2;
            line = {at, 0, 0};
            continue;
        }
        const std::size_t units = character_length(text, at);
        int width = 0;
        if (mnemonic) {
            // The prefix applies to this character only; "&&" shows one ampersand.
            mnemonic = false;
            width = measure(text.substr(at, units));
        } else if (text[at] == ampersand) {
            mnemonic = true;
        } else {
            width = measure(text.substr(at, units));
        }
        if (line.width + width > max_width) {
            lines.push_back(line);
            line = {at, 0, 0};
        }
        line.length += units;
        line.width += width;
        at += units;
    }
    lines.push_back(line);
    return lines;
}

int caption_alignment(std::uint32_t button_style) {
    switch (button_style & 0xF00) {
        case 0x500:
            return caption_align::top_left;
        case 0x700:
            return caption_align::top_centre;
        case 0x600:
            return caption_align::top_right;
        case 0xD00:
            return caption_align::centre_left;
        case 0xE00:
            return caption_align::centre_right;
        case 0x900:
            return caption_align::bottom_left;
        case 0xB00:
            return caption_align::bottom_centre;
        case 0xA00:
            return caption_align::bottom_right;
        default:
            return caption_align::centre;
    }
}

caption_extent caption_block_size(const std::vector<caption_line>& lines, int line_height, int area_height) {
    int widest = 0;
    for (const caption_line& line : lines) widest = std::max(widest, line.width);
    const long long all_lines = static_cast<long long>(lines.size()) * line_height;
    return {widest, static_cast<int>(std::min<long long>(all_lines, area_height))};
}

caption_point caption_line_offset(int alignment, caption_extent area, caption_extent block, int line_width, int index,
                                  int line_height) {
    return {place(column_of(alignment), area.width, line_width),
            place(row_of(alignment), area.height, block.height) + index * line_height};
}

caption_box caption_block_rect(caption_extent block, caption_box area, int alignment) {
    const int left = area.left + place(column_of(alignment), area.right - area.left, block.width);
    const int top = area.top + place(row_of(alignment), area.bottom - area.top, block.height);
    return {left, top, left + block.width, top + block.height};
}
