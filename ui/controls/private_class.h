#pragma once
// The private window classes of the kinds that Win32 has no class for: the timer and the kinds
// that draw themselves.
#include <windows.h>

// Registers (once) a private window class with the arrow cursor and the stock hollow brush.
const wchar_t* private_window_class(const wchar_t* name, UINT class_style);
