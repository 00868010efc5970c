#pragma once
// Lenient conversion of a GBK text into a number: full-width forms folded, the longest leading
// decimal number read, anything else ignored; never fails. Independent of the C locale.
#include <string>

// The text with the full-width forms of GBK (digits, signs, letters, the ideographic space, ...)
// replaced by their ASCII equivalents; other characters are kept, a lone final lead byte dropped.
std::string fold_full_width(const char* text);
// The decimal number at the start of `text` (after white space): optional sign, digits with at most
// one ".", optional exponent after e, E, d or D. 0 when there is none; too large a magnitude gives
// infinity with the text's sign, too small a magnitude zero. Correctly rounded.
double text_to_number(const char* text);
