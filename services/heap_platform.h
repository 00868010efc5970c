#pragma once
// The operating system's heap behind heap_alloc and heap_free (services/heap.h): the process heap
// on Windows, the C library's heap in the native build.
#include <cstddef>

// A zero-filled block of `bytes` (0 included), or null when the heap cannot give one.
void* platform_heap_alloc(std::size_t bytes);
void platform_heap_free(void* block);  // not null
