#pragma once
// A non-negative decimal number held digit by digit, and the double nearest to it. The conversion
// works on the digits alone, in integer arithmetic: no floating-point operation rounds on the way,
// whatever precision the processor's floating-point unit is set to.
#include <cstdint>

struct decimal_digits {
    // Any number that lies exactly halfway between two doubles has at most 768 significant digits,
    // so the first 800 of a longer text and whether a non-zero digit follows them decide its
    // rounding. The rest of the room holds the digits that halving adds while the number is scaled
    // (at most about 750, for a number near the largest double); a digit beyond it would be noted
    // as left out, as with the text's.
    static constexpr int kept_digits = 800;
    static constexpr int capacity = 2048;

    unsigned char digit[capacity];  // 0 to 9, the most significant first, the first not 0
    int count = 0;                  // digits held; 0 for the number 0
    std::int64_t point = 0;         // the number is 0.d1 d2 d3 ... x 10^point
    bool truncated = false;         // non-zero digits were left out after the last one held
};

// Adds a digit after the last one of a number read from a text: the first kept_digits significant
// digits are held, any later non-zero one only noted (leading zeros are the caller's to skip).
void add_digit(decimal_digits& number, unsigned digit);

// The double nearest to `number`, the one with an even last bit when two are equally near;
// infinity when the number is at least halfway beyond the largest double. Uses `number` as its
// scratch space.
double nearest_double(decimal_digits& number);
