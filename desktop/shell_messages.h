#pragma once
// The shell's registered messages: "TaskbarButtonCreated", a window's taskbar button exists, and
// "TaskbarCreated", the taskbar exists again after Explorer restarted. Either may come more than
// once in a window's life.
#include <windows.h>

bool is_taskbar_button_created(UINT message);
bool is_taskbar_created(UINT message);
// For the window's life: lets through to a program started elevated what the shell sends the
// window: both registered messages, WM_COMMAND (the thumbnail toolbar's clicks; the window acts
// on no other command from outside, desktop/command_guard.h) and the notification icon's
// `callback_message`.
void let_shell_messages_through(HWND window, UINT callback_message);
