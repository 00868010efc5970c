// GroupBox: a Win32 group box. It is the Win32 parent of the controls placed in it, so it hands
// their notifications and colour requests back to them as the main window does.
#include "ui/controls/button_styles.h"
#include "ui/controls/control_base.h"
#include "ui/controls/kind_factories.h"
#include "ui/controls/parent_forwarding.h"

namespace {

class group_box final : public control_base {
public:
    using control_base::control_base;

    bool create(HWND parent, int child_id, DWORD extra_style) {
        const tpl::control_record& r = record();
        make_background_brush();
        if (!create_window(L"BUTTON", r.text.c_str(), BS_GROUPBOX | button_h_alignment(r.h_align), parent, child_id,
                           extra_style))
            return false;
        set_font();
        return true;
    }

private:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        LRESULT result = 0;
        if (forward_to_control(message, wparam, lparam, result)) return result;
        if (message == WM_ERASEBKGND) {
            // The whole box in the background colour; the frame and the caption are drawn
            // over it when the box paints, in the colours of its colour request.
            RECT client;
            GetClientRect(hwnd(), &client);
            FillRect(reinterpret_cast<HDC>(wparam), &client, background_brush());
            return 1;
        }
        return default_message(message, wparam, lparam);
    }
};

}  // namespace

std::unique_ptr<control> create_group_box(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                          int child_id, DWORD extra_style) {
    return make_control<group_box>(record, window_id, parent, child_id, extra_style);
}
