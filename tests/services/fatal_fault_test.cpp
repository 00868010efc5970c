#include "services/fatal_fault.h"

#include <gtest/gtest.h>

#include <string>

#include "services/platform_seam.h"

namespace {

struct reported {
    std::string message;
    int code;
};

// Stands in for the shell's report: it leaves by an exception, so that the test goes on.
[[noreturn]] void throw_report(const char* message, int code) { throw reported{message, code}; }

void return_at_once(const char*, int) {}

TEST(FatalFault, ReachesTheInstalledHandlerWithMessageAndCode) {
    const scoped_install in_use(throw_report, install_fatal_fault_handler);
    try {
        report_fatal_fault("未找到引发事件的窗口", 7);
        FAIL() << "report_fatal_fault came back";
    } catch (const reported& got) {
        EXPECT_EQ(got.message, "未找到引发事件的窗口");
        EXPECT_EQ(got.code, 7);
    }
}

TEST(FatalFault, EndsTheProcessWithoutAHandlerOrWhenTheHandlerReturns) {
    EXPECT_DEATH(report_fatal_fault("before start-up", 0), "") << "no handler installed";
    {
        const scoped_install in_use(return_at_once, install_fatal_fault_handler);
        EXPECT_DEATH(report_fatal_fault("after a handler that returned", 0), "") << "handler returned";
    }
    EXPECT_DEATH(report_fatal_fault("handler taken away again", 0), "") << "handler put back to none";
}

// Installing gives back the handler before it, so that a scope puts back what it found.
TEST(FatalFault, AScopeOfAHandlerPutsBackTheOneBefore) {
    {
        const scoped_install outer(throw_report, install_fatal_fault_handler);
        {
            const scoped_install inner(return_at_once, install_fatal_fault_handler);
            EXPECT_EQ(install_fatal_fault_handler(return_at_once), return_at_once);
        }
        EXPECT_EQ(install_fatal_fault_handler(throw_report), throw_report) << "the outer one came back";
    }
    EXPECT_EQ(install_fatal_fault_handler(nullptr), nullptr) << "none came back";
}

}  // namespace
