#include "app/module_path.h"

std::wstring_view current_directory_for(std::wstring_view path) {
    const std::size_t last_backslash = path.rfind(L'\\');
    if (last_backslash == std::wstring_view::npos) return {};
    const bool bare_drive = last_backslash == 2 && path[1] == L':';
    return path.substr(0, bare_drive ? 3 : last_backslash);
}
