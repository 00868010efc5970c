#include "scheduler/countdown_display.h"

#include <algorithm>

#include "services/text_format.h"

namespace {

// "将于 23时45分 关机"; a firing on another day names its date too: "将于 12月23日 0时30分 睡眠".
std::string firing_text(const date_time_fields& now, const date_time_fields& at, const char* action) {
    char buffer[64];
    text_format text(buffer);
    const bool today = at.year == now.year && at.month == now.month && at.day == now.day;
    if (today) text << "将于 " << at.hour << "时" << at.minute << "分 " << action;
    else text << "将于 " << at.month << "月" << at.day << "日 " << at.hour << "时" << at.minute << "分 " << action;
    return std::string(text.view());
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
