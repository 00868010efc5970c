#pragma once
// The window class of a test's own top-level windows (a parent for controls, an owner, a window
// that takes the foreground), registered once per process under `name`: `proc`, the arrow cursor
// and the dialog-face background that controls are painted on.
#include <windows.h>

// Returns `name`, for CreateWindowExA. Each name has one procedure.
const char* test_window_class(const char* name, WNDPROC proc = DefWindowProcA);
