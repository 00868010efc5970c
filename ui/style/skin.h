#pragma once
#include <windows.h>

#include <cstdint>

#include "ui/style/skinned_control.h"

// Stores the style number; 1 to 3 (re)start the skin and return 1, other values stop it and
// return stop_skin's result.
std::int32_t set_visual_style(std::int32_t style);
std::int32_t start_skin();
std::int32_t stop_skin();
std::int32_t classify_control(HWND window);
skinned_control* attach_skin(HWND window);
void detach_skin(HWND window);
skinned_control* find_skinned_control(HWND window);
