// The program's texts in both forms. The suite also runs under other ANSI code pages (see
// CMakeLists.txt): the conversion must not follow the system's.
#include "services/gbk_wide.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

namespace {

TEST(GbkWide, RunsUnderTheCodePageItWasStartedFor) {
    const char* wanted = std::getenv("QUORVEL_CODE_PAGE");
    EXPECT_EQ(GetACP(), wanted ? std::strtoul(wanted, nullptr, 10) : 936u);
}

struct both_forms {
    const char* what;
    std::string_view gbk;
    std::wstring_view wide;
};

// The source's literals are GBK bytes (-fexec-charset=GBK) and UTF-16 units.
const both_forms texts[] = {
    {"ASCII", "Quorvel", L"Quorvel"},
    {"the caption", "Quorvel定时关机工具", L"Quorvel定时关机工具"},
    {"a full-width colon", "信息：", L"信息："},
    {"the clock", "2027年1月5日12时34分56秒", L"2027年1月5日12时34分56秒"},
    // 乗 is 0x81 0x5C: its second byte has the backslash's code.
    {"a trail byte 0x5C", "\x81\x5C\\", L"\u4e57\\"},
    {"line breaks", "运行时出错!\r\n\r\n", L"运行时出错!\r\n\r\n"},
};

TEST(GbkWide, EachFormGivesTheOtherWhateverTheSystemsCodePage) {
    for (const both_forms& t : texts) {
        SCOPED_TRACE(t.what);
        EXPECT_TRUE(wide_from_gbk(t.gbk) == t.wide);
        EXPECT_EQ(gbk_from_wide(t.wide), t.gbk);
    }
    EXPECT_TRUE(wide_from_gbk("").empty());
    EXPECT_TRUE(gbk_from_wide(L"").empty());
}

TEST(GbkWide, IntoABufferWhenTheTextFitsWithItsClosingZero) {
    wchar_t out[4] = {L'x', L'x', L'x', L'x'};
    wide_from_gbk("关机!", out, 4);
    EXPECT_TRUE(std::wstring_view(out) == L"关机!");
    wide_from_gbk("关机!!", out, 4);
    EXPECT_EQ(out[0], L'\0');
    wide_from_gbk("", out, 4);
    EXPECT_EQ(out[0], L'\0');
    wchar_t zero_only[4] = {L'x', L'x', L'x', L'x'};
    wide_from_gbk("关机", zero_only, 1);
    EXPECT_TRUE(std::wstring_view(zero_only, 4) == std::wstring_view(L"\0xxx", 4)) << "written past the room given";
}

TEST(GbkWide, ACharacterThatGbkLacksBecomesAQuestionMark) {
    const std::wstring hangul = L"\ud655\uc778 OK";  // Korean for OK
    EXPECT_EQ(gbk_from_wide(hangul), "?? OK");
}

}  // namespace
