// Reading numbers from GBK texts: folding, the lenient decimal grammar, correct rounding, range
// ends and independence from the C locale.
#include "services/text_to_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

struct case_row {
    std::string text;
    double value;
};

const case_row grammar_cases[] = {
    {"", 0},
    {"12", 12},
    {" 3", 3},
    {"\t\n7", 7},
    {"\v\f\r 8", 8},
    {"1e2", 100},
    {"1d2", 100},
    {"1E2", 100},
    {"1D2", 100},
    {"2D-1", 0.2},
    {"1e+2", 100},
    {"1e", 1},
    {"1e+", 1},
    {"1e-", 1},
    {"1ex", 1},
    {"1d", 1},
    {"abc", 0},
    {"12abc", 12},
    {"12时", 12},
    {"五", 0},
    {"1,000", 1},
    {"1 2", 1},
    {"+ 5", 0},
    {"+5", 5},
    {"-5", -5},
    {".", 0},
    {"-", 0},
    {"+", 0},
    {".5", 0.5},
    {"5.", 5},
    {"-.5", -0.5},
    {"1.2.3", 1.2},
    {"0x1A", 0},
    {"inf", 0},
    {"nan", 0},
    {"-inf", 0},
    {"e5", 0},
    {".e5", 0},
    {"5.e1", 50},
    {"007", 7},
    {"1e0000000000000000000002", 100},
    {"0e99999999999999999999", 0},
    {"1e400", infinity},
    {"-1e400", -infinity},
    {"1e-400", 0},
    {"-1e-400", 0},
    {"1e99999999999999999999", infinity},
    {"1e-99999999999999999999", 0},
    {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"1.7976931348623159e308", infinity},
    {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
    {"2.4703282292062327e-324", 0},
    {"1e-310", 1e-310},
    // Digits beyond the range ends decide only with the exponent.
    {"1" + std::string(400, '0') + "e-50", infinity},
    {"0." + std::string(400, '0') + "1e300", 1e-101},
    {"0." + std::string(400, '0') + "1e-1", 0},
    {"999999999999999", 999999999999999.0},
    {"-123456789012345", -123456789012345.0},
    {"12345678901234.5", 12345678901234.5},
};

TEST(TextToNumber, ReadsTheLeadingDecimalNumber) {
    for (const case_row& c : grammar_cases)
        EXPECT_EQ(text_to_number(c.text.c_str()), c.value) << "text \"" << c.text << '"';
}

TEST(TextToNumber, FullWidthFormsReadAsTheirAsciiCounterparts) {
    // A byte of 0x80 or above takes the next byte with it, so "\xB0" "5" holds no digit.
    const case_row cases[] = {
        {"１２", 12},
        {"　３", 3},
        {"３．５", 3.5},
        {"－７", -7},
        {"１ｅ２", 100},
        {"＋１Ｄ２", 100},
        {"１，０００", 1},
        {"\xB0"
         "5",
         0},
        {"5\xB0", 5},
        {"\xA1\xA1\xA1\xA1"
         "9",
         9},
    };
    for (const case_row& c : cases) EXPECT_EQ(text_to_number(c.text.c_str()), c.value) << "text \"" << c.text << '"';
}

// Values that a multiplication at extended precision rounds twice, and other classic hard cases.
TEST(TextToNumber, ResultsAreCorrectlyRounded) {
    struct row {
        const char* text;
        std::uint64_t bits;
    };
    const row rows[] = {
        {"506512285617072e17", 0x4683fa779225591d},
        {"633285545624844e11", 0x454a312be93266af},
        {"2505508741140181e21", 0x477e28b1e4c154cd},
        {"608232403015333e7", 0x44749b933c7e3ff9},
        {"7719358511568032e7", 0x44b058ac31c1919f},
        {"838489749207741e19", 0x46f9d684903b0e15},
        {"0.1", 0x3fb999999999999a},
        {"2.2250738585072011e-308", 0x000fffffffffffff},
        {"9007199254740993", 0x4340000000000000},
        {"9007199254740993.000000000000000000000000001", 0x4340000000000001},
    };
    for (const row& r : rows)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(text_to_number(r.text)), r.bits) << "text \"" << r.text << '"';
}

// The shortest text of a double reads back as that double, with any exponent marker.
TEST(TextToNumber, ShortestTextsReadBackExactly) {
    std::mt19937_64 random(20150308);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        char text[64];
        char* end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific).ptr;
        *end = '\0';
        if (char* marker = std::strchr(text, 'e')) *marker = "eEdD"[i % 4];
        ASSERT_EQ(std::bit_cast<std::uint64_t>(text_to_number(text)), std::bit_cast<std::uint64_t>(value))
            << "text \"" << text << '"';
    }
}

// The exact decimal text of `value` (which a long double holds exactly), without trailing zeros:
// 801 significant digits hold every number that lies halfway between two doubles.
std::string exact_text(long double value) {
    char text[1024];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 800).ptr;
    const std::string all(text, static_cast<std::size_t>(end - text));
    const std::size_t marker = all.find('e');
    std::size_t last = all.find_last_not_of('0', marker - 1);
    if (all[last] == '.') --last;
    return all.substr(0, last + 1) + all.substr(marker);
}

// `text` (d.ddd...e+N) with `digits` after its last significant digit.
std::string with_digits_appended(const std::string& text, const std::string& digits) {
    const std::size_t marker = text.find('e');
    const std::string point = text.find('.') == std::string::npos ? "." : "";
    return text.substr(0, marker) + point + digits + text.substr(marker);
}

// `text` less one in its last significant digit, followed by nines: just below the number.
std::string just_below(std::string text) {
    const std::size_t last = text.find('e') - 1;
    --text[last];
    return with_digits_appended(text, "999999999");
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The hardest texts to round are those at and next to the point halfway between two neighbouring
// doubles. Their exact digits come from long double arithmetic, which holds such a point exactly,
// and the rounding rule says what each must give: ties to the even neighbour, anything above the
// point to the upper one, below it to the lower one, however many digits it takes to tell.
TEST(TextToNumber, TextsAtAndNextToTheHalfwayPointsRoundToTheNearestDouble) {
    std::mt19937_64 random(19921205);
    std::vector<double> lowers = {0.0,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  1.0,
                                  9007199254740992.0,
                                  std::numeric_limits<double>::max()};
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t drawn = random();
        // Every third one a subnormal, the others anywhere in the range.
        const double value = std::bit_cast<double>(i % 3 == 0 ? drawn & 0x000FFFFFFFFFFFFF : drawn >> 1);
        if (std::isfinite(value)) lowers.push_back(value);
    }
    for (const double lower : lowers) {
        const double upper = std::nextafter(lower, infinity);
        // Above the largest double the next one would be 2^1024: rounding up from there overflows.
        const long double step = std::isinf(upper) ? static_cast<long double>(lower) - std::nextafter(lower, 0.0)
                                                   : static_cast<long double>(upper) - lower;
        const std::string halfway = exact_text(static_cast<long double>(lower) + step / 2);
        const double even = (bits(lower) & 1) == 0 ? lower : upper;
        const std::string long_zeros(900, '0');
        const case_row cases[] = {
            {halfway, even},
            {with_digits_appended(halfway, "1"), upper},
            {just_below(halfway), lower},
            // Beyond the 800th digit: zeros leave a tie, and a digit after them decides it.
            {with_digits_appended(halfway, long_zeros), even},
            {with_digits_appended(halfway, long_zeros + "1"), upper},
        };
        for (const case_row& c : cases) {
            ASSERT_EQ(bits(text_to_number(c.text.c_str())), bits(c.value)) << "text \"" << c.text << '"';
            ASSERT_EQ(bits(text_to_number(("-" + c.text).c_str())), bits(-c.value)) << "text \"-" << c.text << '"';
        }
    }
}

// A text of `length` random digits with the decimal point somewhere among them.
std::string random_digits(std::mt19937_64& random, int length) {
    std::string digits;
    for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + random() % 10);
    digits.insert(random() % (digits.size() + 1), ".");
    return digits;
}

// The library's conversion agrees on a large table of texts, short and long, over the whole range
// and beyond its ends. It computes with doubles on the way, which the x87 unit of the 32-bit Windows
// build rounds twice at its default precision, so it is a reference only where doubles are doubles.
TEST(TextToNumber, AgreesWithTheLibraryConversion) {
    if (FLT_EVAL_METHOD != 0)
        GTEST_SKIP() << "the library's conversion is no reference where FLT_EVAL_METHOD is " << FLT_EVAL_METHOD;
    std::mt19937_64 random(20240229);
    for (int i = 0; i < 100000; ++i) {
        // Mostly up to 20 digits, now and then up to 1000.
        const int length = 1 + static_cast<int>(i % 50 == 0 ? random() % 1000 : random() % 20);
        const int exponent = static_cast<int>(random() % 700) - 360;
        const std::string text = random_digits(random, length) + "e" + std::to_string(exponent);
        double expected = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(end, text.data() + text.size()) << text;
        // Out of range the library leaves the value alone: zero below, infinity above (where the
        // first significant digit stands far left of the units).
        if (error == std::errc::result_out_of_range) {
            const std::size_t first = text.find_first_not_of("0.");
            const std::size_t point = text.find('.');
            const long long units = first < point ? static_cast<long long>(point - first) : 0;
            expected = units + exponent > 0 ? infinity : 0.0;
        }
        ASSERT_EQ(bits(text_to_number(text.c_str())), bits(expected)) << "text \"" << text << '"';
    }
}

// The comma-decimal locale must really be in force, or the test would prove nothing.
class CommaDecimalLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The Windows runtime's names first, then the native build's; each knows only its own.
        const char* names[] = {"German_Germany.1252", "de-DE", "de_DE.UTF-8"};
        for (const char* name : names)
            if (std::setlocale(LC_ALL, name)) break;
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "no comma-decimal locale could be set";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaDecimalLocale, PointStaysTheDecimalSeparator) {
    const case_row cases[] = {{"3.5", 3.5}, {"3,5", 3}, {"-0.25e1", -2.5}, {"３．５", 3.5}};
    for (const case_row& c : cases) EXPECT_EQ(text_to_number(c.text.c_str()), c.value) << "text \"" << c.text << '"';
}

TEST(FoldFullWidth, FoldsTheFullWidthPairsAndKeepsEveryOtherPair) {
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x01; trail <= 0xFF; ++trail) {
            const char text[] = {static_cast<char>(lead), static_cast<char>(trail), 'x', '\0'};
            std::string expected{text[0], text[1], 'x'};
            if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) expected = {static_cast<char>(trail - 0x80), 'x'};
            if (lead == 0xA1 && trail == 0xA1) expected = " x";
            if (lead == 0xA1 && trail == 0xAB) expected = "~x";
            if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) expected = "*x";
            ASSERT_EQ(fold_full_width(text), expected) << std::hex << "pair " << lead << ' ' << trail;
        }
    }
}

TEST(FoldFullWidth, KeepsAsciiAndDropsALoneFinalLeadByte) {
    const struct {
        const char* text;
        std::string folded;
    } cases[] = {
        {"", ""},
        {" a1\t~", " a1\t~"},
        {"５\xB0", "5"},
        {"\xB0", ""},
        {"０９ＡＺａｚ！～￥", "09AZaz!~$"},
        {"☆★～　", "**~ "},
        {"关机", "关机"},
        // 0x80 and 0xFF are no GBK lead bytes but take the next byte with them all the same, so the
        // full-width 5 (A3 B5) after them is not seen.
        {"\x80\xA3\xB5", "\x80\xA3"},
        {"\xFF\xA3\xB5", "\xFF\xA3"},
    };
    for (const auto& c : cases) EXPECT_EQ(fold_full_width(c.text), c.folded) << "text \"" << c.text << '"';
}

}  // namespace
