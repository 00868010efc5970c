#pragma once
// The description of a window and its controls, read at start-up from the template block that is
// embedded in the executable. Platform-independent: texts are GBK bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tpl {

// Stands for the system button-face colour; resolved when the colour is used.
constexpr std::uint32_t default_colour = 0xFF000000;

enum class control_kind { edit_box, pic_box, group_box, label, button, check_box, list_box, timer };

// A stored LOGFONTA record.
struct font_record {
    std::int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 400;
    std::uint8_t italic = 0, underline = 0, strike_out = 0, char_set = 134;
    std::uint8_t out_precision = 0, clip_precision = 0, quality = 0, pitch_and_family = 0;
    std::string face;  // at most 31 bytes
};

struct event_binding {
    std::int32_t event_number = 0;
    std::string handler;  // resolved to a function when the window is loaded
};

struct control_record {
    control_kind kind = control_kind::label;
    std::string name;
    std::uint32_t id = 0;
    std::uint32_t parent_id = 0;                   // the window's identifier, or that of a group box
    int left = 0, top = 0, width = 0, height = 0;  // relative to the parent's client area
    bool visible = true, disabled = false, tab_stop = false;
    int tab_order_key = 0;
    std::vector<event_binding> events;

    // Kind properties; each kind uses the ones that its realisation needs.
    std::string text;  // caption or text
    int border_kind = 0;
    std::uint32_t text_colour = 0, back_colour = default_colour;
    bool system_colours = false;  // Button: drawn by the system, no colours of its own
    std::optional<font_record> font;
    int h_align = 0, v_align = 0;  // 0 left/top, 1 centre, 2 right/bottom
    bool word_wrap = false;
    bool default_button = false;
    int checked = 0;
    bool push_like = false, flat = false, left_text = false;
    bool hide_selection = true;
    int max_length = 0;
    bool multi_line = false;
    int scroll_bars = 0;
    int input_mode = 0;  // 0 normal, 1 read-only, 2 password
    char password_char = '*';
    int case_conversion = 0;
    int selection_start = 0, selection_length = 0;
    std::vector<std::string> items;
    int current_selection = -1;
    bool sorted = false, multi_column = false, multi_select = false;
    int line_spacing = 0;
    std::string picture;  // name of the embedded picture resource, empty for none
    int display_mode = 0;
    std::int32_t period = 0;
};

struct window_record {
    std::uint32_t id = 0;
    std::string name, caption;
    int left = 0, top = 0, width = 0, height = 0;
    bool centred = true;  // start position: centred on the primary screen
    int border_kind = 2;
    bool control_box = true, minimise_box = true, maximise_box = true, movable = true;
    std::uint32_t back_colour = default_colour;
    std::string icon;  // empty: the application icon
    bool esc_closes = true, enter_moves_focus = false;
    bool in_taskbar = true, visible = true;
    std::vector<event_binding> events;
    std::vector<control_record> controls;  // in template order: first = topmost
};

// Parses the template block; nullopt when it is not a well-formed block.
std::optional<std::vector<window_record>> parse_window_templates(std::string_view block);

}  // namespace tpl
