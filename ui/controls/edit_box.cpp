// EditBox: the Win32 EDIT class. Its text is the `text` property, GBK here and Unicode in the
// window; it raises the content-changed event for the user's changes and once for every write of
// `text`.
#include "services/heap.h"
#include "ui/controls/control_base.h"
#include "ui/controls/kind_factories.h"

#include <string>

#include "services/gbk_wide.h"
#include "services/win32_handles.h"

namespace {

DWORD edit_style(const tpl::control_record& r) {
    DWORD style = r.hide_selection ? 0 : ES_NOHIDESEL;
    if (r.multi_line) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (r.scroll_bars == 1 || r.scroll_bars == 3) style |= ES_AUTOHSCROLL | WS_HSCROLL;
        if (r.scroll_bars == 2 || r.scroll_bars == 3) style |= WS_VSCROLL;
    } else {
        style |= ES_AUTOHSCROLL;
    }
    if (r.h_align == 1) style |= ES_CENTER;
    if (r.h_align == 2) style |= ES_RIGHT;
    if (r.input_mode == 1) style |= ES_READONLY;
    if (r.input_mode == 2) style |= ES_PASSWORD;
    if (r.case_conversion == 1) style |= ES_LOWERCASE;
    if (r.case_conversion == 2) style |= ES_UPPERCASE;
    return style;
}

class edit_box final : public control_base, public event_source<edit_box, edit_box_event> {
public:
    using control_base::control_base;

    bool create(HWND parent, int child_id, DWORD extra_style) {
        const tpl::control_record& r = record();
        make_background_brush();
        if (!create_window(L"EDIT", r.text.c_str(), edit_style(r), parent, child_id, extra_style)) return false;
        set_font();
        if (!r.multi_line) grow_to_font();
        SendMessageA(hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(r.max_length), 0);
        if (r.input_mode == 2) {
            const std::wstring mark = wide_from_gbk({&r.password_char, 1});
            SendMessageW(hwnd(), EM_SETPASSWORDCHAR, mark.empty() ? 0 : mark.front(), 0);
        }
        SendMessageA(hwnd(), EM_SETSEL, static_cast<WPARAM>(r.selection_start),
                     static_cast<LPARAM>(r.selection_start + r.selection_length));
        SendMessageA(hwnd(), EM_SCROLLCARET, 0, 0);
        apply_border_kind();
        return true;
    }

    bool raises_events() const override { return true; }

    char* read_text(property prop) override {
        if (prop != property::text) return nullptr;
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd())) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd(), text.data(), static_cast<int>(text.size()))));
        return text_new(gbk_from_wide(text));
    }

    void write_text(property prop, const char* text) override {
        if (prop != property::text) return;
        being_set_ = true;
        SetWindowTextW(hwnd(), wide_from_gbk(text).c_str());
        being_set_ = false;
        raise(edit_box_event::content_changed);
    }

    void on_notification(WORD code) override {
        if (code == EN_CHANGE && !being_set_) raise(edit_box_event::content_changed);
    }

private:
    // A single-line box is at least as high as the text "吴" in its font plus its edges.
    void grow_to_font() {
        SIZE text{};
        {
            const window_dc dc = window_dc::client_area(hwnd());
            const selected_object chosen_font(dc.get(), font());
            GetTextExtentPoint32W(dc.get(), L"吴", 1, &text);
        }
        const int needed = text.cy + 2 * GetSystemMetrics(SM_CYEDGE);
        const tpl::control_record& r = record();
        if (r.height < needed)
            SetWindowPos(hwnd(), nullptr, 0, 0, r.width, needed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message == WM_ERASEBKGND && !record().multi_line) {
            RECT client;
            GetClientRect(hwnd(), &client);
            FillRect(reinterpret_cast<HDC>(wparam), &client, background_brush());
            return 1;
        }
        return default_message(message, wparam, lparam);
    }

    bool being_set_ = false;  // set while `text` is written: the box's own EN_CHANGE is not an event
};

}  // namespace

std::unique_ptr<control> create_edit_box(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                         int child_id, DWORD extra_style) {
    return make_control<edit_box>(record, window_id, parent, child_id, extra_style);
}
