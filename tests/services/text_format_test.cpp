// Texts put together in a fixed buffer: numbers in plain decimal, pieces kept whole.
#include "services/text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

TEST(TextFormat, NumbersArePlainDecimalBetweenThePieces) {
    struct row {
        long long number;
        const char* text;
    };
    const row rows[] = {
        {0, "0"},
        {7, "7"},
        {10, "10"},
        {2015, "2015"},
        {-1, "-1"},
        {-60, "-60"},
        {INT32_MAX, "2147483647"},
        {INT32_MIN, "-2147483648"},
        {UINT32_MAX, "4294967295"},
        {LLONG_MAX, "9223372036854775807"},
        {LLONG_MIN, "-9223372036854775808"},
    };
    for (const row& r : rows) {
        char buffer[64];
        text_format text(buffer);
        text << "[" << r.number << "]";
        EXPECT_EQ(std::string(text.view()), std::string("[") + r.text + "]");
        EXPECT_STREQ(text.c_str(), (std::string("[") + r.text + "]").c_str());
    }
}

TEST(TextFormat, ATextWithNumbersAndDoubleByteCharacters) {
    char buffer[64];
    text_format text(buffer);
    const std::int32_t hour = 23, minute = 5;
    const std::uint32_t lead = 5;
    text << lead << "分钟后"
         << "关机"
         << "（" << hour << "时" << minute << "分）";
    EXPECT_EQ(std::string(text.view()), "5分钟后关机（23时5分）");
    EXPECT_EQ(text.c_str(), buffer);
    EXPECT_EQ(std::strlen(buffer), text.view().size());
}

TEST(TextFormat, StartsEmpty) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    text_format text(buffer);
    EXPECT_EQ(text.view().size(), 0u);
    EXPECT_STREQ(text.c_str(), "");
    text << "" << std::string_view();
    EXPECT_STREQ(text.c_str(), "");
}

// A buffer of n bytes holds n - 1 of them and the NUL; what does not fit is left out whole, and
// nothing comes after it.
TEST(TextFormat, APieceThatDoesNotFitIsLeftOutWithAllThatFollows) {
    struct row {
        std::size_t capacity;
        const char* text;
    };
    // "ab" 12 "关机" 345: 2, 2, 4 and 3 bytes.
    const row rows[] = {
        {1, ""},     {2, ""},         {3, "ab"},        {4, "ab"},           {5, "ab12"},
        {8, "ab12"}, {9, "ab12关机"}, {11, "ab12关机"}, {12, "ab12关机345"}, {40, "ab12关机345"},
    };
    for (const row& r : rows) {
        std::string buffer(r.capacity + 1, '#');  // one guard byte after the buffer
        text_format text(buffer.data(), r.capacity);
        text << "ab" << 12 << "关机" << 345;
        text << "";  // an empty piece after one was left out adds nothing either
        EXPECT_EQ(std::string(text.view()), r.text) << "capacity " << r.capacity;
        EXPECT_STREQ(text.c_str(), r.text) << "capacity " << r.capacity;
        EXPECT_EQ(buffer.back(), '#') << "written beyond the buffer of " << r.capacity;
    }
    char small[5];
    text_format text(small);
    text << "abcdef"
         << "z";  // the short piece after the long one stays out too
    EXPECT_STREQ(text.c_str(), "");
}

}  // namespace
