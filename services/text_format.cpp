#include "services/text_format.h"

#include <charconv>
#include <cstring>

text_format::text_format(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {
    buffer_[0] = '\0';
}

text_format& text_format::operator<<(std::string_view piece) {
    full_ = full_ || piece.size() >= capacity_ - length_;
    if (full_ || piece.empty()) return *this;
    std::memcpy(buffer_ + length_, piece.data(), piece.size());
    length_ += piece.size();
    buffer_[length_] = '\0';
    return *this;
}

text_format& text_format::append_number(long long number) {
    char digits[24];  // the longest, -9223372036854775808, has 20
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return *this << std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
}
