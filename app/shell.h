#pragma once
// The application shell: process start, the message loop, the end of the program and the fatal
// error report.
#include <cstdint>

void initialise_shell();  // does not return on failure
void register_exit_routine(void (*routine)());
void load_startup_window(std::uint32_t window_id);  // does not return on failure
void run_message_loop();
[[noreturn]] void end_program(int exit_code);
// Shows "运行时出错!" with the code and message in a box captioned "错误" and ends the process with
// exit code -1; the registered exit routine is not called. initialise_shell makes it the handler
// of the fatal faults that the other parts report (services/fatal_fault.h).
[[noreturn]] void fatal_error_report(const char* message, int code);

// The process's preparation as a Windows GUI program: the inherited error mode gains
// SEM_FAILCRITICALERRORS and SEM_NOOPENFILEERRORBOX.
void prepare_process();
// All floating-point exceptions masked, rounding to nearest.
void reset_floating_point_environment();

// The program's start-up routine: initialises the shell, loads the main window and runs the
// message loop; returns 0 once the window has been closed.
int startup_routine();
// The process entry: the error mode without critical-error and open-file boxes, the start-up
// routine, then end_program with its result.
[[noreturn]] void run_program();
