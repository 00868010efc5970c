#include "ui/controls/self_painting.h"

#include "ui/controls/private_class.h"

bool self_painting_control::create_painted_window(const wchar_t* class_name, const char* text, HWND parent,
                                                  int child_id, DWORD extra_style) {
    const wchar_t* window_class = private_window_class(class_name, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    return create_window(window_class, text, 0, parent, child_id, extra_style);
}

LRESULT self_painting_control::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (answer_paint_message(hwnd(), message, wparam, [this](HDC dc, const RECT& area) { paint(dc, area); })) return 0;
    return default_message(message, wparam, lparam);
}
