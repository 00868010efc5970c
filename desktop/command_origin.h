#pragma once
// Where the messages that make the main window act may come from. Its controls tell it of a
// click by a message that they send from the window's own thread, and so does the program's
// last-minute window; a message of that kind posted to the window, or sent from another thread,
// comes from another program (for a program started elevated, even from a lower-integrity one
// that the window's message filter lets through) and is not acted on. Only what the shell sends
// from its own process, the thumbnail toolbar's click and the notification icon's callback, is
// taken from anywhere. Platform-independent.

// How a message reached the window procedure.
enum class message_route {
    own_thread,    // sent from the window's own thread
    posted,        // taken from the window's queue
    other_thread,  // sent from another thread, of this process or another
};

// The messages that make the main window act.
enum class command_kind {
    control_command,      // WM_COMMAND: a control's notification, or a menu's or accelerator's command
    thumbnail_postpone,   // WM_COMMAND: the thumbnail toolbar's "推迟10分钟"
    last_minute_request,  // a button of the last-minute window
    icon_callback,        // the notification icon's callback
};

// True when the window acts on a message of `kind` that came by `route`.
bool takes_command(command_kind kind, message_route route);
