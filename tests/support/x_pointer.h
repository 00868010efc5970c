#pragma once
// The X server's pointer, moved and clicked as a user's mouse is, for Windows-side tests that need
// real input. Wine's own moves (SetCursorPos, or a move sent with SendInput) grab the pointer for
// an instant, and the virtual desktop's process reports the grab with the position from before the
// move a moment later: a click sent then lands where the pointer was.
#include <windows.h>

#include <string>

// Runs `xdotool ARGUMENTS` ("mousemove 10 20 click 1"); false, with the error in `error`, when it
// cannot be started. Wine runs the Unix program directly and returns handles that are not handles:
// nothing tells when it is done, so the caller waits for the messages that the input brings.
bool run_xdotool(const std::string& arguments, DWORD* error = nullptr);
