#include "tests/support/program_template_block.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::string read_program_template_block() {
    std::ifstream in(QUORVEL_TEMPLATE_BLOCK_PATH, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot open " << QUORVEL_TEMPLATE_BLOCK_PATH;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
