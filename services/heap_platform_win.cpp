#include "services/heap_platform.h"

#include <windows.h>

void* platform_heap_alloc(std::size_t bytes) { return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes); }

void platform_heap_free(void* block) { HeapFree(GetProcessHeap(), 0, block); }
