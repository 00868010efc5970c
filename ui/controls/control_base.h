#pragma once
// What every control kind shares: its Win32 window (subclassed so that the object sees its
// messages), its stored record, its font and background brush, the border kinds and, for the kinds
// that raise events, the event path to raise_event.
#include <windows.h>

#include <cstdint>

#include "services/win32_handles.h"
#include "ui/controls/control.h"
#include "ui/controls/control_font.h"
#include "ui/controls/events.h"

// The stored colour, with the default colour resolved to the current button-face colour.
COLORREF resolve_colour(std::uint32_t colour);

class control_base : public control {
public:
    ~control_base() override;

    HWND hwnd() const override { return window_; }
    std::uint32_t window_id() const override { return window_id_; }
    const tpl::control_record& record() const override { return record_; }
    bool raises_events() const override { return false; }
    std::int32_t read_number(property) override { return 0; }
    char* read_text(property) override { return nullptr; }
    void write_number(property, std::int32_t) override {}
    void write_text(property, const char*) override {}
    char* item_text(std::int32_t) const override { return nullptr; }
    void on_notification(WORD) override {}
    HBRUSH answer_colour_request(HDC dc) override;

    control_base(const tpl::control_record& record, std::uint32_t window_id);

protected:
    // Makes the hidden child window at the record's place, with the GBK `text` as its Unicode
    // text, and attaches this object to it.
    bool create_window(const wchar_t* class_name, const char* text, DWORD own_style, HWND parent, int child_id,
                       DWORD extra_style);
    // The solid brush of the background colour, kept until the object goes.
    void make_background_brush();
    // The extended style and WS_BORDER of the record's border kind (0 none ... 5 single line).
    void apply_border_kind();
    // Gives the font to a Win32 control class that draws itself.
    void set_font();

    virtual LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT default_message(UINT message, WPARAM wparam, LPARAM lparam);

    HFONT font() const { return font_.handle(); }
    HBRUSH background_brush() const { return brush_.get(); }

private:
    template <typename, event_of_a_kind>
    friend class event_source;
    // Event `event_number` of this control, through raise_event: only as an event_source raises it.
    void raise_event_number(std::int32_t event_number);

    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    tpl::control_record record_;
    std::uint32_t window_id_;
    HWND window_ = nullptr;
    WNDPROC previous_proc_ = nullptr;
    stored_font font_;
    owned_brush brush_;
};

// The event path of a kind that raises events (it answers true from raises_events()), of its own
// type `Event` (ui/controls/events.h): raise() takes no other kind's, so a wrong event does not
// compile. `Kind` is the kind's class, derived from control_base.
template <typename Kind, event_of_a_kind Event>
class event_source {
protected:
    void raise(Event event) { static_cast<Kind*>(this)->raise_event_number(static_cast<std::int32_t>(event)); }
};

// The control object of a Win32 window, or null.
control* control_from_window(HWND window);
