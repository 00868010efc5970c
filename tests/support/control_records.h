#pragma once
// Template records of controls: made for the suites that build controls without the program's
// template, and found by name in a window's record.
#include <cstdint>
#include <string_view>

#include "ui/window_template.h"

// A control of `kind` with the identifier `id`, placed at (left, top) in its parent with the size
// `width` x `height`; every other field keeps the record's default.
tpl::control_record placed_control(tpl::control_kind kind, std::uint32_t id, int left, int top, int width, int height);

// The control of `window` with the template name `name`, wherever the template puts it; one the
// template lacks throws std::out_of_range, which fails the test.
const tpl::control_record& control_named(const tpl::window_record& window, std::string_view name);
tpl::control_record& control_named(tpl::window_record& window, std::string_view name);
