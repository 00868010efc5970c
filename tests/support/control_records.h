#pragma once
// Template records of controls for the suites that build controls without the program's template.
#include <cstdint>

#include "ui/window_template.h"

// A control of `kind` with the identifier `id`, placed at (left, top) in its parent with the size
// `width` x `height`; every other field keeps the record's default.
tpl::control_record placed_control(tpl::control_kind kind, std::uint32_t id, int left, int top, int width, int height);
