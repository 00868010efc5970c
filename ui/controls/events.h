#pragma once
// The event path through which controls (and the shell) reach the handlers of a loaded window. A
// control is addressed by (window identifier, control identifier); see main_window_ids.h. All of
// it runs on the GUI thread only.
#include <cstdint>

namespace event_number {
constexpr std::int32_t clicked = 0;            // Button, CheckBox
constexpr std::int32_t periodic = 0;           // Timer
constexpr std::int32_t content_changed = 0;    // EditBox
constexpr std::int32_t selection_changed = 0;  // ListBox
constexpr std::int32_t double_click = 1;       // ListBox
constexpr std::int32_t creation_complete = 0;  // the window itself (control identifier 0)
}  // namespace event_number

// Runs the handler bound to the event, if any; control identifier 0 is the window itself.
// Returns whether a handler ran. Called by the control objects and the shell, never by handlers.
bool raise_event(std::uint32_t window_id, std::uint32_t control_id, std::int32_t event_number);

// While the hold count is above 0, raise_event drops every event.
void hold_events();
void release_events();
int event_hold_count();
