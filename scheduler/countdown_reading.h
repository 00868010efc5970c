#pragma once
// The countdown of 时钟1 as the controls of 窗口 hold it now: its timer's numbers and the ticks
// of the two boxes. Only the period is read while nothing is armed. 窗口 must be loaded.
#include <cstdint>
#include <optional>

#include "scheduler/countdown_moment.h"
#include "ui/controls/properties.h"

countdown_moment read_countdown_moment();
// One of 时钟1's numbers: its period, elapsed time, postponement or lateness.
std::int32_t countdown_timer_value(property prop);
// 选择框1 (关机) or 选择框2 (睡眠) is ticked.
bool box_is_ticked(std::uint32_t box);

// How much later than its interval the last firing of a timer came, and how long the computer
// slept in that interval (none where the system cannot tell).
struct firing_delay {
    std::uint32_t lateness_ms = 0;
    std::optional<std::uint32_t> slept_ms;
};
firing_delay last_firing_of(std::uint32_t timer);
