#include "ui/style/message_routing.h"

#include "ui/style/skin_flags.h"

namespace {

using namespace skin_action;
namespace msg = skin_message;

routing_decision keep(std::uint32_t state, std::uint32_t action) { return {action, state, false}; }

std::uint32_t with(std::uint32_t state, std::uint32_t bits, bool on) { return on ? (state | bits) : (state & ~bits); }

// A WM_PAINT that brings no context of its caller's the skin begins itself, and paints at its end;
// `otherwise` is the action for one that brings a context.
std::uint32_t paint_begun_by_skin(const routing_input& in, std::uint32_t otherwise) {
    return in.wparam == 0 ? begin_paint | paint : otherwise;
}

// Push buttons, check boxes and radio buttons.
routing_decision route_button(const routing_input& in) {
    switch (in.message) {
        case msg::set_text:
            return keep(in.state, default_first | paint);
        case msg::paint:
            return keep(in.state, paint_begun_by_skin(in, default_first | paint));
        case msg::erase_background:
            return keep(in.state, own_first);
        case msg::button_set_check: {
            std::uint32_t state = in.state & ~(skin_state::checked | skin_state::indeterminate);
            if (in.wparam == 1) state |= skin_state::checked;
            if (in.wparam == 2) state |= skin_state::indeterminate;
            return keep(state, own_first | paint);
        }
        case msg::button_set_state:
            return keep(with(in.state, skin_state::pressed, in.wparam != 0), own_first | paint);
        case msg::button_set_style:
            return keep(with(in.state, skin_state::default_button, (in.wparam & 1) != 0), own_first | paint);
        default:
            return keep(in.state, track | own_first);
    }
}

routing_decision route_edit(const routing_input& in) {
    const bool hot = (in.state & skin_state::hot) != 0;
    switch (in.message) {
        case msg::nc_paint:
            // The frame painted once that WM_PAINT is done covers what a paint now would show.
            if (in.inside_skin_paint) return keep(in.state, own_first);
            return keep(in.state, own_first | paint);
        case msg::paint:
            // The edit draws its text into the context it is handed.
            return keep(in.state, own_first | paint_begun_by_skin(in, paint));
        case msg::horizontal_scroll:
        case msg::vertical_scroll:
            return keep(in.state, own_first | paint);
        case msg::nc_mouse_move:
            if (!hot) return keep(in.state | skin_state::hot, default_first | paint);
            break;
        case msg::mouse_leave:
            if (hot) return keep(in.state & ~skin_state::hot, default_first | paint);
            break;
    }
    return keep(in.state, track | own_first);
}

routing_decision route_group_box(const routing_input& in) {
    if (in.message == msg::paint) return keep(in.state, paint_begun_by_skin(in, default_first | paint));
    // Inside the skin's own WM_PAINT the paint at its end covers what a paint now would show.
    if (in.message == msg::nc_paint)
        return keep(in.state, in.inside_skin_paint ? default_first : default_first | paint);
    return keep(in.state, track | own_first);
}

routing_decision route_combo_box(const routing_input& in) {
    switch (in.message) {
        case msg::left_button_down:
            return keep(in.state | skin_state::pressed, own_first | paint);
        case msg::left_button_up:
            return keep(in.state & ~skin_state::pressed, own_first | paint);
        case msg::paint:
        case msg::nc_paint:
            return keep(in.state, own_first | paint);
        default:
            return keep(in.state, track | own_first);
    }
}

routing_decision route_up_down(const routing_input& in) {
    switch (in.message) {
        case msg::paint:
        case msg::nc_paint:
            return keep(in.state, default_first | paint);
        case msg::erase_background:
            return keep(in.state, return_code | 1);  // the painter covers the whole control
        case msg::left_button_up:
            return keep(in.state & ~skin_state::pressed, own_first | paint);
        case msg::mouse_move: {
            // A pointer exactly on the middle belongs to the first half.
            const bool first_half = (in.state & skin_state::horizontal) ? in.pointer_x <= in.client_width / 2
                                                                        : in.pointer_y <= in.client_height / 2;
            const bool was_first_half = (in.state & skin_state::pointer_in_first_half) != 0;
            if (first_half == was_first_half) return keep(in.state, track);
            return keep(with(in.state, skin_state::pointer_in_first_half, first_half), track | own_first | paint);
        }
        default:
            return keep(in.state, track | own_first);
    }
}

}  // namespace

routing_decision route_message(const routing_input& input) {
    switch (input.kind) {
        case skin_kind::push_button:
        case skin_kind::check_box:
        case skin_kind::radio_button:
            return route_button(input);
        case skin_kind::edit:
            return route_edit(input);
        case skin_kind::group_box:
            return route_group_box(input);
        case skin_kind::combo_box:
            return route_combo_box(input);
        case skin_kind::up_down:
            return route_up_down(input);
        default:
            return keep(input.state, track | own_first);
    }
}

routing_decision track_common_state(std::uint32_t state, std::uint32_t message, std::uintptr_t wparam) {
    const bool hot = (state & skin_state::hot) != 0;
    switch (message) {
        case msg::set_focus:
            return keep(state | skin_state::focused, own_first | paint);
        case msg::kill_focus:
            return keep(state & ~skin_state::focused, own_first | paint);
        case msg::enable:
            return keep(with(state, skin_state::disabled, wparam == 0), own_first | paint);
        case msg::mouse_move:
            // Entering with the left button held (a drag from elsewhere) does not make it hot.
            if (!hot && (wparam & msg::left_button_held) == 0)
                return {own_first | paint, state | skin_state::hot, true};
            return keep(state, own_after);
        case msg::mouse_leave:
            if (hot) return keep(state & ~skin_state::hot, own_first | paint);
            return keep(state, own_after);
        default:
            return keep(state, own_first);
    }
}

routing_decision decide_skin_message(const routing_input& input) {
    routing_decision decision = route_message(input);
    if (decision.action & track) {
        const routing_decision common = track_common_state(decision.state, input.message, input.wparam);
        decision.action |= common.action;
        decision.state = common.state;
        decision.request_mouse_leave = common.request_mouse_leave;
    }
    return decision;
}

bool routes_by_client_size(std::int32_t kind, std::uint32_t message) {
    return kind == skin_kind::up_down && message == msg::mouse_move;
}

bool takes_parent_colours(std::int32_t kind) { return kind != skin_kind::edit; }

bool hides_caret_around_paint(const routing_input& input, const routing_decision& decision) {
    return input.kind == skin_kind::edit && (decision.action & paint) && !(decision.action & begin_paint) &&
           (decision.state & skin_state::focused);
}
