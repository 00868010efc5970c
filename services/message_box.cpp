#include "services/message_box.h"

#include <windows.h>

#include "services/gbk_wide.h"

int32_t message_box(const char* text, uint32_t style, const char* caption) {
    if (!caption) caption = "信息：";
    if (!(style & MB_SYSTEMMODAL)) style |= MB_TASKMODAL;
    const int result =
        MessageBoxW(nullptr, wide_from_gbk(text ? text : "").c_str(), wide_from_gbk(caption).c_str(), style);
    return result >= IDOK && result <= IDNO ? result - 1 : 0;
}
