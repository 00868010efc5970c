#include "scheduler/last_minute.h"

std::string decide_last_minute(const countdown_moment& now, armed_action action, const date_time_fields& firing) {
    if (action == armed_action::none) return {};
    const std::uint32_t remaining = remaining_ms(now);
    if (remaining == 0 || remaining > countdown_warning_ms) return {};
    // 59.2 s left still shows 60: the count reaches 1 in the second before the firing.
    const std::uint32_t seconds = (remaining + 999) / 1000;
    return std::to_string(seconds) + "秒后" + (action == armed_action::shut_down ? "关机" : "睡眠") + "（" +
           std::to_string(firing.hour) + "时" + std::to_string(firing.minute) + "分）";
}
