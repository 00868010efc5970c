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

// Windows build only: the clocks in use and their installation (see services/platform_seam.h).
clock_platform& active_clock_platform();
clock_platform* install_clock_platform(clock_platform* platform);
