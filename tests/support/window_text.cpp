#include "tests/support/window_text.h"

std::string window_text(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string window_class(HWND window) {
    char name[256] = "";  // the longest class name there is
    GetClassNameA(window, name, sizeof name);
    return name;
}
