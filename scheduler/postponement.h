#pragma once
// "推迟10分钟": the next firing comes ten minutes later than it would have, and the firing after it
// one period later again. Platform-independent.
#include <cstdint>
#include <optional>

#include "scheduler/countdown_outlook.h"

inline constexpr std::uint32_t postpone_step_ms = 600000;

// The postponement of the current interval after one more postpone: ten minutes more than it has.
// Nothing while nothing is armed or neither box is ticked, when no firing would act, nor where the
// interval would outgrow the timer.
std::optional<std::uint32_t> postponement_after_postpone(const countdown_moment& now);

// Windows build only: postpones the countdown of 时钟1 once, where there is a firing to postpone.
void postpone_countdown();
