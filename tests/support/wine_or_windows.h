#pragma once
// The same Windows-side suites run under Wine and on a real Windows. Where Wine does not do what
// Windows does (the shell's taskbar, a message box's answers, the test desktop's size, ...), a test
// asks which of the two it runs on and expects each one's own result, as a conformance suite marks
// its known differences, instead of loosening the check for both.
#include <gtest/gtest.h>

// Whether this process runs under Wine: Wine's ntdll exports wine_get_version, Windows' does not.
bool running_under_wine();

// The result to expect: `under_wine` under Wine, `on_windows` on a real Windows.
template <typename T>
T wine_or_windows(T under_wine, T on_windows) {
    return running_under_wine() ? under_wine : on_windows;
}

// Skips the rest of the current test on a real Windows, where the situation that it checks cannot
// be made (Windows' shell does by itself what the test does under Wine); the reason shows in the
// suite's output.
#define SKIP_ON_WINDOWS(reason) \
    if (!running_under_wine()) GTEST_SKIP() << "on Windows: " << reason
