#pragma once
// The Win32 side of loaded windows, for the shell's message loop. Loading itself is load_window
// (ui/window_object.h).
#include <windows.h>

// Set while the message loop runs: closing the last loaded window then posts the quit message.
void set_message_loop_running(bool running);

bool any_loaded_window_alive();

// Offers a key-down message taken by the message loop to the loaded window that it belongs to,
// before it is translated and dispatched. True when the window consumed the key.
bool offer_key_down(const MSG& message);
