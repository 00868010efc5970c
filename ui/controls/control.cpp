#include "ui/controls/control.h"

#include "ui/controls/control_base.h"

std::unique_ptr<control> create_control(const tpl::control_record& record, std::uint32_t window_id,
                                        HWND parent, int child_id, DWORD extra_style) {
    auto factory = [&]() -> decltype(&create_edit_box) {
        switch (record.kind) {
        case tpl::control_kind::edit_box: return create_edit_box;
        case tpl::control_kind::pic_box: return create_pic_box;
        case tpl::control_kind::group_box: return create_group_box;
        case tpl::control_kind::label: return create_label;
        case tpl::control_kind::button: return create_button;
        case tpl::control_kind::check_box: return create_check_box;
        case tpl::control_kind::list_box: return create_list_box;
        case tpl::control_kind::timer: return create_timer;
        }
        return nullptr;
    }();
    return factory ? factory(record, window_id, parent, child_id, extra_style) : nullptr;
}

bool forward_to_control(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    const bool colour_request = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    if (message != WM_COMMAND && !colour_request) return false;
    // Menus and accelerators name no window; other windows are no controls of ours.
    control* sender = control_from_window(reinterpret_cast<HWND>(lparam));
    if (!sender) return false;
    if (colour_request) {
        HBRUSH brush = sender->answer_colour_request(reinterpret_cast<HDC>(wparam));
        if (!brush) return false;
        result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    sender->on_notification(HIWORD(wparam));
    result = 0;
    return true;
}
