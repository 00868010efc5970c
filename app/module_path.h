#pragma once
// The directory of the executable, from its path.
#include <string_view>

// The start of `path` that names the directory to make current: up to its last backslash, without
// it, but with it after a bare drive ("C:" names the drive's current directory, not its root);
// empty when the path has no directory. The path is UTF-16, whose units of other characters (a
// surrogate half, a unit whose low byte has the backslash's code) are never taken for one.
std::wstring_view current_directory_for(std::wstring_view path);
