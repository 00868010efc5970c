#pragma once
// Keyboard decisions of a loaded window: the tab order and what Tab, Shift+Tab, Esc and Enter do.
// Platform-independent; the window applies the decisions to its Win32 controls.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "ui/window_template.h"

namespace keyboard {

// Windows virtual-key codes of the keys that the window itself may act on.
constexpr int key_tab = 0x09;
constexpr int key_return = 0x0D;
constexpr int key_escape = 0x1B;

struct modifiers {
    bool ctrl = false, shift = false, alt = false;
};

enum class key_action { pass_on, focus_next, focus_previous, close_window };

// What the window does with a key-down. `claimed_by_focused` is true when the focused control
// wants the key for itself (control_claims_key); it then always goes on to that control.
key_action decide_key(int virtual_key, modifiers held, const tpl::window_record& window, bool claimed_by_focused);

// Only a multi-line edit box that is not read-only claims a key, Enter.
bool control_claims_key(const tpl::control_record& focused, int virtual_key);

// A control as the tab order sees it at this moment.
struct tab_candidate {
    bool tab_stop = false, visible = false, enabled = false;
    int tab_order_key = 0;
};

// Template indices of the visible, enabled tab-stop controls, by tab-order key; among equal keys
// the one later in the template order comes first. Its first entry receives the initial focus.
std::vector<std::size_t> tab_order(std::span<const tab_candidate> controls_in_template_order);

// The control after (or before) `current` in the order, wrapping around. A current control that
// is not in the order counts as the position just before the first entry. Empty order: nullopt.
std::optional<std::size_t> step_in_tab_order(std::span<const std::size_t> order, std::optional<std::size_t> current,
                                             bool backwards);

}  // namespace keyboard
