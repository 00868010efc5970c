#pragma once
// The program's event handlers by the names that the window template binds them with.
#include <span>
#include <string_view>

#include "desktop/desktop_presence.h"
#include "ui/window_object.h"

// One handler of the program: the function that the template's name names, and what a binding of
// that name runs, which is the handler alone or the handler followed by the countdown outside the
// window, brought up to date with what the handler changed.
struct named_handler {
    std::string_view name;
    handler_fn handler;
    handler_fn binding;
};

// Every handler of the program, each bound by the main window's template.
std::span<const named_handler> program_handlers();
// What a binding of that name in a loaded window runs; null when the program has no such handler.
handler_fn resolve_binding(std::string_view name);
// Carries out what reached the main window from outside it: a wake restarts its countdown, a
// postpone moves its next firing ten minutes later.
void run_desktop_command(std::uint32_t window_id, desktop_command command);
