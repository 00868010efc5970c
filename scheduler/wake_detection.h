#pragma once
// Whether a firing of 时钟1 that comes late is the computer waking from a sleep it slept through,
// which restarts the count, or a program held up for a while (a busy machine, a hung call, a
// debugger), whose firing acts at once. Platform-independent.
#include <cstdint>
#include <optional>

// Where the system tells how long it slept: a firing at least this late, of an interval in which
// the computer slept at least this long, is a wake. Far above how late a timer comes on a machine
// that stays awake, and below the shortest sleep a wake takes.
inline constexpr std::uint32_t slept_through_ms = 2000;
// Where it cannot tell (before Windows 7), any firing later than this is taken for a wake.
inline constexpr std::uint32_t late_without_sleep_clock_ms = 5000;

// `lateness_ms`: how much later than its interval the firing came. `slept_ms`: how much longer the
// tick count ran than the computer worked over that interval; none where the system cannot tell.
bool firing_is_wake(std::uint32_t lateness_ms, std::optional<std::uint32_t> slept_ms);
