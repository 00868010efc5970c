#include "ui/style/draw_caption.h"

#include "ui/style/caption_layout.h"

void draw_caption(HDC dc, std::wstring_view caption, const RECT& area, int alignment, SIZE* block) {
    const caption_extent room{area.right - area.left, area.bottom - area.top};
    const auto lines = split_caption_lines(caption, room.width, [dc](std::wstring_view character) {
        SIZE size{};
        GetTextExtentPoint32W(dc, character.data(), static_cast<int>(character.size()), &size);
        return static_cast<int>(size.cx);
    });
    SIZE line_size{};
    GetTextExtentPoint32W(dc, L" ", 1, &line_size);
    const int line_height = line_size.cy;
    const caption_extent size = caption_block_size(lines, line_height, room.height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const caption_line& line = lines[i];
        const caption_point at =
            caption_line_offset(alignment, room, size, line.width, static_cast<int>(i), line_height);
        RECT target{area.left + at.x, area.top + at.y, area.left + at.x + line.width, area.top + at.y + line_height};
        DrawTextW(dc, caption.data() + line.offset, static_cast<int>(line.length), &target, 0);
    }
    if (block) *block = {size.width, size.height};
}

RECT caption_block_rect(SIZE block, const RECT& area, int alignment) {
    const caption_box box = caption_block_rect(caption_extent{block.cx, block.cy},
                                               caption_box{area.left, area.top, area.right, area.bottom}, alignment);
    return {box.left, box.top, box.right, box.bottom};
}
