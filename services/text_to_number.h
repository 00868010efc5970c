#pragma once
// Lenient conversion of a GBK text into a number: full-width forms folded, the longest leading
// decimal number read, anything else ignored; never fails. Independent of the C locale.
#include <string>

std::string fold_full_width(const char* text);
double text_to_number(const char* text);
