#pragma once
// The one place where the program's texts change form: GBK inside the program, UTF-16 for
// Windows, both ways by code page 936 whatever the system's code page is.
#include <string>
#include <string_view>

std::wstring wide_from_gbk(std::string_view text);

// The same into `out`, which has room for `capacity` units (at least 1) with the closing zero,
// without taking memory from the heap (for the fatal report, which must show when the heap is
// exhausted); a text that does not fit leaves `out` empty.
void wide_from_gbk(std::string_view text, wchar_t* out, int capacity);

// A character that GBK lacks (Hangul, for one) becomes '?'.
std::string gbk_from_wide(std::wstring_view text);
