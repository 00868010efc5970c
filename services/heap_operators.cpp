// The C++ allocation functions on the program's heap, in every form that the library and the
// program's own new-expressions call: a block that the heap cannot give ends in the fatal report
// with the number of bytes asked for, as every other allocation of the program does, instead of an
// exception that nothing catches. The nothrow forms give null, as their callers expect (the
// library's temporary buffers ask again for less). Linked into the executables only: the tests keep
// the library's own functions. The blocks are aligned as the library's own malloc-based ones are.
#include <new>

#include "services/heap.h"

void* operator new(std::size_t bytes) { return heap_alloc(bytes); }
void* operator new[](std::size_t bytes) { return heap_alloc(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return heap_try_alloc(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return heap_try_alloc(bytes); }

void operator delete(void* block) noexcept { heap_free(block); }
void operator delete[](void* block) noexcept { heap_free(block); }
void operator delete(void* block, std::size_t) noexcept { heap_free(block); }
void operator delete[](void* block, std::size_t) noexcept { heap_free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { heap_free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { heap_free(block); }
