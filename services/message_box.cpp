#include "services/message_box.h"

#include <windows.h>

int32_t message_box(const char* text, uint32_t style, const char* caption) {
    if (!caption) caption = "信息：";
    if (!(style & MB_SYSTEMMODAL)) style |= MB_TASKMODAL;
    const int result = MessageBoxA(nullptr, text ? text : "", caption, style);
    return result >= IDOK && result <= IDNO ? result - 1 : 0;
}
