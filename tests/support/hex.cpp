#include "tests/support/hex.h"

std::string hex(std::uint32_t value, int digits) {
    static const char numerals[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), numerals[value % 16]);
        value /= 16;
    } while (value != 0 || static_cast<int>(text.size()) < digits);
    return "0x" + text;
}
