#pragma once
// A wake of the computer restarts the countdown of 时钟1: the next firing comes one full period
// after the wake, as after a press of 确定, or at the firing shown before the sleep where a
// postponement made that later; the action is not taken at the wake itself.

// 时钟1's firing as the program runs it. A firing that comes long after its interval ended while
// the computer slept is a wake, not an order to act; a firing that a stall made late acts at once.
// After the action: a sleep request that came back from the sleep starts the count again from its
// return, and one that Windows refused turns the display off instead, which puts a computer
// without S1-S3 sleep into its low-power idle.
void on_时钟1_fired();

// The computer woke from sleep: an armed countdown starts again from now.
void restart_countdown_after_wake();
