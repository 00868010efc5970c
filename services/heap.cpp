#include "services/heap.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "services/heap_platform.h"

namespace {
void abort_on_failure(std::size_t) { std::abort(); }
allocation_failure_handler failure_handler = abort_on_failure;
}  // namespace

allocation_failure_handler install_allocation_failure_handler(allocation_failure_handler handler) {
    return std::exchange(failure_handler, handler ? handler : abort_on_failure);
}

void* heap_alloc(std::size_t bytes) {
    void* block = platform_heap_alloc(bytes);
    if (!block) failure_handler(bytes);
    return block;
}

void* heap_try_alloc(std::size_t bytes) { return platform_heap_alloc(bytes); }

void heap_free(void* block) {
    if (block) platform_heap_free(block);
}

char* text_new(std::string_view text) {
    if (text.empty()) return nullptr;
    char* copy = static_cast<char*>(heap_alloc(text.size() + 1));
    std::memcpy(copy, text.data(), text.size());
    return copy;
}

void text_release(char* text) { heap_free(text); }
