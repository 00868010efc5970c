#pragma once
// Whether the computer slept: a firing of 时钟1 or a tick of the clock that comes late because the
// computer slept through its interval, which restarts the count, or that a program held up for a
// while (a busy machine, a hung call, a debugger) made late, whose firing acts at once; and
// whether a sleep request of the program's own put the computer to sleep. Platform-independent.
#include <cstdint>
#include <optional>

// Where the system tells how long it slept: a firing at least this late, of an interval in which
// the computer slept at least this long, is a wake. Far above how late a timer comes on a machine
// that stays awake, and below the shortest sleep a wake takes.
inline constexpr std::uint32_t slept_through_ms = 2000;
// Where it cannot tell (before Windows 7), any firing of 时钟1 later than this is taken for a wake.
inline constexpr std::uint32_t late_without_sleep_clock_ms = 5000;

// `lateness_ms`: how much later than its interval the firing came. `slept_ms`: how much longer the
// tick count ran than the computer worked over that interval; none where the system cannot tell.
bool firing_is_wake(std::uint32_t lateness_ms, std::optional<std::uint32_t> slept_ms);
// The same for a tick of the clock, which tells of a wake only where the system tells how long it
// slept: a tick is too short for lateness alone to mean anything.
bool tick_is_wake(std::uint32_t lateness_ms, std::optional<std::uint32_t> slept_ms);

// A sleep request that returned with `answer`, while the computer slept `slept_ms` (none where the
// system cannot tell): whether the computer slept. Windows answers TRUE once it is back from a
// sleep, but a computer with Modern Standby may answer TRUE at once without sleeping, so where
// the system tells, only the time asleep counts; else the answer.
bool sleep_request_slept(std::int32_t answer, std::optional<std::uint32_t> slept_ms);
