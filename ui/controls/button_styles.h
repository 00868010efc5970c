#pragma once
// The styles of the kinds on the Win32 BUTTON class: the push button, the check box and the group
// box.
#include <windows.h>

// BS_LEFT/BS_CENTER/BS_RIGHT and BS_TOP/BS_VCENTER/BS_BOTTOM for the alignment codes.
DWORD button_h_alignment(int h_align);
DWORD button_v_alignment(int v_align);
