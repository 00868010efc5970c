#pragma once
// Drawing a button caption, line by line, with the font and text colour already selected.
#include <windows.h>

#include <string_view>

// Draws the characters of `text` that a caption shows (see shown_caption_length) wrapped into
// `area` at `alignment` (see caption_layout.h), with prefix processing; hands back the block's
// width and height when `block` is given.
void draw_caption(HDC dc, std::wstring_view text, const RECT& area, int alignment, SIZE* block = nullptr);

// The rectangle that a caption block of size `block` occupies in `area`.
RECT caption_block_rect(SIZE block, const RECT& area, int alignment);
