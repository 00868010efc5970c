#include "services/heap_platform.h"

#include <cstdlib>

void* platform_heap_alloc(std::size_t bytes) { return std::calloc(1, bytes ? bytes : 1); }

void platform_heap_free(void* block) { std::free(block); }
