#pragma once
// The main window's event handlers, each under the name that the window template binds it with.
// They take no arguments, keep no state of their own and touch the controls only through the
// property and item operations.

void on_选择框1_clicked();  // untick 选择框2
void on_选择框2_clicked();  // untick 选择框1
void on_按钮1_clicked();    // arm the countdown

// 时钟1's firing. A firing that comes long after its interval ended while the computer slept is a
// wake, which restarts the count, not an order to act; a firing that a stall made late acts at
// once: the ticked power actions, forced. After a sleep request the count starts again from the
// return where the computer slept, and the display is turned off where it did not.
void on_时钟1_periodic();

// The clock's tick, once a second: a wake that the tick slept through restarts the countdown
// first, so that nothing names a firing that the wake moves; then the clock display and the
// countdown outside the window, from one reading of the local clock.
void on_当前时间变化时钟_periodic();
