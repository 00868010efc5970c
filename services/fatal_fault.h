#pragma once
// A fault that the program cannot recover from (a handler touching a window or control that is
// not loaded, an event from nowhere) ends the process through one handler. The shell installs
// its fatal error report here at start-up; until then, and whenever a handler returns, the
// process aborts.
using fatal_fault_handler = void (*)(const char* message, int code);
// Null: abort again. Gives back the handler installed before (services/platform_seam.h).
fatal_fault_handler install_fatal_fault_handler(fatal_fault_handler handler);

[[noreturn]] void report_fatal_fault(const char* message, int code);
