#include "tests/support/test_window_class.h"

const char* test_window_class(const char* name, WNDPROC proc) {
    WNDCLASSA info{};
    info.lpfnWndProc = proc;
    info.hInstance = GetModuleHandleA(nullptr);
    info.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    info.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    info.lpszClassName = name;
    // A second registration of the name fails, and the first one stays: the same class.
    RegisterClassA(&info);
    return name;
}
