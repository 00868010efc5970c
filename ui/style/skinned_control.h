#pragma once
// The record that the visual style keeps for each window it has taken over.
#include <windows.h>

#include <cstdint>

struct skinned_control {
    HWND window;
    std::int32_t kind;      // skin kind, see classify_control
    std::uint32_t state;    // skin_state bits
    COLORREF background_colour;
    COLORREF text_colour;
    HBRUSH background_brush;  // not owned
    WNDPROC previous_proc;
    skinned_control* next;
};

namespace skin_kind {
constexpr std::int32_t none = -1, push_button = 0, check_box = 1, radio_button = 2, edit = 3,
                       combo_box = 4, up_down = 5, scroll_bar = 6, month_calendar = 7,
                       tab_control = 8, progress_bar = 9, trackbar = 10, group_box = 11,
                       combo_list = 12;
}

namespace skin_state {
constexpr std::uint32_t disabled = 0x00000001;
constexpr std::uint32_t pressed = 0x00000002;
constexpr std::uint32_t hot = 0x00000004;
constexpr std::uint32_t focused = 0x00000010;
constexpr std::uint32_t horizontal = 0x00000020;        // up-down
constexpr std::uint32_t default_button = 0x00010000;    // buttons
constexpr std::uint32_t checked = 0x00020000;           // buttons
constexpr std::uint32_t indeterminate = 0x00040000;     // buttons
constexpr std::uint32_t up_down_left = 0x00010000;      // edit: an up-down at its left
constexpr std::uint32_t up_down_right = 0x00020000;     // edit: an up-down at its right
constexpr std::uint32_t read_only = 0x10000000;         // edit
}  // namespace skin_state

// The process-wide style number: 1 blue, 2 olive, 3 silver; any other value means the skin is off.
inline std::int32_t skin_style_number = 0;
