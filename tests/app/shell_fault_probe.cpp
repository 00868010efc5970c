// A test program built on the shell: it prepares the process as the real program does, registers
// an exit routine that says so on its output, then asks the heap, operator new or a container for
// an impossible block, reads a property of a window that is not loaded, or ends normally.
//   shell_fault_probe allocate BYTES   (the allocation fault: report, exit code -1)
//   shell_fault_probe allocate-after-quit BYTES   (the same with a quit message pending)
//   shell_fault_probe new BYTES         (operator new[] fails: the same report)
//   shell_fault_probe grow BYTES        (a vector grows to BYTES: the same report, or abort() with
//                                        exit code 3 for a size beyond what a vector can hold)
//   shell_fault_probe new-nothrow BYTES (the nothrow form fails: null, exit code 5, no report)
//   shell_fault_probe read-property WINDOW_ID   (a fault of the controls: report, exit code -1)
//   shell_fault_probe end CODE          (end_program: the exit routine runs once)
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "app/shell.h"
#include "services/heap.h"
#include "ui/controls/properties.h"

namespace {

void announce_exit_routine() {
    static const char line[] = "exit routine ran\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, sizeof line - 1, &written, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    initialise_shell();
    register_exit_routine(announce_exit_routine);
    const unsigned long value = std::strtoul(argv[2], nullptr, 10);
    const bool quit_pending = std::strcmp(argv[1], "allocate-after-quit") == 0;
    if (quit_pending) PostQuitMessage(0);
    if (quit_pending || std::strcmp(argv[1], "allocate") == 0) {
        heap_alloc(value);
        return 3;  // the allocation fault did not end the process
    }
    // Stored, so that the compiler cannot leave the allocations out.
    static char* volatile block;
    if (std::strcmp(argv[1], "new") == 0) {
        block = new char[value];
        return 4;  // the allocation did not fail, or its failure did not end the process (3 is abort's)
    }
    if (std::strcmp(argv[1], "grow") == 0) {
        std::vector<char> bytes;
        bytes.resize(value);
        block = bytes.data();
        return 4;
    }
    if (std::strcmp(argv[1], "new-nothrow") == 0) {
        block = new (std::nothrow) char[value];
        return block ? 4 : 5;
    }
    if (std::strcmp(argv[1], "read-property") == 0) {
        read_property(static_cast<std::uint32_t>(value), 1, property::text);
        return 3;  // the fault did not end the process
    }
    if (std::strcmp(argv[1], "end") == 0) end_program(static_cast<int>(value));
    return 2;
}
