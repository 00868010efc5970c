#pragma once
// Which of the system's standard icons a message box shows. Icon handles cannot be shared with
// another process, so the pixels of the box's icon are compared with each standard icon drawn
// here on the same background.
#include <windows.h>

// "error", "question", "warning", "information"; "none" when the box shows no icon, "other" for
// any other picture (after a few seconds in which a box that has just come up may draw its icon).
const char* message_box_icon_name(HWND box);
