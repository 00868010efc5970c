#include "scheduler/last_minute.h"

#include "services/text_format.h"

std::string decide_last_minute(const countdown_moment& now, armed_action action, const date_time_fields& firing) {
    if (action == armed_action::none) return {};
    const std::uint32_t remaining = remaining_ms(now);
    if (remaining == 0 || remaining > last_minute_ms) return {};
    // 59.2 s left still shows 60: the count reaches 1 in the second before the firing.
    const std::uint32_t seconds = (remaining + 999) / 1000;
    char buffer[48];
    text_format text(buffer);
    text << seconds << "秒后" << action_word(action) << "（" << firing.hour << "时" << firing.minute << "分）";
    return std::string(text.view());
}
