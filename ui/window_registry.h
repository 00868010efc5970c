#pragma once
// The loaded windows, one object per window identifier. A closed window's object stays until its
// identifier is loaded again, so pointers handed out never dangle while the program runs.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "ui/window_object.h"

// Makes `window` the object of its identifier; an earlier object of that identifier is deleted.
void keep_loaded_window(std::unique_ptr<window_object> window);
// Deletes the object of this identifier, if there is one.
void forget_loaded_window(std::uint32_t window_id);

// The loaded window with this identifier whose Win32 window is alive, or null.
window_object* find_loaded_window(std::uint32_t window_id);
bool any_loaded_window_alive();
// The loaded window, alive, whose Win32 window is `window` or contains it; null when there is none.
window_object* loaded_window_containing(HWND window);
