#pragma once
// The pointer moved and clicked as a user's mouse moves and clicks it, for Windows-side tests that
// need real input: under Wine the X server's pointer, on Windows the system's. Nothing tells when
// the input has been taken: the caller waits for the messages that it brings.
#include <windows.h>

// Moves the pointer to `screen`; false, with the error in `error`, when it cannot be moved.
bool move_real_pointer(POINT screen, DWORD* error = nullptr);

// Moves the pointer to `screen` and clicks the left button there.
bool click_real_pointer(POINT screen, DWORD* error = nullptr);
