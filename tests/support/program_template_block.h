#pragma once
// The template block that the build converted for the program, read from the build tree, for the
// unit tests that check the program's own templates natively as well as under Wine. The test
// target defines QUORVEL_TEMPLATE_BLOCK_PATH (tests/ui/CMakeLists.txt).
#include <string>

// The block's bytes (GBK); fails the current test when the file cannot be read.
std::string read_program_template_block();
