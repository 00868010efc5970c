#pragma once
// The event path through which controls (and the shell) reach the handlers of a loaded window. A
// control is addressed by (window identifier, control identifier); see main_window_ids.h. All of
// it runs on the GUI thread only.
#include <cstdint>
#include <type_traits>

// Each kind that raises events has a type of them of its own, numbered as the template's `event:`
// lines number them. Numbers count per kind: the same number is another event of another kind,
// and a kind raises only events of its own type (event_source, ui/controls/control_base.h).
enum class window_event : std::int32_t { creation_complete = 0 };  // the window itself (control identifier 0)
enum class button_event : std::int32_t { clicked = 0 };
enum class check_box_event : std::int32_t { clicked = 0 };
enum class edit_box_event : std::int32_t { content_changed = 0 };
enum class list_box_event : std::int32_t { selection_changed = 0, double_click = 1 };
enum class timer_event : std::int32_t { periodic = 0 };

template <typename Event>
concept event_of_a_kind = std::is_same_v<Event, window_event> || std::is_same_v<Event, button_event> ||
    std::is_same_v<Event, check_box_event> || std::is_same_v<Event, edit_box_event> ||
    std::is_same_v<Event, list_box_event> || std::is_same_v<Event, timer_event>;

// Runs the handler bound to event `event_number` of the control (identifier 0: the window itself).
// Returns whether a handler ran. Called by the control objects and the shell, never by handlers.
bool raise_event(std::uint32_t window_id, std::uint32_t control_id, std::int32_t event_number);
template <event_of_a_kind Event>
bool raise_event(std::uint32_t window_id, std::uint32_t control_id, Event event) {
    return raise_event(window_id, control_id, static_cast<std::int32_t>(event));
}

// While the hold count is above 0, raise_event drops every event.
void hold_events();
void release_events();
int event_hold_count();
