#include "ui/controls/private_class.h"

const wchar_t* private_window_class(const wchar_t* name, UINT class_style) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    if (GetClassInfoExW(instance, name, &info)) return name;
    info.style = class_style;
    info.lpfnWndProc = DefWindowProcW;  // the control object subclasses each window it makes
    info.hInstance = instance;
    info.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    info.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    info.lpszClassName = name;
    RegisterClassExW(&info);
    return name;
}
