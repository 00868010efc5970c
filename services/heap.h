#pragma once
// Texts and blocks handed between the program's parts come from the process heap: whoever
// receives one releases it with text_release / heap_free. The program's C++ allocations (its
// containers, strings and new-expressions) come from here too (services/heap_operators.cpp).
#include <cstddef>
#include <string_view>

// Called when an allocation fails, with the number of bytes asked for; it does not return.
// The shell installs the fatal error report here at start-up; until then, and after null is
// installed, the process aborts. Gives back the handler installed before (services/platform_seam.h).
using allocation_failure_handler = void (*)(std::size_t bytes);
allocation_failure_handler install_allocation_failure_handler(allocation_failure_handler handler);

void* heap_alloc(std::size_t bytes);      // zero-filled; never returns null
void* heap_try_alloc(std::size_t bytes);  // zero-filled, or null when the heap has no such block
void heap_free(void* block);              // null is ignored

// A new NUL-terminated copy of `text`, or null for the empty text.
char* text_new(std::string_view text);
void text_release(char* text);
// A consumer's view of a text that may be null (null reads as empty).
inline std::string_view text_view(const char* text) { return text ? std::string_view(text) : std::string_view(); }
