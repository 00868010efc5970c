#pragma once
// Clocks for Windows-side tests that make a stall of the test's thread look like a sleep of the
// computer: the tick count is the system's, the unbiased interrupt time the system's less what the
// test says the computer slept, or missing, as before Windows 7. The last tick count read is kept,
// for what the program made of it.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "services/clock_platform.h"

class test_clock_platform final : public clock_platform {
public:
    // Script.
    bool has_unbiased_time = true;
    std::uint64_t slept_ms = 0;  // taken off the unbiased time: add to it as the thread stands still
    std::uint32_t last_tick = 0;

    std::uint32_t tick_count_ms() override { return last_tick = GetTickCount(); }

    std::optional<std::uint64_t> unbiased_time_ms() override {
        ULONGLONG hundred_ns = 0;
        if (!has_unbiased_time || !QueryUnbiasedInterruptTime(&hundred_ns)) return std::nullopt;
        return hundred_ns / 10000 - slept_ms;
    }
};
