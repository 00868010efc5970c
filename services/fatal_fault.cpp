#include "services/fatal_fault.h"

#include <cstdlib>
#include <utility>

namespace {
fatal_fault_handler fault_handler = nullptr;
}  // namespace

fatal_fault_handler install_fatal_fault_handler(fatal_fault_handler handler) {
    return std::exchange(fault_handler, handler);
}

void report_fatal_fault(const char* message, int code) {
    if (fault_handler) fault_handler(message, code);
    std::abort();
}
