#pragma once
// A wake of the computer restarts the countdown of 时钟1: the next firing comes one full period
// after the wake, as after a press of 确定, or at the firing shown before the sleep where a
// postponement made that later; the action is not taken at the wake itself. Each wake restarts it
// once, however many signs of it come: the system's broadcasts, a tick of the clock or a firing
// that the computer slept through, a sleep request of the program's own that slept.
#include "services/power_requests.h"

// A tick of the clock 当前时间变化时钟 that the computer slept through is a wake, taken before the
// tick brings anything else up to date, so that no warning names a firing that the wake moves.
void restart_countdown_if_tick_slept();

// The computer woke from sleep: an armed countdown starts again from now.
void restart_countdown_after_wake();

// A sleep request of 时钟1's firing came back with `outcome`: where the computer slept, the count
// starts again from its return; where Windows refused, or the request came back without a sleep,
// the display is turned off instead, which puts a computer without S1-S3 sleep into its low-power
// idle, and the count goes on.
void follow_sleep_request(const sleep_outcome& outcome);
