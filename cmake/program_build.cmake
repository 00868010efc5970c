# How the shipped program is built, apart from the tests: the program's own code, and the
# executables that ship or stand beside it in the benchmark. Test executables keep GoogleTest's
# defaults.

# Compile options of the program's own code: the libraries that the program links and its
# executables. The program throws and catches nothing, looks up no types at run time and has one
# thread, so it needs no exception tables, no type information and no locks around its function
# statics. Each function and datum gets a section of its own, for the linker to drop what is unused.
set(QUORVEL_PROGRAM_CODE_OPTIONS
  -fno-exceptions -fno-asynchronous-unwind-tables -fno-rtti -fno-threadsafe-statics
  -ffunction-sections -fdata-sections)

# Code that runs once at start-up, or on a key, a press of 确定, a wake, a postpone or a fault, is
# built for size instead of the release build's speed (-O3): the shell, the template reader and the
# binding of its handlers, what builds a loaded window, the controls' fonts, the keyboard
# decisions, the countdown's handlers with the number conversion, message box and power actions
# they use, the restart after a wake, the fatal report's text and the executable's path, and the
# skin's switching on and off with the taking over of each control (its creation hook, which looks
# at every message sent on the thread, only compares the message's number: the same instructions
# either way). So are the calls to the shell and the system outside the window (notification icon,
# taskbar object, keep-awake request, the last-minute window), made only when what they show
# changes and costing far more than their code. What runs while the window paints or the clock
# ticks keeps -O3.
set(quorvel_size_optimised_sources
  ui/window_template.cpp ui/window_building.cpp ui/controls/control_font.cpp ui/keyboard.cpp app/handler_table.cpp app/fatal_report_text.cpp app/module_path.cpp
  ui/style/skin.cpp ui/style/classify_control.cpp
  scheduler/countdown_handlers.cpp services/text_to_number.cpp services/text_to_number_decimal.cpp
  services/message_box.cpp services/power_actions.cpp services/power_platform_win.cpp services/power_requests.cpp app/shell.cpp
  desktop/shell_messages.cpp desktop/suspend_resume_notification.cpp desktop/icon_menu.cpp desktop/resume_broadcasts.cpp
  desktop/icon_bookkeeping.cpp desktop/notification_platform_win.cpp desktop/taskbar_platform_win.cpp
  desktop/notification_icon.cpp desktop/taskbar_button.cpp
  desktop/last_minute_window.cpp scheduler/countdown_restart.cpp scheduler/postpone_countdown.cpp
  scheduler/wake_detection.cpp services/keep_awake_platform_win.cpp)
list(TRANSFORM quorvel_size_optimised_sources PREPEND "${PROJECT_SOURCE_DIR}/")
set_source_files_properties(${quorvel_size_optimised_sources} PROPERTIES COMPILE_OPTIONS -Os)

# The executables link the win32-thread runtime of the same GCC, whose exception support locks
# with critical sections; the posix-thread one, which the tests need (GoogleTest uses std::mutex,
# which GCC 12's win32 thread model lacks), would bring winpthreads into a program of one thread.
# The program's code calls no thread functions: -no-pthread makes the link fail if it ever does.
string(REPLACE "-posix" "-win32" quorvel_win32_thread_compiler "${CMAKE_CXX_COMPILER}")
execute_process(COMMAND "${quorvel_win32_thread_compiler}" -print-libgcc-file-name
  OUTPUT_VARIABLE quorvel_win32_thread_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT IS_ABSOLUTE "${quorvel_win32_thread_libgcc}" OR NOT EXISTS "${quorvel_win32_thread_libgcc}")
  message(FATAL_ERROR "No win32-thread runtime from ${quorvel_win32_thread_compiler}: run tools/setup.sh (as root).")
endif()
get_filename_component(QUORVEL_WIN32_THREAD_RUNTIME "${quorvel_win32_thread_libgcc}" DIRECTORY)

# libstdc++'s templates report a broken precondition or a size beyond reach through these
# functions (bits/functexcept.h). In code built without exceptions such a throw ends the process
# through std::terminate and abort(); calling abort() at once does the same without linking the
# exception classes and the strings they carry.
set(quorvel_library_throws
  __ZSt16__throw_bad_castv __ZSt17__throw_bad_allocv __ZSt18__throw_bad_typeidv
  __ZSt19__throw_logic_errorPKc __ZSt19__throw_range_errorPKc __ZSt20__throw_domain_errorPKc
  __ZSt20__throw_length_errorPKc __ZSt20__throw_out_of_rangePKc __ZSt21__throw_bad_exceptionv
  __ZSt21__throw_runtime_errorPKc __ZSt22__throw_overflow_errorPKc __ZSt23__throw_underflow_errorPKc
  __ZSt24__throw_invalid_argumentPKc __ZSt24__throw_out_of_range_fmtPKcz
  __ZSt28__throw_bad_array_new_lengthv __ZSt25__throw_bad_function_callv)
list(TRANSFORM quorvel_library_throws APPEND "=_abort" OUTPUT_VARIABLE quorvel_abort_instead)
list(TRANSFORM quorvel_abort_instead PREPEND "-Wl,--defsym,")

# quorvel_program_executable(target...) : a Windows executable as the program ships. The image may
# be loaded at any address, its data is never executed, and it needs no terminal-server
# compatibility shims; these are stated here rather than left to the linker's defaults. The PE
# header's time stamp is 0 rather than the moment of the link, so that one source always links to
# the same bytes (the header's checksum, taken over the image, then agrees as well).
function(quorvel_program_executable)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE ${QUORVEL_PROGRAM_CODE_OPTIONS})
    target_link_options(${target} PRIVATE -Wl,--dynamicbase,--nxcompat,--tsaware,--no-insert-timestamp -Wl,--gc-sections
      -B${QUORVEL_WIN32_THREAD_RUNTIME}/ -no-pthread ${quorvel_abort_instead}
      $<$<CONFIG:Release>:-s>)  # no symbols in the shipped exe
  endforeach()
endfunction()
