#include "scheduler/firing_moment.h"

namespace {

constexpr local_ms ms_per_day = 86400000;

// The same interval as before: not armed anew, fired, postponed or restarted since.
bool same_interval(const countdown_moment& before, const countdown_moment& now) {
    return now.period_ms == before.period_ms && now.interval_ms == before.interval_ms &&
           now.elapsed_ms >= before.elapsed_ms;
}

}  // namespace

local_ms local_ms_of(const date_time_fields& time, std::int32_t millisecond) {
    // The value of a midnight is its day number, exactly.
    const auto day = static_cast<local_ms>(date_time_from_fields({time.year, time.month, time.day, 0, 0, 0}));
    return day * ms_per_day + ((time.hour * 60 + time.minute) * 60 + time.second) * local_ms{1000} + millisecond;
}

date_time_fields fields_of(local_ms moment) {
    local_ms day = moment / ms_per_day;
    if (moment % ms_per_day < 0) --day;
    const auto seconds = static_cast<std::int32_t>((moment - day * ms_per_day) / 1000);
    date_time_fields fields = date_time_to_fields(static_cast<double>(day));
    fields.hour = seconds / 3600;
    fields.minute = seconds / 60 % 60;
    fields.second = seconds % 60;
    return fields;
}

local_ms decide_firing_moment(const fixed_firing* previous, const countdown_moment& now, local_ms clock) {
    const local_ms derived = clock + remaining_ms(now);
    if (!previous || !same_interval(previous->moment, now)) return derived;
    const local_ms moved = derived - previous->firing;
    return moved > clock_set_ms || moved < -clock_set_ms ? derived : previous->firing;
}
