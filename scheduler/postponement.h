#pragma once
// "推迟10分钟": the next firing comes ten minutes later than it would have, and the firing after it
// one period later again; a wake of the computer keeps what was postponed. Platform-independent.
#include <cstdint>
#include <optional>

#include "scheduler/countdown_moment.h"

inline constexpr std::uint32_t postpone_step_ms = 600000;

// The postponement of the current interval after one more postpone: ten minutes more than it has.
// Nothing while nothing is armed or neither box is ticked, when no firing would act, nor where the
// interval would outgrow the timer.
std::optional<std::uint32_t> postponement_after_postpone(const countdown_moment& now);

// The postponement of the interval that a wake starts: the next firing comes one period after the
// wake, or at the firing that was shown before the sleep if that is later. `now` is the countdown
// at the wake, before the restart (its elapsed time includes the sleep); 0 while nothing is armed.
std::uint32_t postponement_after_wake(const countdown_moment& now);
