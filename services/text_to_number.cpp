#include "services/text_to_number.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "services/double_precision.h"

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

// The leading number of a text, taken apart.
struct decimal_number {
    bool negative = false;
    std::string digits;              // without the sign, as std::from_chars reads it: "123.45e-6"
    std::int64_t lead_position = 0;  // power of ten of the first significant digit
    bool all_zero = true;            // no digit other than 0
};

// Reads the number at the start of `p`; false when there is none.
bool scan_decimal(const char* p, decimal_number& number) {
    while (is_space(*p)) ++p;
    if (*p == '+' || *p == '-') number.negative = *p++ == '-';

    std::int64_t integer_digits = 0;  // significant ones, leading zeros left out
    std::int64_t zeros_after_point = 0;
    bool any_digit = false;
    for (; is_digit(*p); ++p) {
        number.digits += *p;
        any_digit = true;
        if (*p != '0') number.all_zero = false;
        if (!number.all_zero) ++integer_digits;
    }
    if (*p == '.') {
        number.digits += *p++;
        for (; is_digit(*p); ++p) {
            number.digits += *p;
            any_digit = true;
            if (*p != '0') number.all_zero = false;
            if (number.all_zero) ++zeros_after_point;
        }
    }
    if (!any_digit) return false;

    std::int64_t exponent = 0;
    if (is_exponent_marker(*p)) {
        const char* q = p + 1;
        const bool exponent_negative = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        if (is_digit(*q)) {
            number.digits += 'e';
            if (exponent_negative) number.digits += '-';
            for (; is_digit(*q); ++q) {
                number.digits += *q;
                if (exponent < exponent_limit) exponent = exponent * 10 + (*q - '0');
            }
            if (exponent_negative) exponent = -exponent;
        }
        // A marker without digits is not part of the number.
    }
    number.lead_position = (integer_digits > 0 ? integer_digits - 1 : -zeros_after_point - 1) + exponent;
    return true;
}

// The library conversion, with the x87 unit held at double precision while it runs: at its default
// extended precision the library's fast multiplication rounds twice and can miss the nearest double.
std::from_chars_result parse_digits(const std::string& digits, double& value) {
    const double_precision_scope precision;
    return std::from_chars(digits.data(), digits.data() + digits.size(), value);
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
    decimal_number number;
    if (!scan_decimal(fold_full_width(text).c_str(), number)) return 0.0;
    double magnitude = 0.0;
    if (!number.all_zero && parse_digits(number.digits, magnitude).ec == std::errc::result_out_of_range) {
        // Out of range only beyond about 1e308 or below about 1e-324.
        magnitude = number.lead_position > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return number.negative ? -magnitude : magnitude;
}
