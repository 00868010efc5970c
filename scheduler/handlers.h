#pragma once
// The main window's event handlers. They take no arguments, keep no state of their own and touch
// the controls only through the property and item operations.

void on_选择框1_clicked();            // untick 选择框2
void on_选择框2_clicked();            // untick 选择框1
void on_按钮1_clicked();              // arm the countdown
void on_时钟1_periodic();             // countdown expiry: the power action
void on_当前时间变化时钟_periodic();  // clock display
