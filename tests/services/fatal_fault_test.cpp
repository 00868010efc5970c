#include "services/fatal_fault.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct reported {
    std::string message;
    int code;
};

// Stands in for the shell's report: it leaves by an exception, so that the test goes on.
[[noreturn]] void throw_report(const char* message, int code) { throw reported{message, code}; }

void return_at_once(const char*, int) {}

class FatalFault : public ::testing::Test {
protected:
    void TearDown() override { set_fatal_fault_handler(nullptr); }
};

TEST_F(FatalFault, ReachesTheInstalledHandlerWithMessageAndCode) {
    set_fatal_fault_handler(throw_report);
    try {
        report_fatal_fault("未找到引发事件的窗口", 7);
        FAIL() << "report_fatal_fault came back";
    } catch (const reported& got) {
        EXPECT_EQ(got.message, "未找到引发事件的窗口");
        EXPECT_EQ(got.code, 7);
    }
}

TEST_F(FatalFault, EndsTheProcessWithoutAHandlerOrWhenTheHandlerReturns) {
    EXPECT_DEATH(report_fatal_fault("before start-up", 0), "") << "no handler installed";
    set_fatal_fault_handler(return_at_once);
    EXPECT_DEATH(report_fatal_fault("after a handler that returned", 0), "") << "handler returned";
    set_fatal_fault_handler(nullptr);
    EXPECT_DEATH(report_fatal_fault("handler taken away again", 0), "") << "handler reset to none";
}

}  // namespace
