#pragma once
// The byte classes of GBK (code page 936), the code page of the program's texts: a character is
// one byte below 0x80, or a lead byte followed by a trail byte. The trail byte may have the code
// of an ASCII character ('\\' among them), so texts are walked a character at a time.

constexpr bool is_gbk_lead_byte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// 0x40..0xFE other than 0x7F.
constexpr bool is_gbk_trail_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }
