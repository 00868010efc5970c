#pragma once
// What the user asks for outside a window: through its notification icon, the icon's balloon and
// menu, or the last-minute window. Platform-independent.

enum class desktop_request {
    none,
    show_window,   // shown, restored and brought forward
    postpone,      // "推迟10分钟"
    close_window,  // as the close box does it
};
