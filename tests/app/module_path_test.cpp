#include "app/module_path.h"

#include <gtest/gtest.h>

namespace {

bool no_lead_bytes(unsigned char) { return false; }

TEST(ModulePath, SplitsAtTheLastBackslashCharacter) {
    struct row {
        const char* what;
        std::string_view path;
        std::string_view directory, file_name;
    };
    const row rows[] = {
        {"ordinary", "C:\\Program Files\\定时\\timer.exe", "C:\\Program Files\\定时", "timer.exe"},
        {"drive root", "C:\\timer.exe", "C:", "timer.exe"},
        {"no directory", "timer.exe", "", "timer.exe"},
        {"UNC", "\\\\host\\share\\t.exe", "\\\\host\\share", "t.exe"},
        // 0x81 0x5C is one character whose second byte has the backslash's code.
        {"trail byte 0x5C ending the file name", "C:\\d\\\x81\x5C.exe", "C:\\d", "\x81\x5C.exe"},
        {"trail byte 0x5C ending a directory name", "C:\\\x81\x5C\\t.exe", "C:\\\x81\x5C", "t.exe"},
        {"trail byte 0x5C and nothing after it", "C:\\d\\\x81\x5C", "C:\\d", "\x81\x5C"},
        {"lead byte at the very end", "C:\\d\\t\x81", "C:\\d", "t\x81"},
    };
    for (const row& r : rows) {
        const module_path_parts parts = split_module_path(r.path);
        EXPECT_EQ(parts.directory, r.directory) << r.what;
        EXPECT_EQ(parts.file_name, r.file_name) << r.what;
    }
}

TEST(ModulePath, UsesTheLeadByteTestItIsGiven) {
    // In a single-byte code page 0x5C is always a backslash.
    const module_path_parts parts = split_module_path("C:\\d\\\x81\x5C.exe", no_lead_bytes);
    EXPECT_EQ(parts.directory, "C:\\d\\\x81");
    EXPECT_EQ(parts.file_name, ".exe");
}

TEST(ModulePath, ADriveRootKeepsItsBackslashWhenMadeCurrent) {
    EXPECT_EQ(current_directory_for("C:"), "C:\\");
    EXPECT_EQ(current_directory_for("C:\\d"), "C:\\d");
    EXPECT_EQ(current_directory_for("\\\\host\\share"), "\\\\host\\share");
}

}  // namespace
