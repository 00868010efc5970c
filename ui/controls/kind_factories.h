#pragma once
// One factory per control kind, each defined in its kind's file, for create_control; each returns
// null when its window cannot be made.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "ui/controls/control.h"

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
