#include "scheduler/countdown_display.h"

#include <algorithm>
#include <cstdio>

namespace {

// "将于 23时45分 关机"; a firing on another day names its date too: "将于 12月23日 0时30分 睡眠".
std::string firing_text(const date_time_fields& now, const date_time_fields& at, const char* action) {
    char text[64];
    const bool today = at.year == now.year && at.month == now.month && at.day == now.day;
    if (today) std::snprintf(text, sizeof text, "将于 %d时%d分 %s", at.hour, at.minute, action);
    else std::snprintf(text, sizeof text, "将于 %d月%d日 %d时%d分 %s", at.month, at.day, at.hour, at.minute, action);
    return text;
}

}  // namespace

countdown_display decide_countdown_display(std::int32_t interval_ms, std::uint32_t elapsed_ms, bool shutdown_ticked,
                                           bool sleep_ticked, const date_time_fields& now, const date_time_fields& at) {
    if (interval_ms <= 0) return {};
    countdown_display display;
    display.total = static_cast<std::uint32_t>(interval_ms);
    display.completed = std::min(elapsed_ms, display.total);
    const std::uint32_t remaining = display.total - display.completed;
    if (!shutdown_ticked && !sleep_ticked) {
        display.colour = countdown_colour::paused;
        display.tooltip = "未选择关机或睡眠";
        return display;
    }
    display.colour = remaining <= countdown_warning_ms ? countdown_colour::warning : countdown_colour::normal;
    // With both ticked the firing asks for the shutdown first.
    display.tooltip = firing_text(now, at, shutdown_ticked ? "关机" : "睡眠");
    return display;
}
