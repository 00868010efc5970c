// The system's local clock is Windows' GetLocalTime, handed on field by field with its
// milliseconds (GetLocalTime stood in for in this executable's imports); a clock installed
// through the seam replaces it for its scope.
#include <gtest/gtest.h>
#include <windows.h>

#include "services/local_clock.h"
#include "services/platform_seam.h"
#include "tests/support/import_hook.h"

namespace {

SYSTEMTIME scripted_local_time{};
int local_time_calls = 0;

void WINAPI scripted_get_local_time(LPSYSTEMTIME time) {
    ++local_time_calls;
    *time = scripted_local_time;
}

class fixed_clock final : public local_clock_platform {
public:
    local_clock_reading local_time() override { return {{2001, 2, 3, 4, 5, 6}, 7}; }
};

bool same(const local_clock_reading& a, const local_clock_reading& b) {
    return a.time == b.time && a.millisecond == b.millisecond;
}

TEST(LocalClock, TheSystemsClockIsGetLocalTimeToTheMillisecond) {
    const import_hook hook("kernel32.dll", "GetLocalTime", reinterpret_cast<const void*>(scripted_get_local_time));
    ASSERT_TRUE(hook.installed());
    struct reading_case {
        SYSTEMTIME given;
        local_clock_reading read;
    };
    const reading_case cases[] = {
        {{2015, 3, 0, 8, 14, 27, 36, 250}, {{2015, 3, 8, 14, 27, 36}, 250}},
        {{2015, 12, 4, 31, 23, 59, 59, 999}, {{2015, 12, 31, 23, 59, 59}, 999}},
        {{2016, 2, 1, 29, 0, 0, 0, 0}, {{2016, 2, 29, 0, 0, 0}, 0}},
    };
    for (const reading_case& c : cases) {
        scripted_local_time = c.given;
        local_time_calls = 0;
        EXPECT_TRUE(same(read_local_clock(), c.read)) << c.given.wYear << "-" << c.given.wMonth << "-" << c.given.wDay;
        EXPECT_EQ(local_time_calls, 1);
    }
}

TEST(LocalClock, AnInstalledClockReplacesTheSystemsForItsScope) {
    const import_hook hook("kernel32.dll", "GetLocalTime", reinterpret_cast<const void*>(scripted_get_local_time));
    ASSERT_TRUE(hook.installed());
    scripted_local_time = {2015, 3, 0, 8, 14, 27, 36, 250};
    fixed_clock fixed;
    {
        const scoped_install in_use(&fixed, install_local_clock_platform);
        local_time_calls = 0;
        EXPECT_TRUE(same(read_local_clock(), {{2001, 2, 3, 4, 5, 6}, 7}));
        EXPECT_EQ(local_time_calls, 0) << "the system's clock was read";
    }
    EXPECT_TRUE(same(read_local_clock(), {{2015, 3, 8, 14, 27, 36}, 250})) << "the system's clock did not come back";
}

}  // namespace
