#pragma once
// The program's event handlers by the names that the window template binds them with.
#include <string_view>

#include "ui/window_object.h"

// The handler of that name, or null when the program has none.
handler_fn resolve_handler(std::string_view name);
