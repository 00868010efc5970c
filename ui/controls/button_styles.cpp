#include "ui/controls/button_styles.h"

namespace {

// The style of alignment code 0, 1 or 2; 0 (the class's default) for any other code.
DWORD alignment_style(int code, DWORD first, DWORD middle, DWORD last) {
    switch (code) {
        case 0:
            return first;
        case 1:
            return middle;
        case 2:
            return last;
        default:
            return 0;
    }
}

}  // namespace

DWORD button_h_alignment(int h_align) { return alignment_style(h_align, BS_LEFT, BS_CENTER, BS_RIGHT); }

DWORD button_v_alignment(int v_align) { return alignment_style(v_align, BS_TOP, BS_VCENTER, BS_BOTTOM); }
