#pragma once
// What the skin does with one message sent to a skinned control: which procedures run, whether
// the control is repainted, and how its state flags change. Pure decisions, no Win32 calls.
#include <cstdint>

// The action word: bits that the skin's window procedure carries out in this order.
namespace skin_action {
constexpr std::uint32_t track = 0x010000;          // also apply track_common_state
constexpr std::uint32_t own_first = 0x020000;      // the control's previous procedure
constexpr std::uint32_t default_first = 0x040000;  // DefWindowProc
constexpr std::uint32_t paint = 0x080000;          // the painter of the control's kind
constexpr std::uint32_t own_after = 0x100000;      // previous procedure, unless it already ran
constexpr std::uint32_t default_after = 0x200000;  // DefWindowProc after painting
// Before the procedures: BeginPaint by the skin, whose context the control's procedure gets as the
// WM_PAINT's wParam and the painter draws through where it reaches the whole window; EndPaint
// after painting. The paint's own caret hiding then covers the frame as well.
constexpr std::uint32_t begin_paint = 0x400000;
constexpr std::uint32_t return_code = 0x800000;  // result = low 16 bits of the action word
constexpr std::uint32_t code_mask = 0x00FFFF;
}  // namespace skin_action

// The message numbers the routing looks at (their Win32 values).
namespace skin_message {
constexpr std::uint32_t set_focus = 0x0007, kill_focus = 0x0008, enable = 0x000A, set_text = 0x000C, paint = 0x000F,
                        erase_background = 0x0014, nc_paint = 0x0085, nc_mouse_move = 0x00A0, button_set_check = 0x00F1,
                        button_set_state = 0x00F3, button_set_style = 0x00F4, horizontal_scroll = 0x0114,
                        vertical_scroll = 0x0115, mouse_move = 0x0200, left_button_down = 0x0201,
                        left_button_up = 0x0202, mouse_leave = 0x02A3;
constexpr std::uintptr_t left_button_held = 0x0001;  // MK_LBUTTON in a mouse message's wParam
}  // namespace skin_message

struct routing_input {
    std::uint32_t state;  // the control's skin_state bits
    std::int32_t kind;    // its skin kind
    std::uint32_t message;
    std::uintptr_t wparam;
    std::int32_t pointer_x, pointer_y;         // client coordinates from a mouse message's lParam
    std::int32_t client_width, client_height;  // needed only where routes_by_client_size says
    // The skin is in the middle of a WM_PAINT of the control that it began itself (begin_paint),
    // whose BeginPaint sends the WM_NCPAINT that this message may be, and paints when it ends.
    bool inside_skin_paint;
};

struct routing_decision {
    std::uint32_t action;      // skin_action bits
    std::uint32_t state;       // the control's state flags after the message
    bool request_mouse_leave;  // ask for a WM_MOUSELEAVE when the pointer leaves the control
};

// The per-kind decision; its track bit asks for track_common_state on top.
routing_decision route_message(const routing_input& input);
// Focus, enabling and mouse entry and exit, common to every kind.
routing_decision track_common_state(std::uint32_t state, std::uint32_t message, std::uintptr_t wparam);
// route_message, then track_common_state when the route asks for it, with both sets of bits.
routing_decision decide_skin_message(const routing_input& input);

// Whether routing the message reads the control's client size: only an up-down's mouse moves do.
bool routes_by_client_size(std::int32_t kind, std::uint32_t message);
// Whether the skin asks the parent for the control's colours when the background is erased: not
// for an edit, whose frame is painted from its state, the style's palette and the system colours.
bool takes_parent_colours(std::int32_t kind);

// Whether the skin hides an edit's caret around a paint of its frame. The caret is drawn by
// inverting what lies under it, and it reaches into the frame's inner line, the first row of the
// client area: a frame painted while the caret shows would be inverted there by the caret's next
// blink. For an edit that has the focus (and so the caret) and that the decision paints, outside a
// paint that the skin begins itself, whose BeginPaint hides the caret until its EndPaint.
bool hides_caret_around_paint(const routing_input& input, const routing_decision& decision);
