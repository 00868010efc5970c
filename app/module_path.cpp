#include "app/module_path.h"

module_path_parts split_module_path(std::string_view path, lead_byte_test is_lead) {
    std::size_t last_backslash = std::string_view::npos;
    for (std::size_t i = 0; i < path.size();) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if (byte == '\\') last_backslash = i;
        i += is_lead(byte) && i + 1 < path.size() ? 2 : 1;
    }
    if (last_backslash == std::string_view::npos) return {{}, path};
    return {path.substr(0, last_backslash), path.substr(last_backslash + 1)};
}

std::string current_directory_for(std::string_view directory) {
    std::string path(directory);
    if (path.size() == 2 && path[1] == ':') path += '\\';
    return path;
}
