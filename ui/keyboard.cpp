#include "ui/keyboard.h"

#include <algorithm>

namespace keyboard {

key_action decide_key(int virtual_key, modifiers held, const tpl::window_record& window, bool claimed_by_focused) {
    if (claimed_by_focused) return key_action::pass_on;
    const bool none = !held.ctrl && !held.shift && !held.alt;
    const bool shift_only = held.shift && !held.ctrl && !held.alt;
    switch (virtual_key) {
        case key_tab:
            if (none) return key_action::focus_next;
            if (shift_only) return key_action::focus_previous;
            break;
        case key_escape:
            if (none && window.esc_closes) return key_action::close_window;
            break;
        case key_return:
            if (none && window.enter_moves_focus) return key_action::focus_next;
            break;
        default:
            break;
    }
    return key_action::pass_on;
}

bool control_claims_key(const tpl::control_record& focused, int virtual_key) {
    return virtual_key == key_return && focused.kind == tpl::control_kind::edit_box && focused.multi_line &&
           focused.input_mode != 1;
}

std::vector<std::size_t> tab_order(std::span<const tab_candidate> controls_in_template_order) {
    std::vector<std::size_t> order;
    for (std::size_t i = controls_in_template_order.size(); i-- > 0;) {
        const tab_candidate& c = controls_in_template_order[i];
        if (c.tab_stop && c.visible && c.enabled) order.push_back(i);
    }
    // Collected latest first, so a stable sort by key keeps that order among equal keys.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return controls_in_template_order[a].tab_order_key < controls_in_template_order[b].tab_order_key;
    });
    return order;
}

std::optional<std::size_t> step_in_tab_order(std::span<const std::size_t> order, std::optional<std::size_t> current,
                                             bool backwards) {
    if (order.empty()) return std::nullopt;
    const auto found = current ? std::find(order.begin(), order.end(), *current) : order.end();
    if (found == order.end()) return backwards ? order.back() : order.front();
    const std::size_t position = static_cast<std::size_t>(found - order.begin());
    const std::size_t n = order.size();
    return order[backwards ? (position + n - 1) % n : (position + 1) % n];
}

}  // namespace keyboard
