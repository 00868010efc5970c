#pragma once
#include "ui/style/skinned_control.h"

// Each painter draws the whole control from its record and the current style number into an
// offscreen bitmap and copies it onto the window in one operation, through the record's
// paint_context when it has one.
void paint_push_button(skinned_control& control);
void paint_check_box(skinned_control& control);
void paint_edit_frame(skinned_control& control);
void paint_group_box(skinned_control& control);
