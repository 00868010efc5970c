#pragma once
// What builds a loaded window from its record, once, before it runs (ui/loaded_window.cpp): its
// bindings, its frame and icons, and its controls placed, stacked and shown.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "services/win32_handles.h"
#include "ui/controls/control.h"
#include "ui/window_object.h"
#include "ui/window_template.h"

// A handler bound to (control, event); control identifier 0 is the window itself.
struct window_binding {
    std::uint32_t control_id;
    std::int32_t event_number;
    handler_fn handler;
};
// Every binding of the record; none when one of its handler names names none of the program's
// functions: a binding that silently did nothing would hide a broken template.
std::optional<std::vector<window_binding>> resolve_bindings(const tpl::window_record& record, handler_resolver resolve);

// The record's window, hidden, a Unicode one of the loaded windows' class with `procedure`, which
// receives `creation_data` with WM_NCCREATE. Null when the record asks for a frame other than the
// one this program's windows have (fixed, with a caption), or the window cannot be made.
HWND create_frame(const tpl::window_record& record, WNDPROC procedure, void* creation_data);
// Gives the window the outer size of the record, where the system made it another.
void keep_record_size(HWND window, const tpl::window_record& record);

struct window_icons {
    owned_icon big, small;
};
// The record's icon (the program's own without one) in both sizes, given to the window.
window_icons set_icons(HWND window, const tpl::window_record& record);

// The record's controls, in template order: created hidden in the reverse of that order, with
// child identifiers 100, 110, ..., placed into their containers, stacked and shown as the record
// says. False when one of them cannot be made or placed.
bool build_controls(HWND window, const tpl::window_record& record, std::vector<std::unique_ptr<control>>& controls);
