#pragma once
// The shell's structures carry their texts in fixed arrays: a text is cut to the array and always
// terminated.
#include <algorithm>
#include <cstddef>
#include <string>

template <std::size_t size>
void copy_to_field(wchar_t (&field)[size], const std::wstring& text) {
    const std::size_t length = std::min(text.size(), size - 1);
    text.copy(field, length);
    field[length] = L'\0';
}
