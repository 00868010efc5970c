#pragma once
// "推迟10分钟", from the thumbnail toolbar, the icon's menu or the last-minute window.

// Postpones the countdown of 时钟1 once, where there is a firing to postpone.
void postpone_countdown();
