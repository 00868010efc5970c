#pragma once
// The operations through which handlers read and write controls. A control is addressed by
// (window identifier, control identifier); see main_window_ids.h. All of them run on the GUI
// thread only.
#include <cstdint>

enum class property : std::int32_t {
    text = 1,               // EditBox: text
    checked = 2,            // CheckBox: 0 or 1
    period = 3,             // Timer: milliseconds, 0 = stopped
    current_selection = 4,  // ListBox: index, -1 = none
    elapsed = 5,            // Timer, read only: milliseconds since the current interval started, 0 = stopped
    postponement = 6,       // Timer: milliseconds added to the current interval only, 0 = none
    lateness = 7,           // Timer, read only: how much later than its interval the last firing came
    slept = 8,              // Timer, read only: ms asleep in the interval the last firing ended, -1 = unknown
};

// The value of a property: `number` for the integer properties; for `text` a new heap block that
// the caller releases with text_release (null stands for the empty text).
struct property_value {
    std::int32_t number = 0;
    char* text = nullptr;
};

property_value read_property(std::uint32_t window_id, std::uint32_t control_id, property prop,
                             std::int32_t element = -1);
void write_property(std::uint32_t window_id, std::uint32_t control_id, property prop, std::int32_t element,
                    std::int32_t number);
// A null text is written as the empty text.
void write_property(std::uint32_t window_id, std::uint32_t control_id, property prop, std::int32_t element,
                    const char* text);

// Whether the window is loaded and its Win32 window alive. A handler that waited in a message box
// asks this before it goes on: the window may have been closed while the box was up.
bool window_is_loaded(std::uint32_t window_id);

// The text of item `index` of a list box, as a new block the caller releases; null when the index
// is outside the items or the item is empty.
char* list_item_text(std::uint32_t window_id, std::uint32_t control_id, std::int32_t index);
