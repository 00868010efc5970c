#include "ui/controls/control.h"

#include "ui/controls/kind_factories.h"

std::unique_ptr<control> create_control(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                        int child_id, DWORD extra_style) {
    auto factory = [&]() -> decltype(&create_edit_box) {
        switch (record.kind) {
            case tpl::control_kind::edit_box:
                return create_edit_box;
            case tpl::control_kind::pic_box:
                return create_pic_box;
            case tpl::control_kind::group_box:
                return create_group_box;
            case tpl::control_kind::label:
                return create_label;
            case tpl::control_kind::button:
                return create_button;
            case tpl::control_kind::check_box:
                return create_check_box;
            case tpl::control_kind::list_box:
                return create_list_box;
            case tpl::control_kind::timer:
                return create_timer;
        }
        return nullptr;
    }();
    return factory ? factory(record, window_id, parent, child_id, extra_style) : nullptr;
}
