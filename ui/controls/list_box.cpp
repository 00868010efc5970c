// ListBox: the Win32 LISTBOX class with the stored items; `current_selection` is its selection.
// The items are GBK here and Unicode in the window.
#include "services/heap.h"
#include "ui/controls/control_base.h"
#include "ui/controls/kind_factories.h"

#include <algorithm>
#include <string>

#include "services/gbk_wide.h"

namespace {

DWORD list_style(const tpl::control_record& r) {
    DWORD style = LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
    style |= r.multi_column ? LBS_MULTICOLUMN | WS_HSCROLL : WS_VSCROLL;
    if (r.sorted) style |= LBS_SORT;
    if (r.multi_select) style |= LBS_EXTENDEDSEL;
    return style;
}

class list_box final : public control_base, public event_source<list_box, list_box_event> {
public:
    using control_base::control_base;

    bool create(HWND parent, int child_id, DWORD extra_style) {
        const tpl::control_record& r = record();
        make_background_brush();
        if (!create_window(L"LISTBOX", "", list_style(r), parent, child_id, extra_style)) return false;
        set_font();
        const LRESULT font_height = SendMessageA(hwnd(), LB_GETITEMHEIGHT, 0, 0);
        SendMessageA(hwnd(), LB_SETITEMHEIGHT, 0, MAKELPARAM(font_height + r.line_spacing, 0));
        for (const std::string& item : r.items)
            SendMessageW(hwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide_from_gbk(item).c_str()));
        select(r.current_selection);
        apply_border_kind();
        return true;
    }

    bool raises_events() const override { return true; }

    std::int32_t read_number(property prop) override {
        if (prop != property::current_selection) return 0;
        return static_cast<std::int32_t>(SendMessageA(hwnd(), LB_GETCURSEL, 0, 0));
    }

    void write_number(property prop, std::int32_t value) override {
        if (prop == property::current_selection) select(value);
    }

    char* item_text(std::int32_t index) const override {
        if (index < 0 || index >= count()) return nullptr;
        const LRESULT length = SendMessageW(hwnd(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length <= 0) return nullptr;
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT copied =
            SendMessageW(hwnd(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        return text_new(gbk_from_wide(text));
    }

    void on_notification(WORD code) override {
        if (code == LBN_SELCHANGE) raise(list_box_event::selection_changed);
        if (code == LBN_DBLCLK) raise(list_box_event::double_click);
    }

private:
    std::int32_t count() const { return static_cast<std::int32_t>(SendMessageA(hwnd(), LB_GETCOUNT, 0, 0)); }

    // Values before the first item select nothing; values past the end select the last item.
    void select(std::int32_t index) {
        index = std::clamp(index, -1, count() - 1);
        SendMessageA(hwnd(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
};

}  // namespace

std::unique_ptr<control> create_list_box(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                         int child_id, DWORD extra_style) {
    return make_control<list_box>(record, window_id, parent, child_id, extra_style);
}
