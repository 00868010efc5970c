#pragma once
// The record that the visual style keeps for each window it has taken over, the list of those
// records, and the style number in force.
#include <windows.h>

#include <cstdint>

#include "ui/style/offscreen.h"
#include "ui/style/picture_inputs.h"
#include "ui/style/skin_flags.h"

struct skinned_control {
    HWND window;
    std::int32_t kind;    // skin kind, see classify_control
    std::uint32_t state;  // skin_state bits
    COLORREF background_colour;
    COLORREF text_colour;
    HBRUSH background_brush;  // not owned
    WNDPROC previous_proc;
    // The skin's procedure was put in front in the wide form, for a Unicode window: its messages
    // come, and are handed on, in the window's own kind, and its texts pass no code page.
    bool unicode;
    skinned_control* next;
    // The control's font as its WM_SETFONT messages passed the skin; before font_known, ask it.
    HFONT font;
    bool font_known;
    bool inside_skin_paint;  // while the skin handles a WM_PAINT of the control that it began itself
    // While the skin paints the control at the end of such a WM_PAINT: that paint's context, which
    // the picture is drawn onto when it reaches the whole window (a window without a frame); null
    // otherwise, and the picture goes onto the window's own context (GetWindowDC).
    HDC paint_context;
    kept_surface surface;         // the painter's, kept while the control is skinned
    picture_inputs painted_with;  // what the picture on `surface` was painted from
};

// The record of `window`, or null.
skinned_control* find_skinned_control(HWND window);
// The newest record; follow `next` for the others.
skinned_control* first_skinned_control();
// Makes `control` the newest record (its `next` is set here).
void keep_skinned_control(skinned_control* control);
// Takes the record of `window` out of the list and returns it; null when there is none.
skinned_control* forget_skinned_control(HWND window);

// The process-wide style number: 1 blue, 2 olive, 3 silver; any other value means the skin is off.
std::int32_t skin_style_number();
void set_skin_style_number(std::int32_t style);
