#include "services/gbk_wide.h"

#include <windows.h>

namespace {
constexpr UINT gbk_code_page = 936;
}

std::wstring wide_from_gbk(std::string_view text) {
    if (text.empty()) return {};
    const int bytes = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(gbk_code_page, 0, text.data(), bytes, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(gbk_code_page, 0, text.data(), bytes, wide.data(), length);
    return wide;
}

void wide_from_gbk(std::string_view text, wchar_t* out, int capacity) {
    // No room for a unit would only ask for the length.
    const int length = capacity > 1 ? MultiByteToWideChar(gbk_code_page, 0, text.data(), static_cast<int>(text.size()),
                                                          out, capacity - 1)
                                    : 0;
    out[length > 0 ? length : 0] = L'\0';
}

std::string gbk_from_wide(std::wstring_view text) {
    if (text.empty()) return {};
    const int units = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(gbk_code_page, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string gbk(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(gbk_code_page, 0, text.data(), units, gbk.data(), length, nullptr, nullptr);
    return gbk;
}
