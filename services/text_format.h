#pragma once
// Texts with numbers in them, put together piece by piece in the caller's char buffer. The
// program formats its few such texts this way rather than with the C library's formatted output,
// whose machinery would otherwise be linked into the executable.
#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

// The integers written as numbers: not characters or truth values, and none beyond long long.
template <typename type>
concept decimal_number = std::integral<type> && !std::same_as<type, char> && !std::same_as<type, bool> &&
                         (std::is_signed_v<type> || sizeof(type) < sizeof(long long));

class text_format {
public:
    // Writes into `buffer`, of `capacity` bytes counting the terminating NUL (at least 1); the
    // text starts empty.
    text_format(char* buffer, std::size_t capacity);
    template <std::size_t capacity>
    explicit text_format(char (&buffer)[capacity]) : text_format(buffer, capacity) {}
    text_format(const text_format&) = delete;
    text_format& operator=(const text_format&) = delete;

    // Appends the bytes. A piece that does not fit whole is left out, and so is everything after
    // it: the text is always the pieces up to there, neither a number nor a double-byte character
    // cut.
    text_format& operator<<(std::string_view piece);
    // Appends the number in plain decimal: no leading zeros, a minus sign when it is negative.
    text_format& operator<<(decimal_number auto number) { return append_number(static_cast<long long>(number)); }

    const char* c_str() const { return buffer_; }
    std::string_view view() const { return {buffer_, length_}; }

private:
    text_format& append_number(long long number);

    char* buffer_;
    std::size_t capacity_;
    std::size_t length_ = 0;
    bool full_ = false;  // a piece was left out
};
