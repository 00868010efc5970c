#pragma once
// The files of the build that suites read or start (the program, the shell's probe, the template
// block converted for the program). The build compiles their paths into the suites; the pack that
// runs the Windows-side suites on a real Windows keeps them beside the suites, in the folder that
// QUORVEL_TEST_INPUTS names (its run.cmd sets it).
#include <string>

// `built_path`, or the file of that name in the folder $QUORVEL_TEST_INPUTS when that is set.
std::string test_input(const std::string& built_path);
