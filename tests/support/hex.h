#pragma once
// Numbers written in hexadecimal for test messages and recorded calls.
#include <cstdint>
#include <string>

// A 32-bit value (a style, a flag word, a handle) as "0x" and upper-case digits, at least `digits`
// of them: hex(0x28, 1) is "0x28", hex(0x28) is "0x00000028". A signed value is taken as its
// 32 bits, so that GetWindowLongA's LONG and a DWORD of the same bits read the same.
std::string hex(std::uint32_t value, int digits = 8);
