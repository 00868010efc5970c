#include "scheduler/countdown_outlook.h"

#include <algorithm>

#include "services/text_format.h"

namespace {

armed_action action_of(const countdown_moment& m) {
    if (m.period_ms <= 0) return armed_action::none;
    // With both ticked the firing asks for the shutdown first.
    if (m.shutdown_ticked) return armed_action::shut_down;
    return m.sleep_ticked ? armed_action::sleep : armed_action::none;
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

// "5分钟后关机（23时30分）"
std::string warning_text(std::uint32_t lead_ms, const char* action, const date_time_fields& at) {
    char buffer[64];
    text_format text(buffer);
    text << lead_ms / 60000 << "分钟后" << action << "（" << at.hour << "时" << at.minute << "分）";
    return std::string(text.view());
}

}  // namespace

std::uint32_t remaining_ms(const countdown_moment& m) { return m.interval_ms - std::min(m.elapsed_ms, m.interval_ms); }

countdown_outlook decide_countdown_outlook(const countdown_moment* previous, const countdown_moment& now,
                                           const date_time_fields& clock, const date_time_fields& firing) {
    countdown_outlook outlook;
    const auto interval = static_cast<std::int32_t>(std::min<std::uint32_t>(now.interval_ms, INT32_MAX));
    outlook.taskbar = decide_countdown_display(now.period_ms > 0 ? interval : 0, now.elapsed_ms, now.shutdown_ticked,
                                               now.sleep_ticked, clock, firing);
    outlook.action = action_of(now);
    if (outlook.action == armed_action::none) return outlook;
    outlook.notification_tip = outlook.taskbar.tooltip;
    outlook.awake_reason = std::string(program_name) + "：" + outlook.taskbar.tooltip;
    if (const std::uint32_t lead = crossed_lead(previous, now))
        outlook.warning = warning_text(lead, outlook.action == armed_action::shut_down ? "关机" : "睡眠", firing);
    return outlook;
}
