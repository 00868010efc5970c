#include "app/module_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ModulePath, TheDirectoryIsUpToTheLastBackslash) {
    struct row {
        const char* what;
        std::wstring_view path, directory;
    };
    const row rows[] = {
        {"ordinary", L"C:\\Program Files\\定时\\timer.exe", L"C:\\Program Files\\定时"},
        {"UNC", L"\\\\host\\share\\t.exe", L"\\\\host\\share"},
        {"no directory", L"timer.exe", L""},
        {"Hangul, which GBK lacks", L"C:\\\ud504\ub85c\\t.exe", L"C:\\\ud504\ub85c"},
        // U+4E5C is the bytes 5C 4E, U+2005C the UTF-16 units D840 DC5C: no byte of them is a
        // backslash.
        {"a unit with the backslash's low byte", L"C:\\d\\\u4e5c.exe", L"C:\\d"},
        {"a surrogate pair", L"C:\\\U0002005c\\t.exe", L"C:\\\U0002005c"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(std::wstring(current_directory_for(r.path)), r.directory);
    }
}

TEST(ModulePath, ADriveRootKeepsItsBackslash) {
    EXPECT_EQ(std::wstring(current_directory_for(L"C:\\timer.exe")), L"C:\\");
    EXPECT_EQ(std::wstring(current_directory_for(L"C:\\d\\timer.exe")), L"C:\\d");
}

}  // namespace
