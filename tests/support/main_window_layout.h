#pragma once
// The main window's controls as the tests expect them, from tests/support/main_window_layout.txt:
// one table for the template test, the built window's test and the end-to-end test. Texts are GBK.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct expected_control {
    std::string name;
    std::uint32_t id = 0;
    std::string kind;                              // as the template names it: PicBox, Timer, Button, ...
    std::optional<std::size_t> parent;             // the row of its group box; none: the window
    int left = 0, top = 0, width = 0, height = 0;  // in the parent's client area
    int window_left = 0, window_top = 0;           // in the window's client area
    bool tab_stop = false, visible = false;
    std::string text;
    std::vector<std::string> items;
};

// The rows in template order. A malformed table fails the current test and gives no rows.
std::vector<expected_control> main_window_layout();

// The child identifier that the program gives the control `name`: 100, 110, ... from the last
// row up. A name the table lacks fails the current test and gives 0.
int child_id_of(std::string_view name);
