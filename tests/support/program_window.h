#pragma once
// The program's own window templates for Windows-side tests: read from the WINDOW_TEMPLATES
// resource, so the test executable must link quorvel_resources as the program does.
#include <vector>

#include "ui/window_template.h"

// All templates of the block; fails the current test (and returns none) when the block is missing
// or malformed.
std::vector<tpl::window_record> program_window_templates();

// The template of the main window (ids::窗口); fails the current test when it is missing.
tpl::window_record program_main_window();
