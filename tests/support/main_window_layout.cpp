#include "tests/support/main_window_layout.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view table =
#include "tests/support/main_window_layout.txt"
    ;

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

bool number(std::string_view text, int base, auto& value) {
    if (base == 16 && text.substr(0, 2) == "0x") text.remove_prefix(2);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool numbers(std::string_view text, std::initializer_list<int*> values) {
    const auto parts = split(text, ',');
    if (parts.size() != values.size()) return false;
    std::size_t i = 0;
    for (int* value : values)
        if (!number(parts[i++], 10, *value)) return false;
    return true;
}

bool flag(std::string_view text, bool& value) {
    value = text == "yes";
    return text == "yes" || text == "no";
}

// FIRST..LAST+EMPTY, or nothing.
bool list_items(std::string_view text, std::vector<std::string>& items) {
    if (text.empty()) return true;
    const std::size_t dots = text.find(".."), plus = text.find('+');
    int first = 0, last = 0, empty = 0;
    if (dots == std::string_view::npos || plus == std::string_view::npos || plus < dots ||
        !number(text.substr(0, dots), 10, first) || !number(text.substr(dots + 2, plus - dots - 2), 10, last) ||
        !number(text.substr(plus + 1), 10, empty))
        return false;
    for (int i = first; i <= last; ++i) items.push_back(std::to_string(i));
    items.insert(items.end(), empty, std::string());
    return true;
}

}  // namespace

std::vector<expected_control> main_window_layout() {
    std::vector<expected_control> rows;
    std::vector<std::string_view> parents;
    for (std::string_view line : split(table, '\n')) {
        if (line.empty() || line.front() == '#') continue;
        const auto f = split(line, '|');
        expected_control row;
        const bool read = f.size() == 10 && number(f[1], 16, row.id) &&
                          numbers(f[4], {&row.left, &row.top, &row.width, &row.height}) &&
                          numbers(f[5], {&row.window_left, &row.window_top}) && flag(f[6], row.tab_stop) &&
                          flag(f[7], row.visible) && list_items(f[9], row.items);
        if (!read) {
            ADD_FAILURE() << "malformed line in the main window's layout table: " << line;
            return {};
        }
        row.name = f[0];
        row.kind = f[2];
        row.text = f[8];
        rows.push_back(std::move(row));
        parents.push_back(f[3]);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (parents[i] == "窗口") continue;
        for (std::size_t p = 0; p < rows.size(); ++p)
            if (rows[p].name == parents[i]) rows[i].parent = p;
        if (!rows[i].parent) {
            ADD_FAILURE() << "unknown parent " << parents[i] << " in the main window's layout table";
            return {};
        }
    }
    return rows;
}

int child_id_of(std::string_view name) {
    const std::vector<expected_control> rows = main_window_layout();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return 100 + 10 * static_cast<int>(rows.size() - 1 - i);
    ADD_FAILURE() << "no control " << name << " in the main window's layout table";
    return 0;
}
