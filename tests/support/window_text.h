#pragma once
// What a window is called: its text, whole, as GetWindowTextA gives it (GBK bytes), and the name
// of its class.
#include <windows.h>

#include <string>

std::string window_text(HWND window);
std::string window_class(HWND window);
