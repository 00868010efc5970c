#include "scheduler/countdown_reading.h"

#include "ui/main_window_ids.h"

bool box_is_ticked(std::uint32_t box) { return read_property(ids::窗口, box, property::checked).number != 0; }

std::int32_t countdown_timer_value(property prop) { return read_property(ids::窗口, ids::时钟1, prop).number; }

countdown_moment read_countdown_moment() {
    countdown_moment moment;
    moment.period_ms = countdown_timer_value(property::period);
    if (moment.period_ms <= 0) return {};
    moment.interval_ms = static_cast<std::uint32_t>(moment.period_ms) +
                         static_cast<std::uint32_t>(countdown_timer_value(property::postponement));
    moment.elapsed_ms = static_cast<std::uint32_t>(countdown_timer_value(property::elapsed));
    moment.shutdown_ticked = box_is_ticked(ids::选择框1);
    moment.sleep_ticked = box_is_ticked(ids::选择框2);
    return moment;
}

firing_delay last_firing_of(std::uint32_t timer) {
    const std::int32_t slept = read_property(ids::窗口, timer, property::slept).number;
    return {static_cast<std::uint32_t>(read_property(ids::窗口, timer, property::lateness).number),
            slept >= 0 ? std::optional<std::uint32_t>(slept) : std::nullopt};
}
