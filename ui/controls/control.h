#pragma once
// The object behind one control's Win32 window; it lives as long as that window.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "ui/controls/properties.h"
#include "ui/window_template.h"

class control {
public:
    virtual ~control() = default;
    // Null once the Win32 window has been destroyed.
    virtual HWND hwnd() const = 0;
    virtual std::uint32_t window_id() const = 0;
    virtual const tpl::control_record& record() const = 0;
    std::uint32_t id() const { return record().id; }

    // The kinds that raise events (event_source, ui/controls/control_base.h); labels, picture boxes
    // and group boxes raise none.
    virtual bool raises_events() const = 0;

    // The kind's own properties. A property that the kind does not have reads as 0 or no text and
    // ignores writes. Texts read come back as new blocks (services/heap.h).
    virtual std::int32_t read_number(property prop) = 0;
    virtual char* read_text(property prop) = 0;
    virtual void write_number(property prop, std::int32_t value) = 0;
    // `text` is NUL-terminated, never null.
    virtual void write_text(property prop, const char* text) = 0;
    // The text of a list item as a new block; null when the index is outside the items, the item
    // is empty or the kind has no items.
    virtual char* item_text(std::int32_t index) const = 0;

    // A WM_COMMAND notification code that this control sent to its parent.
    virtual void on_notification(WORD code) = 0;
    // A WM_CTLCOLOR* request for this control: sets the colours into `dc` and returns the
    // background brush, or null when the kind leaves its colours to the system.
    virtual HBRUSH answer_colour_request(HDC dc) = 0;
};

// Creates the control's Win32 window, hidden, as a child of `parent` with the Win32 child
// identifier `child_id` and the extra styles (WS_DISABLED, WS_TABSTOP) derived from the record.
// Returns null when the window cannot be created.
std::unique_ptr<control> create_control(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                        int child_id, DWORD extra_style);
