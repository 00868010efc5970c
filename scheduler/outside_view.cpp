#include "scheduler/outside_view.h"

#include <algorithm>

#include "scheduler/last_minute.h"
#include "scheduler/postponement.h"
#include "services/text_format.h"

namespace {

// "将于 23时45分 关机"; a firing on another day names its date too: "将于 12月23日 0时30分 睡眠".
std::string firing_text(const date_time_fields& clock, const date_time_fields& at, armed_action action) {
    char buffer[64];
    text_format text(buffer);
    const bool today = at.year == clock.year && at.month == clock.month && at.day == clock.day;
    text << "将于 ";
    if (!today) text << at.month << "月" << at.day << "日 ";
    text << at.hour << "时" << at.minute << "分 " << action_word(action);
    return std::string(text.view());
}

taskbar_view decide_taskbar(const countdown_moment& now, armed_action action, const date_time_fields& clock,
                            const date_time_fields& firing) {
    if (now.period_ms <= 0) return {};
    taskbar_view taskbar;
    taskbar.total = std::min<std::uint32_t>(now.interval_ms, INT32_MAX);
    taskbar.completed = std::min(now.elapsed_ms, taskbar.total);
    if (action == armed_action::none) {
        taskbar.state = countdown_state::idle;
        taskbar.tooltip = "未选择关机或睡眠";
        return taskbar;
    }
    taskbar.state =
        taskbar.total - taskbar.completed <= last_minute_ms ? countdown_state::last_minute : countdown_state::counting;
    taskbar.tooltip = firing_text(clock, firing, action);
    taskbar.action = action;
    taskbar.can_postpone = postponement_after_postpone(now).has_value();
    return taskbar;
}

// The lead that the time left crossed since the previous moment, 0 for none. A new interval (a
// firing, a restart, a postponement) makes the time left grow, which crosses nothing.
std::uint32_t crossed_lead(const countdown_moment* previous, const countdown_moment& now) {
    if (!previous || previous->period_ms <= 0) return 0;
    const std::uint32_t before = remaining_ms(*previous), left = remaining_ms(now);
    for (const std::uint32_t lead : warning_leads_ms)
        if (now.interval_ms > lead && before > lead && left <= lead) return lead;
    return 0;
}

}  // namespace

desktop_view decide_outside_view(const countdown_moment& now, const date_time_fields& clock,
                                 const date_time_fields& firing) {
    const armed_action action = next_action(now);
    desktop_view view;
    view.taskbar = decide_taskbar(now, action, clock, firing);
    if (action == armed_action::none) return view;
    view.notification_tip = view.taskbar.tooltip;
    view.awake_reason = std::string(program_name) + "：" + view.taskbar.tooltip;
    view.last_minute = {program_name, decide_last_minute(now, action, firing), view.taskbar.can_postpone};
    return view;
}

std::string decide_warning(const countdown_moment* previous, const countdown_moment& now,
                           const date_time_fields& firing) {
    const armed_action action = next_action(now);
    const std::uint32_t lead = crossed_lead(previous, now);
    if (action == armed_action::none || !lead) return {};
    char buffer[64];
    text_format text(buffer);
    text << lead / 60000 << "分钟后" << action_word(action) << "（" << firing.hour << "时" << firing.minute << "分）";
    return std::string(text.view());
}
