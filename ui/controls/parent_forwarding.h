#pragma once
// For the parents of controls (the main window and the group boxes).
#include <windows.h>

// Hands WM_COMMAND notifications and WM_CTLCOLOR* requests back to the control object that sent
// them. Returns true, with the message result in `result`, when such an object answered.
bool forward_to_control(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
