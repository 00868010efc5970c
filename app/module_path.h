#pragma once
// The executable's path, split into its directory and its file name.
#include <string>
#include <string_view>

#include "services/gbk.h"

using lead_byte_test = bool (*)(unsigned char byte);

struct module_path_parts {
    std::string_view directory;  // without the trailing backslash; empty when there is none
    std::string_view file_name;
};

// Splits at the last backslash that is a character of its own: the second byte of a two-byte
// character may have the backslash's code and is never taken for one.
module_path_parts split_module_path(std::string_view path, lead_byte_test is_lead = is_gbk_lead_byte);

// The path to make current for `directory`. A bare drive ("C:") names the drive's current
// directory, not its root, so the root gets its backslash back.
std::string current_directory_for(std::string_view directory);
