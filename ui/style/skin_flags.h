#pragma once
// Skin kinds and state bits of a skinned control. Kept free of windows.h so that the message
// routing, which decides on them, builds and is tested on every platform.
#include <cstdint>

namespace skin_kind {
constexpr std::int32_t none = -1, push_button = 0, check_box = 1, radio_button = 2, edit = 3, combo_box = 4,
                       up_down = 5, scroll_bar = 6, month_calendar = 7, tab_control = 8, progress_bar = 9,
                       trackbar = 10, group_box = 11, combo_list = 12;
}

namespace skin_state {
constexpr std::uint32_t disabled = 0x00000001;
constexpr std::uint32_t pressed = 0x00000002;
constexpr std::uint32_t hot = 0x00000004;
constexpr std::uint32_t focused = 0x00000010;
constexpr std::uint32_t horizontal = 0x00000020;    // up-down
constexpr std::uint32_t combo_simple = 0x00001000;  // combo box styles
constexpr std::uint32_t combo_drop_down = 0x00002000;
constexpr std::uint32_t combo_drop_list = 0x00004000;
constexpr std::uint32_t default_button = 0x00010000;         // buttons
constexpr std::uint32_t checked = 0x00020000;                // buttons
constexpr std::uint32_t indeterminate = 0x00040000;          // buttons
constexpr std::uint32_t up_down_left = 0x00010000;           // edit: an up-down at its left
constexpr std::uint32_t up_down_right = 0x00020000;          // edit: an up-down at its right
constexpr std::uint32_t pointer_in_first_half = 0x00010000;  // up-down: pointer over its first half
constexpr std::uint32_t left_of_buddy = 0x00100000;          // up-down
constexpr std::uint32_t right_of_buddy = 0x00200000;         // up-down
constexpr std::uint32_t read_only = 0x10000000;              // edit
}  // namespace skin_state
