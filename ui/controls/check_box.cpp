// CheckBox: a Win32 automatic check box; `checked` is its tick. The system toggles the tick
// before it reports the click, so the clicked event sees the new state.
#include "ui/controls/button_styles.h"
#include "ui/controls/control_base.h"
#include "ui/controls/kind_factories.h"

namespace {

class check_box final : public control_base, public event_source<check_box, check_box_event> {
public:
    using control_base::control_base;

    bool create(HWND parent, int child_id, DWORD extra_style) {
        const tpl::control_record& r = record();
        DWORD style = BS_AUTOCHECKBOX | BS_MULTILINE | button_h_alignment(r.h_align) | button_v_alignment(r.v_align);
        if (r.push_like) style |= BS_PUSHLIKE;
        if (r.flat) style |= BS_FLAT;
        if (r.left_text) style |= BS_LEFTTEXT;
        make_background_brush();
        if (!create_window(L"BUTTON", r.text.c_str(), style, parent, child_id, extra_style)) return false;
        set_font();
        set_tick(r.checked);
        return true;
    }

    bool raises_events() const override { return true; }

    std::int32_t read_number(property prop) override {
        if (prop != property::checked) return 0;
        return SendMessageA(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    }

    void write_number(property prop, std::int32_t value) override {
        if (prop == property::checked) set_tick(value);
    }

    void on_notification(WORD code) override {
        if (code == BN_CLICKED) raise(check_box_event::clicked);
    }

private:
    void set_tick(std::int32_t value) {
        SendMessageA(hwnd(), BM_SETCHECK, value == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    }
};

}  // namespace

std::unique_ptr<control> create_check_box(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                          int child_id, DWORD extra_style) {
    return make_control<check_box>(record, window_id, parent, child_id, extra_style);
}
