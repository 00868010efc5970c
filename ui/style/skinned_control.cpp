#include "ui/style/skinned_control.h"

namespace {
skinned_control* records = nullptr;  // newest first
std::int32_t style_number = 0;
}  // namespace

skinned_control* find_skinned_control(HWND window) {
    for (skinned_control* control = records; control; control = control->next)
        if (control->window == window) return control;
    return nullptr;
}

skinned_control* first_skinned_control() { return records; }

void keep_skinned_control(skinned_control* control) {
    control->next = records;
    records = control;
}

skinned_control* forget_skinned_control(HWND window) {
    skinned_control** link = &records;
    while (*link && (*link)->window != window) link = &(*link)->next;
    skinned_control* control = *link;
    if (control) *link = control->next;
    return control;
}

std::int32_t skin_style_number() { return style_number; }

void set_skin_style_number(std::int32_t style) { style_number = style; }
