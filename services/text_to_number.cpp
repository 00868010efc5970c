#include "services/text_to_number.h"

#include <cstdint>

#include "services/text_to_number_decimal.h"

namespace {

// The folding takes every byte of 0x80 or above as the first of a pair, whatever follows. That is
// wider than GBK's lead bytes (is_gbk_lead_byte, 0x81..0xFE): 0x80 and 0xFF start a pair here too.
bool starts_pair(unsigned char byte) { return byte >= 0x80; }

// The ASCII byte that a two-byte GBK character folds to, or 0 when it stays as it is.
char folded_pair(unsigned char lead, unsigned char trail) {
    if (lead == 0xA1) {
        switch (trail) {
            case 0xA1:
                return ' ';  // ideographic space
            case 0xAB:
                return '~';  // full-width tilde
            case 0xEE:       // white star
            case 0xEF:
                return '*';  // black star
            default:
                return 0;
        }
    }
    // The full-width row mirrors ASCII 21..7E, from ！ to ￣.
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
    return 0;
}

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_marker(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Exponents beyond this change nothing; stopping the count here keeps it from overflowing.
constexpr std::int64_t exponent_limit = 1'000'000'000;

// Reads the number at the start of `p` into its sign and digits; false when there is none.
bool scan_decimal(const char* p, bool& negative, decimal_digits& number) {
    while (is_space(*p)) ++p;
    if (*p == '+' || *p == '-') negative = *p++ == '-';

    bool any_digit = false;
    for (; is_digit(*p); ++p) {
        any_digit = true;
        if (number.count == 0 && *p == '0') continue;  // a leading zero
        add_digit(number, static_cast<unsigned>(*p - '0'));
        ++number.point;
    }
    if (*p == '.') {
        for (++p; is_digit(*p); ++p) {
            any_digit = true;
            if (number.count == 0 && *p == '0') --number.point;  // a zero between the point and the first digit
            else add_digit(number, static_cast<unsigned>(*p - '0'));
        }
    }
    if (!any_digit) return false;

    if (is_exponent_marker(*p)) {
        const char* q = p + 1;
        const bool exponent_negative = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        // A marker without digits is not part of the number.
        std::int64_t exponent = 0;
        for (; is_digit(*q); ++q)
            if (exponent < exponent_limit) exponent = exponent * 10 + (*q - '0');
        number.point += exponent_negative ? -exponent : exponent;
    }
    return true;
}

}  // namespace

std::string fold_full_width(const char* text) {
    std::string folded;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (!starts_pair(*p)) {
            folded += static_cast<char>(*p);
            continue;
        }
        const unsigned char lead = *p;
        const unsigned char trail = *++p;
        if (trail == 0) break;  // a lead byte without its pair at the very end
        if (const char ascii = folded_pair(lead, trail)) {
            folded += ascii;
        } else {
            folded += static_cast<char>(lead);
            folded += static_cast<char>(trail);
        }
    }
    return folded;
}

double text_to_number(const char* text) {
    bool negative = false;
    decimal_digits number;
    if (!scan_decimal(fold_full_width(text).c_str(), negative, number)) return 0.0;
    const double magnitude = nearest_double(number);
    return negative ? -magnitude : magnitude;
}
