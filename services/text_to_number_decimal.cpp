#include "services/text_to_number_decimal.h"

#include <algorithm>
#include <bit>
#include <limits>

// The number is scaled by powers of two, digit by digit, until it lies in [0.5, 1); 53 more
// doublings then bring the double's significand in front of the decimal point, and the digits after
// the point round it.
namespace {

constexpr int significand_bits = 52;  // stored; the leading 1 of a normal double is implied
constexpr int min_exponent = -1022;   // of a normal double, as 1.f x 2^e
constexpr int max_exponent = 1023;
// Beyond these the number is an infinity or a zero whatever its digits (the largest double is below
// 10^309, half the smallest above 10^-325).
constexpr std::int64_t point_of_infinity = 310;
constexpr std::int64_t point_of_zero = -330;
// One step shifts by at most this many bits: a digit times 2^60 and a carry still fit 64 bits.
constexpr int max_step = 60;

constexpr double infinity = std::numeric_limits<double>::infinity();

void drop_trailing_zeros(decimal_digits& d) {
    while (d.count > 0 && d.digit[d.count - 1] == 0) --d.count;
}

// Stores a digit of a result at `index`, or notes it as left out beyond the room.
void put_digit(decimal_digits& d, int index, std::uint64_t digit) {
    if (index < decimal_digits::capacity) d.digit[index] = static_cast<unsigned char>(digit);
    else if (digit != 0) d.truncated = true;
}

// The number divided by 2^shift, 0 < shift <= max_step.
void halve(decimal_digits& d, int shift) {
    const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
    // The leading digits up to the first one that gives the quotient a digit.
    int read = 0;
    std::uint64_t n = 0;
    while (n >> shift == 0) {
        n = n * 10 + (read < d.count ? d.digit[read] : 0);
        ++read;
    }
    d.point -= read - 1;
    // One digit of the quotient for each digit read; the writing stays behind the reading.
    int write = 0;
    for (; read < d.count; ++read) {
        d.digit[write++] = static_cast<unsigned char>(n >> shift);
        n = (n & mask) * 10 + d.digit[read];
    }
    for (; n > 0; n = (n & mask) * 10) put_digit(d, write++, n >> shift);
    d.count = std::min(write, decimal_digits::capacity);
    drop_trailing_zeros(d);
}

// The number multiplied by 2^shift, 0 < shift <= max_step.
void double_up(decimal_digits& d, int shift) {
    // The product has at most floor(shift * log10 2) + 1 digits more (1234 / 4096 > log10 2). It
    // is written from its last digit down, ahead of the digits still to be read, then moved up.
    const int end = d.count + (shift * 1234 >> 12) + 1;
    int first = end;
    std::uint64_t carry = 0;
    for (int read = d.count - 1; read >= 0; --read) {
        carry += std::uint64_t{d.digit[read]} << shift;
        put_digit(d, --first, carry % 10);
        carry /= 10;
    }
    for (; carry > 0; carry /= 10) put_digit(d, --first, carry % 10);
    d.point += end - first - d.count;
    d.count = std::min(end, decimal_digits::capacity) - first;
    std::copy(d.digit + first, d.digit + first + d.count, d.digit);
    drop_trailing_zeros(d);
}

// How far one step scales a number of 10^point: about as many bits as the point's decimal places.
int step_for(std::int64_t point) {
    return static_cast<int>(std::clamp<std::int64_t>((point < 0 ? -point : point) * 3321 / 1000, 1, max_step));
}

// The number's integer part rounded to nearest, ties to even; digits left out after an apparent
// tie make it no tie. The number is below 2^54.
std::uint64_t rounded_integer(const decimal_digits& d) {
    std::uint64_t n = 0;
    for (int i = 0; i < d.point; ++i) n = n * 10 + (i < d.count ? d.digit[i] : 0);
    if (d.point < 0 || d.point >= d.count) return n;  // below 0.1, or a whole number
    const int next = d.digit[d.point];
    const bool tie = next == 5 && d.point + 1 == d.count && !d.truncated;
    if (next > 5 || (next == 5 && !tie) || (tie && (n & 1) != 0)) ++n;
    return n;
}

// The double of 53 significant bits times 2^(exponent - 52); without the leading bit a subnormal.
double assembled(std::uint64_t significand, int exponent) {
    const std::uint64_t leading = std::uint64_t{1} << significand_bits;
    const std::uint64_t biased = (significand & leading) != 0 ? exponent - min_exponent + 1 : 0;
    return std::bit_cast<double>((significand & (leading - 1)) | biased << significand_bits);
}

}  // namespace

void add_digit(decimal_digits& d, unsigned digit) {
    if (d.count < decimal_digits::kept_digits) d.digit[d.count++] = static_cast<unsigned char>(digit);
    else if (digit != 0) d.truncated = true;
}

double nearest_double(decimal_digits& d) {
    drop_trailing_zeros(d);
    if (d.count == 0 || d.point < point_of_zero) return 0.0;
    if (d.point > point_of_infinity) return infinity;
    // The number is d x 2^exponent throughout.
    int exponent = 0;
    while (d.point > 0) {
        const int step = step_for(d.point);
        halve(d, step);
        exponent += step;
    }
    while (d.point < 0 || (d.point == 0 && d.digit[0] < 5)) {
        const int step = step_for(d.point);
        double_up(d, step);
        exponent -= step;
    }
    // d is in [0.5, 1): the number is 1.f x 2^(exponent - 1).
    --exponent;
    // Below the normal range the significand has fewer bits: a subnormal, or zero.
    while (exponent < min_exponent) {
        const int step = std::min(min_exponent - exponent, max_step);
        halve(d, step);
        exponent += step;
    }
    if (exponent > max_exponent) return infinity;
    double_up(d, significand_bits + 1);
    std::uint64_t significand = rounded_integer(d);
    if (significand >> (significand_bits + 1) != 0) {  // rounded up into a new leading bit
        significand >>= 1;
        if (++exponent > max_exponent) return infinity;
    }
    return assembled(significand, exponent);
}
