#pragma once
// The countdown of 时钟1 outside 窗口, brought up to date: its taskbar button, its notification
// icon with the warnings before a firing that acts, the window of the last minute before such a
// firing, and the request that keeps the system awake while an action is armed. Run after each
// of the scheduler's handlers and on every tick of the clock: it keeps no timer of its own.
#include "services/local_clock.h"

// Nothing is shown or held while no action is armed. Does nothing once 窗口 has been closed.
void update_outside_view();
// The same at the local time `clock`, read by the caller.
void update_outside_view(const local_clock_reading& clock);

// A sleep is about to be asked for: the request that keeps the system awake goes, and is taken
// again only once the countdown runs on after the wake, for a computer with Modern Standby does not
// go into its low-power idle while the request is held.
void let_system_sleep();
