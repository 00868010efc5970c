#pragma once
// What the outside of 窗口 shows of the countdown of 时钟1, decided from the controls at one
// moment: the taskbar button's bar, tooltip, overlay and "推迟10分钟", the notification icon's
// tip, the reason the system is kept awake and the last-minute window; and the warning balloon
// that the moment before and this one call for. Platform-independent.
#include <cstdint>
#include <string>

#include "desktop/desktop_view.h"
#include "scheduler/countdown_moment.h"
#include "services/date_time.h"

// The name that titles the warnings, the last-minute window and the keep-awake request.
inline constexpr char program_name[] = "Quorvel定时关机工具";

// A warning comes when the time left crosses one of these leads, if the interval is longer than
// the lead; the nearer lead wins when one step crosses both.
inline constexpr std::uint32_t warning_leads_ms[] = {60000, 300000};

// `clock` is the present local time, `firing` the second in which the firing of the current
// interval comes (firing_moment.h). Nothing is shown while nothing is armed, and only the bar
// and its tooltip while neither box is ticked.
desktop_view decide_outside_view(const countdown_moment& now, const date_time_fields& clock,
                                 const date_time_fields& firing);

// The balloon due at `now`, "5分钟后关机（23时30分）", or empty for none. `previous` is the moment
// of the last decision for the same window, null for the first one.
std::string decide_warning(const countdown_moment* previous, const countdown_moment& now,
                           const date_time_fields& firing);
