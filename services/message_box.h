#pragma once
#include <cstdint>

// Shows `text` (null shows an empty message) in a task-modal message box without an owner window
// and waits until the user closes it. Returns the answer number: the Windows button identifier
// minus one for IDOK..IDNO, 0 for anything else.
int32_t message_box(const char* text, uint32_t style = 0, const char* caption = nullptr);
