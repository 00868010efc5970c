#pragma once
// The machinery of any window that the template describes: building it, its messages, focus and
// keys, and the end of the message loop when the last one closes.
#include <windows.h>

#include "ui/window_object.h"
#include "ui/window_template.h"

// Builds the window from its record (hidden window, controls, containers, stacking, visibility),
// raises its creation-complete event, shows it and marks it loaded. Events are held while it loads.
// Returns null when the window or one of its controls cannot be created.
window_object* load_window(const tpl::window_record& record, handler_resolver resolve);

// Set while the message loop runs: closing the last loaded window then posts the quit message.
void set_message_loop_running(bool running);

// Offers a key-down message taken by the message loop to the loaded window that it belongs to,
// before it is translated and dispatched. True when the window consumed the key.
bool offer_key_down(const MSG& message);
