#include "tests/support/program_template_block.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/test_inputs.h"

std::string read_program_template_block() {
    const std::string path = test_input(QUORVEL_TEMPLATE_BLOCK_PATH);
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
