#pragma once
// The two clocks that tell a sleep of the computer from a program that was only held up (a busy
// machine, a hung call, a debugger): the tick count runs on while the computer sleeps, the
// unbiased interrupt time stands still. Behind an interface, so that tests can make a stall look
// like a sleep; the program uses the real ones. No Windows headers here.
#include <cstdint>
#include <optional>

#include "services/platform_seam.h"

class clock_platform {
public:
    // GetTickCount: milliseconds since the system started, sleeps included; wraps after 49.7 days.
    virtual std::uint32_t tick_count_ms() = 0;
    // QueryUnbiasedInterruptTime in milliseconds (it counts in 100 ns units): how long the system
    // has been working since it started, sleep and hibernation left out. None where Windows lacks
    // the function (before Windows 7).
    virtual std::optional<std::uint64_t> unbiased_time_ms() = 0;

protected:
    ~clock_platform() = default;
};

// The two clocks read at one moment.
struct clock_reading {
    std::uint32_t tick = 0;
    std::optional<std::uint64_t> unbiased;  // none where the system cannot tell
};

// How much longer the tick count ran than the computer worked from `from` to `to`: how long the
// computer slept in between. None where that cannot be told. Right across one wrap of the tick
// count.
std::optional<std::uint32_t> time_asleep(const clock_reading& from, const clock_reading& to);

// Windows build only: the clocks in use and their installation (see services/platform_seam.h),
// and both of them read now.
clock_platform& active_clock_platform();
clock_platform* install_clock_platform(clock_platform* platform);
clock_reading read_clocks();
