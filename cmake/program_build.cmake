# How the shipped program is built, apart from the tests: the program's own code, and the
# executables that ship or stand beside it in the benchmark. Test executables keep GoogleTest's
# defaults.

# quorvel_program_executable(target...) : a Windows executable as the program ships. The image may
# be loaded at any address, its data is never executed, and it needs no terminal-server
# compatibility shims; these are stated here rather than left to the linker's defaults.
function(quorvel_program_executable)
  foreach(target IN LISTS ARGN)
    target_link_options(${target} PRIVATE -Wl,--dynamicbase,--nxcompat,--tsaware
      $<$<CONFIG:Release>:-s>)  # no symbols in the shipped exe
  endforeach()
endfunction()
