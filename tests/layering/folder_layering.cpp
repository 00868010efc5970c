#include "tests/layering/folder_layering.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

// The cells of a table row "| a | b | c |".
std::vector<std::string_view> cells_of(std::string_view row) {
    std::vector<std::string_view> cells;
    row = trimmed(row);
    row.remove_prefix(1);
    while (!row.empty()) {
        const std::size_t end = row.find('|');
        cells.push_back(trimmed(row.substr(0, end)));
        row = end == std::string_view::npos ? std::string_view{} : row.substr(end + 1);
    }
    return cells;
}

// The text in the first pair of backticks, or empty.
std::string_view first_code_span(std::string_view text) {
    const std::size_t open = text.find('`');
    const std::size_t close = open == std::string_view::npos ? open : text.find('`', open + 1);
    return close == std::string_view::npos ? std::string_view{} : text.substr(open + 1, close - open - 1);
}

// What a cell of the third column allows: its items (split at commas, semicolons and "and", outside
// parentheses) that begin with a path in backticks.
std::vector<std::string> allowed_by(std::string_view cell) {
    std::string outside;
    int depth = 0;
    for (const char c : cell) {
        if (c == '(') ++depth;
        if (depth == 0) outside += c == ';' ? ',' : c;
        if (c == ')' && depth > 0) --depth;
    }
    outside = std::regex_replace(outside, std::regex(" and "), ",");
    std::vector<std::string> allowed;
    std::string_view rest = outside;
    while (!rest.empty()) {
        const std::size_t end = rest.find(',');
        const std::string_view item = trimmed(rest.substr(0, end));
        if (!item.empty() && item.front() == '`') allowed.emplace_back(first_code_span(item));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return allowed;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

std::string joined(const std::vector<std::string>& names) {
    if (names.empty()) return "nothing but its own folder";
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "`" : ", `") + name + "`";
    return text;
}

}  // namespace

std::vector<folder_rule> read_folder_rules(std::string_view readme) {
    std::vector<folder_rule> rules;
    bool in_section = false, in_table = false;
    for (const std::string_view line : lines_of(readme)) {
        if (line.starts_with("## ")) {
            if (in_section) break;
            in_section = line == "## Folders";
            continue;
        }
        if (!in_section) continue;
        if (!line.starts_with("|")) {
            if (in_table) break;  // the program's table ends; what follows is around the program
            continue;
        }
        in_table = true;
        const std::vector<std::string_view> cells = cells_of(line);
        if (cells.size() < 3) continue;
        const std::string_view folder = first_code_span(cells[0]);
        if (folder.empty() || !folder.ends_with('/') || cells[0] != "`" + std::string(folder) + "`") continue;
        rules.push_back({std::string(folder.substr(0, folder.size() - 1)), allowed_by(cells[2])});
    }
    return rules;
}

std::vector<quoted_include> quoted_includes(std::string_view source) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<quoted_include> found;
    int number = 0;
    for (const std::string_view line : lines_of(source)) {
        ++number;
        std::match_results<std::string_view::const_iterator> match;
        if (std::regex_search(line.begin(), line.end(), match, include)) found.push_back({number, match[1].str()});
    }
    return found;
}

std::vector<layering_fault> layering_faults(const std::vector<folder_rule>& rules,
                                            const std::vector<source_file>& sources,
                                            const std::function<bool(const std::string&)>& exists) {
    std::map<std::string, const folder_rule*> rule_of;
    for (const folder_rule& rule : rules) rule_of[rule.folder] = &rule;
    std::vector<layering_fault> faults;
    for (const source_file& source : sources) {
        const std::string folder = folder_of(source.path);
        const auto rule = rule_of.find(folder);
        if (rule == rule_of.end()) {
            faults.push_back(source.path + ": the README's table has no row for `" + folder + "/`");
            continue;
        }
        for (const quoted_include& include : source.includes) {
            const std::string beside =
                std::filesystem::path(folder + "/" + include.target).lexically_normal().generic_string();
            const std::string target = exists(beside) ? beside : include.target;
            if (!exists(target)) continue;
            const std::vector<std::string>& allowed = rule->second->allowed;
            const std::string target_folder = folder_of(target);
            if (target_folder == folder || std::count(allowed.begin(), allowed.end(), target) ||
                std::count(allowed.begin(), allowed.end(), target_folder + "/"))
                continue;
            faults.push_back(source.path + ":" + std::to_string(include.line) + ": #include \"" + include.target +
                             "\": the row of `" + folder + "/` allows " + joined(allowed));
        }
    }
    return faults;
}
