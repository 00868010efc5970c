#pragma once
// A repaint whose picture cannot differ from the one on the control's kept surface copies that
// picture onto the window instead of painting it anew.
#include "ui/style/picture_inputs.h"
#include "ui/style/skinned_control.h"

// What the control's picture would be painted from now.
picture_inputs read_picture_inputs(const skinned_control& control);

// Copies the kept picture onto the window when it was painted from the inputs the control has
// now; false, leaving the window alone, when the painter has to run.
bool show_kept_picture(const skinned_control& control, const picture_inputs& now);
