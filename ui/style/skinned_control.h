#pragma once
// The record that the visual style keeps for each window it has taken over.
#include <windows.h>

#include <cstdint>

#include "ui/style/skin_flags.h"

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

// The process-wide style number: 1 blue, 2 olive, 3 silver; any other value means the skin is off.
inline std::int32_t skin_style_number = 0;
