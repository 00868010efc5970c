#include "tests/support/wine_or_windows.h"

#include <windows.h>

bool running_under_wine() {
    static const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}
