// Button: a Win32 push button that the system draws in its own colours.
#include "ui/controls/button_styles.h"
#include "ui/controls/control_base.h"
#include "ui/controls/kind_factories.h"

namespace {

class button final : public control_base, public event_source<button, button_event> {
public:
    using control_base::control_base;

    bool create(HWND parent, int child_id, DWORD extra_style) {
        const tpl::control_record& r = record();
        const DWORD style = BS_MULTILINE | (r.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                            button_h_alignment(r.h_align) | button_v_alignment(r.v_align);
        if (!create_window(L"BUTTON", r.text.c_str(), style, parent, child_id, extra_style)) return false;
        set_font();
        return true;
    }

    bool raises_events() const override { return true; }

    void on_notification(WORD code) override {
        if (code == BN_CLICKED) raise(button_event::clicked);
    }
};

}  // namespace

std::unique_ptr<control> create_button(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                       int child_id, DWORD extra_style) {
    return make_control<button>(record, window_id, parent, child_id, extra_style);
}
