#pragma once
// What every control kind shares: its Win32 window (subclassed so that the object sees its
// messages), its stored record, its font and background brush, the border kinds and the event
// path to raise_event.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "services/win32_handles.h"
#include "ui/controls/control.h"
#include "ui/controls/control_font.h"
#include "ui/controls/events.h"

// The stored colour, with the default colour resolved to the current button-face colour.
COLORREF resolve_colour(std::uint32_t colour);

// The extended style and WS_BORDER that a border kind (0 none ... 5 single line) gives.
struct border_styles {
    DWORD ex_style;
    bool border;
};
border_styles border_styles_for(int border_kind);

// Registers (once) a private window class with the arrow cursor and the stock hollow brush.
const wchar_t* private_window_class(const wchar_t* name, UINT class_style);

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
    void apply_border_kind();
    // Gives the font to a Win32 control class that draws itself.
    void set_font();
    void raise(std::int32_t event_number);

    virtual LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT default_message(UINT message, WPARAM wparam, LPARAM lparam);

    HFONT font() const { return font_.handle(); }
    HBRUSH background_brush() const { return brush_.get(); }

private:
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    tpl::control_record record_;
    std::uint32_t window_id_;
    HWND window_ = nullptr;
    WNDPROC previous_proc_ = nullptr;
    stored_font font_;
    owned_brush brush_;
};

// One factory per kind; each returns null when its window cannot be made.
std::unique_ptr<control> create_edit_box(const tpl::control_record&, std::uint32_t, HWND, int, DWORD);
std::unique_ptr<control> create_pic_box(const tpl::control_record&, std::uint32_t, HWND, int, DWORD);
std::unique_ptr<control> create_group_box(const tpl::control_record&, std::uint32_t, HWND, int, DWORD);
std::unique_ptr<control> create_label(const tpl::control_record&, std::uint32_t, HWND, int, DWORD);
std::unique_ptr<control> create_button(const tpl::control_record&, std::uint32_t, HWND, int, DWORD);
std::unique_ptr<control> create_check_box(const tpl::control_record&, std::uint32_t, HWND, int, DWORD);
std::unique_ptr<control> create_list_box(const tpl::control_record&, std::uint32_t, HWND, int, DWORD);
std::unique_ptr<control> create_timer(const tpl::control_record&, std::uint32_t, HWND, int, DWORD);

// Makes a kind's object and its window; null when the window cannot be made.
template <typename Kind>
std::unique_ptr<control> make_control(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                      int child_id, DWORD extra_style) {
    auto object = std::make_unique<Kind>(record, window_id);
    if (!object->create(parent, child_id, extra_style)) return nullptr;
    return object;
}

// BS_LEFT/BS_CENTER/BS_RIGHT and BS_TOP/BS_VCENTER/BS_BOTTOM for the alignment codes.
DWORD button_h_alignment(int h_align);
DWORD button_v_alignment(int v_align);
