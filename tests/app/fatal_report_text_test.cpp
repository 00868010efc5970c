#include "app/fatal_report_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string report(std::string_view message, int code) {
    char buffer[1024];
    const std::size_t length = build_fatal_report_text(buffer, message, code);
    EXPECT_EQ(buffer[length], '\0');
    return std::string(buffer, length);
}

TEST(FatalReportText, HeadlineThenCodeThenMessage) {
    struct row {
        const char* what;
        std::string_view message;
        int code;
        std::string expected;
    };
    const row rows[] = {
        {"message only", "载入启动窗口失败", 0, "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"},
        {"nothing but the headline", "", 0, "运行时出错!\r\n\r\n"},
        {"code only", "", 7, "运行时出错!\r\n\r\n错误代码：7\r\n\r\n"},
        {"code and message", "x", 1234, "运行时出错!\r\n\r\n错误代码：1234\r\n\r\n错误信息：x\r\n"},
        {"negative code", "y", -1, "运行时出错!\r\n\r\n错误代码：-1\r\n\r\n错误信息：y\r\n"},
        {"lowest code", "", INT32_MIN, "运行时出错!\r\n\r\n错误代码：-2147483648\r\n\r\n"},
    };
    for (const row& r : rows) EXPECT_EQ(report(r.message, r.code), r.expected) << r.what;
}

// The start of `text` up to `length` ends between two characters.
bool ends_on_character_boundary(const std::string& text, std::size_t length) {
    std::size_t i = 0;
    while (i < length) i += static_cast<unsigned char>(text[i]) >= 0x81 ? 2 : 1;
    return i == length;
}

TEST(FatalReportText, ALongTextIsCutBetweenCharacters) {
    const std::string message = "指定窗口或窗口组件不存在或尚未载入";
    const std::string full = report(message, 42);
    for (std::size_t capacity = 1; capacity <= full.size() + 1; ++capacity) {
        std::string buffer(capacity, '?');
        const std::size_t length = build_fatal_report_text(std::span<char>(buffer.data(), capacity), message, 42);
        SCOPED_TRACE("capacity " + std::to_string(capacity));
        ASSERT_LT(length, capacity);
        EXPECT_EQ(buffer[length], '\0');
        EXPECT_EQ(buffer.substr(0, length), full.substr(0, length));
        EXPECT_TRUE(ends_on_character_boundary(full, length));
        EXPECT_GE(length + 2, capacity) << "stopped before the text was as full as whole characters allow";
    }
    std::string roomy(full.size() + 1, '?');
    EXPECT_EQ(build_fatal_report_text(std::span<char>(roomy.data(), roomy.size()), message, 42), full.size());
}

TEST(FatalReportText, AllocationFailureNamesTheBytes) {
    struct row {
        std::size_t bytes;
        std::string expected;
    };
    const row rows[] = {
        {0, "分配 0 字节内存失败!"},
        {100, "分配 100 字节内存失败!"},
        // Above 2 GiB the count must not come out negative.
        {3000000000u, "分配 3000000000 字节内存失败!"},
    };
    for (const row& r : rows) {
        char buffer[64];
        const std::size_t length = build_allocation_failure_message(buffer, r.bytes);
        EXPECT_EQ(std::string(buffer, length), r.expected);
    }
}

}  // namespace
