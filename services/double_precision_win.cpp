// The Windows build is 32-bit x86 (cmake/mingw-i686.cmake), so the x87 precision control is there.
#include "services/double_precision.h"

#include <float.h>

double_precision_scope::double_precision_scope() : saved_control_word_(_controlfp(0, 0)) {
    _controlfp(_PC_53, _MCW_PC);
}

double_precision_scope::~double_precision_scope() { _controlfp(saved_control_word_, _MCW_PC); }
