#pragma once
// Which folder of the program may include which, read from the README's table of the program's
// folders, and the includes that break it. Paths are relative to the project's root, with '/'.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One row of the table: a folder ("ui/controls") and what its files may include besides the
// headers of their own folder: folders ("services/", the headers directly in it) and single
// headers ("ui/window_registry.h").
struct folder_rule {
    std::string folder;
    std::vector<std::string> allowed;
};

// The rows of the first table under the README's "## Folders" heading. An item of the third column
// allows something only when it begins with a path in backticks; explanations in parentheses and
// items such as "nothing of `ui/`" allow nothing.
std::vector<folder_rule> read_folder_rules(std::string_view readme);

// An #include "..." of a source, with its line (from 1).
struct quoted_include {
    int line;
    std::string target;
};
std::vector<quoted_include> quoted_includes(std::string_view source);

struct source_file {
    std::string path;  // "desktop/taskbar_button.cpp"
    std::vector<quoted_include> includes;
};

// An include that the file's row does not allow, or a file whose folder has no row, described for
// a reader ("desktop/x.cpp:3: #include \"ui/y.h\": ...").
using layering_fault = std::string;

// The faults of `sources` against `rules`. An include names the file that the compiler would take:
// beside the including file first, else from the root; `exists` says whether a path is a file of
// the project. Includes that name no file of the project (the system's, the build's) are no arrow.
std::vector<layering_fault> layering_faults(const std::vector<folder_rule>& rules,
                                            const std::vector<source_file>& sources,
                                            const std::function<bool(const std::string&)>& exists);
