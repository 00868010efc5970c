#include "tests/support/test_inputs.h"

#include <cstdlib>

std::string test_input(const std::string& built_path) {
    const char* folder = std::getenv("QUORVEL_TEST_INPUTS");
    if (!folder || !*folder) return built_path;
    const std::size_t name = built_path.find_last_of("/\\");
    // The pack is for Windows: its folder is a Windows path.
    return std::string(folder) + "\\" + built_path.substr(name == std::string::npos ? 0 : name + 1);
}
