#pragma once
// The program's event handlers by the names that the window template binds them with.
#include <string_view>

#include "desktop/desktop_presence.h"
#include "ui/window_object.h"

// The handler of that name, or null when the program has none.
handler_fn resolve_handler(std::string_view name);
// What a binding of that name in a loaded window runs: the handler, followed by what keeps the
// window's other displays current; null when the program has no such handler.
handler_fn resolve_binding(std::string_view name);
// Carries out what reached the main window from outside it: a wake restarts its countdown, a
// postpone moves its next firing ten minutes later.
void run_desktop_command(std::uint32_t window_id, desktop_command command);
