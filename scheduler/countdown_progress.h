#pragma once
// The countdown of 时钟1 on the taskbar button of 窗口. Run after each of the scheduler's handlers
// and on every tick of the clock: it keeps no timer of its own.

// Shows how far the countdown has run, what the next firing will do and when; nothing while no
// countdown runs. Does nothing once 窗口 has been closed.
void show_countdown_progress();
