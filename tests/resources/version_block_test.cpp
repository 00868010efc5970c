// The executable's version block, read as Windows tools read it (GetFileVersionInfo and
// VerQueryValue) and, for its layout, from the raw resource.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/resources/built_executable.h"

namespace {

std::vector<char> version_info() {
    const std::string path = built_executable_path();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, block.data())) block.clear();
    return block;
}

// One node of the block's tree: a key, then its value, then child nodes, each 32-bit aligned.
struct version_node {
    std::wstring key;
    std::vector<version_node> children;
};

size_t align4(size_t offset) { return (offset + 3) & ~size_t{3}; }

WORD word_at(const std::string& data, size_t offset) {
    WORD value = 0;
    if (offset + sizeof value <= data.size()) std::memcpy(&value, data.data() + offset, sizeof value);
    return value;
}

// Parses the node at `offset`; false when its lengths run outside the data.
bool parse_node(const std::string& data, size_t offset, version_node& node) {
    const size_t length = word_at(data, offset), value_length = word_at(data, offset + 2);
    const bool text_value = word_at(data, offset + 4) == 1;
    const size_t end = offset + length;
    if (length < 6 || end > data.size()) return false;
    size_t at = offset + 6;
    for (; at + 2 <= end; at += 2) {
        const wchar_t c = word_at(data, at);
        if (c == 0) break;
        node.key += c;
    }
    at = align4(align4(at + 2) + (text_value ? 2 * value_length : value_length));
    while (at < end) {
        version_node child;
        if (!parse_node(data, at, child)) return false;
        at = align4(at + word_at(data, at));
        node.children.push_back(std::move(child));
    }
    return true;
}

std::vector<std::wstring> keys(const version_node& node) {
    std::vector<std::wstring> result;
    for (const auto& child : node.children) result.push_back(child.key);
    std::sort(result.begin(), result.end());
    return result;
}

TEST(VersionBlock, HoldsOneChineseUnicodeStringTableWithFiveStrings) {
    built_executable exe;
    ASSERT_TRUE(exe.failure().empty()) << exe.failure();
    const std::string data = exe.resource(RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO));
    ASSERT_FALSE(data.empty()) << "no version resource 1";
    version_node root;
    ASSERT_TRUE(parse_node(data, 0, root)) << "the version resource is malformed";
    EXPECT_EQ(root.key, L"VS_VERSION_INFO");
    ASSERT_EQ(keys(root), (std::vector<std::wstring>{L"StringFileInfo", L"VarFileInfo"}));
    const auto& strings = *std::find_if(root.children.begin(), root.children.end(),
                                        [](const auto& n) { return n.key == L"StringFileInfo"; });
    ASSERT_EQ(keys(strings), std::vector<std::wstring>{L"080404B0"});
    EXPECT_EQ(keys(strings.children[0]), (std::vector<std::wstring>{L"CompanyName", L"FileDescription", L"FileVersion",
                                                                    L"ProductName", L"ProductVersion"}));
}

TEST(VersionBlock, StringsReadBackExactlyAsGbkAndAsUtf16) {
    const auto block = version_info();
    ASSERT_FALSE(block.empty()) << "GetFileVersionInfoA failed for " << built_executable_path();
    struct expected_string {
        const char* key;
        const char* gbk;  // this source's narrow literals are GBK
        const wchar_t* utf16;
    };
    const expected_string table[] = {
        {"CompanyName", "Quorvel", L"Quorvel"},
        {"FileDescription", "您可以选择相应时间，定时关机或待机。", L"您可以选择相应时间，定时关机或待机。"},
        {"FileVersion", "1.0.0.0", L"1.0.0.0"},
        {"ProductName", "Quorvel定时关机工具", L"Quorvel定时关机工具"},
        {"ProductVersion", "1.0.0.0", L"1.0.0.0"},
    };
    ASSERT_EQ(GetACP(), 936u) << "the ANSI strings are only GBK under code page 936";
    for (const auto& s : table) {
        const std::string path = std::string("\\StringFileInfo\\080404B0\\") + s.key;
        void* value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueA(block.data(), path.c_str(), &value, &length)) << s.key;
        EXPECT_EQ(std::string(static_cast<const char*>(value)), s.gbk) << s.key;

        const std::wstring wide_path = std::wstring(path.begin(), path.end());
        ASSERT_TRUE(VerQueryValueW(block.data(), wide_path.c_str(), &value, &length)) << s.key;
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), s.utf16) << s.key;
    }
}

TEST(VersionBlock, TranslationIsChinesePrcInUnicode) {
    const auto block = version_info();
    ASSERT_FALSE(block.empty()) << "GetFileVersionInfoA failed for " << built_executable_path();
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 2 * sizeof(WORD)) << "expected exactly one language and code page pair";
    EXPECT_EQ(translation[0], 0x0804) << "language";
    EXPECT_EQ(translation[1], 1200) << "code page";
}

TEST(VersionBlock, FixedPartIsVersion1Dot0Dot0Dot0OfA32BitWindowsApplication) {
    const auto block = version_info();
    ASSERT_FALSE(block.empty()) << "GetFileVersionInfoA failed for " << built_executable_path();
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof *fixed);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileSubtype, static_cast<DWORD>(VFT2_UNKNOWN));
}

}  // namespace
