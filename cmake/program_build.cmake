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

# quorvel_program_executable(target...) : a Windows executable as the program ships. The image may
# be loaded at any address, its data is never executed, and it needs no terminal-server
# compatibility shims; these are stated here rather than left to the linker's defaults.
function(quorvel_program_executable)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE ${QUORVEL_PROGRAM_CODE_OPTIONS})
    target_link_options(${target} PRIVATE -Wl,--dynamicbase,--nxcompat,--tsaware -Wl,--gc-sections
      # An uncaught exception ends the process with abort() as before, without the default
      # handler's report on standard error, which a GUI program does not have, and so without
      # the demangler that the report needs.
      -Wl,--defsym,__ZN9__gnu_cxx27__verbose_terminate_handlerEv=_abort
      $<$<CONFIG:Release>:-s>)  # no symbols in the shipped exe
  endforeach()
endfunction()
