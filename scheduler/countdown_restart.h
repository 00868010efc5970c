#pragma once
// A wake of the computer restarts the countdown of 时钟1: the next firing comes one full period
// after the wake, as after a press of 确定, and the action is not taken at the wake itself.

// 时钟1's firing as the program runs it. A firing that comes long after its interval ended is a
// wake (the computer slept through it), not an order to act; and a power request that returned
// only after a long while put the computer to sleep: the count starts again from its wake.
void on_时钟1_fired();

// The computer woke from sleep: an armed countdown starts again from now.
void restart_countdown_after_wake();
