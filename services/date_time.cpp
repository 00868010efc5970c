// Date-time values and their compact Chinese text. Every step is rounded to double as written
// (this file is built with SSE2 arithmetic on 32-bit x86 for that reason), so a value made from
// whole seconds always comes back as exactly those seconds.
#include "services/date_time.h"

#include <bit>
#include <cmath>

#include "services/heap.h"
#include "services/local_clock.h"
#include "services/text_format.h"

namespace {

// The double nearest to 1/86400, and half of it: one second and half a second as fractions of a day.
constexpr double one_second = std::bit_cast<double>(0x3EE845C8A0CE5129ULL);
constexpr double half_second = std::bit_cast<double>(0x3ED845C8A0CE5129ULL);
constexpr double seconds_per_day = 86400.0;

// 1 January 100 and 31 December 9999, both at midnight: the range the text form covers.
constexpr double earliest_value = -657434.0;
constexpr double latest_value = 2958465.0;

// Days of a common year before the first of each month.
constexpr std::int32_t month_start[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// Day count of 30 December 1899 on the scale of day_count below.
constexpr std::int32_t day_count_of_day_zero = 693959;

bool is_leap_year(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days elapsed on a fixed proleptic Gregorian scale; differences between dates are exact. Years
// are positive throughout the range the program handles.
std::int32_t day_count(std::int32_t year, std::int32_t month, std::int32_t day) {
    std::int32_t count = 365 * year + year / 4 - year / 100 + year / 400 + month_start[month - 1] + day;
    if (month <= 2 && is_leap_year(year)) --count;
    return count;
}

struct calendar_date {
    std::int32_t year, month, day;
};

// The date `day_number` days after 30 December 1899 (before it when negative).
calendar_date date_of_day_number(std::int32_t day_number) {
    const std::int32_t count = day_number + day_count_of_day_zero;
    // 146097 days in 400 years give an estimate within a year of the answer; the loops settle it.
    std::int32_t year = static_cast<std::int32_t>(static_cast<std::int64_t>(count) * 400 / 146097);
    while (day_count(year + 1, 1, 1) <= count) ++year;
    while (day_count(year, 1, 1) > count) --year;

    const std::int32_t day_of_year = count - day_count(year, 1, 1);  // 0 for 1 January
    const std::int32_t leap_day = is_leap_year(year) ? 1 : 0;
    std::int32_t month = 12;
    while (month > 1 && month_start[month - 1] + (month > 2 ? leap_day : 0) > day_of_year) --month;
    const std::int32_t first_of_month = month_start[month - 1] + (month > 2 ? leap_day : 0);
    return {year, month, day_of_year - first_of_month + 1};
}

}  // namespace

double date_time_from_fields(const date_time_fields& fields) {
    const std::int32_t day_number = day_count(fields.year, fields.month, fields.day) - day_count_of_day_zero;
    const std::int32_t seconds = fields.hour * 3600 + fields.minute * 60 + fields.second;
    const double time_of_day = seconds * one_second;
    // Before day zero the value counts days backwards while the fraction still runs forwards.
    return day_number >= 0 ? day_number + time_of_day : day_number - time_of_day;
}

double current_date_time() { return date_time_from_fields(read_local_clock().time); }

date_time_fields date_time_to_fields(double value) {
    if (!(value <= latest_value)) value = latest_value;  // not-a-number included
    if (value < earliest_value) value = earliest_value;

    const double rounded = value > 0 ? value + half_second : value - half_second;
    const calendar_date date = date_of_day_number(static_cast<std::int32_t>(std::trunc(rounded)));

    const double magnitude = std::fabs(rounded);
    const double day_fraction_seconds = (magnitude - std::floor(magnitude)) * seconds_per_day;
    const std::int32_t seconds = static_cast<std::int32_t>(day_fraction_seconds);
    return {date.year, date.month, date.day, seconds / 3600, seconds / 60 % 60, seconds % 60};
}

date_time_text::date_time_text(double value) {
    const date_time_fields f = date_time_to_fields(value);
    text_format text(bytes_);
    text << f.year << "年" << f.month << "月" << f.day << "日";
    // The time part names fields down to the last one that is not zero; midnight has none.
    if (f.second != 0) text << f.hour << "时" << f.minute << "分" << f.second << "秒";
    else if (f.minute != 0) text << f.hour << "时" << f.minute << "分";
    else if (f.hour != 0) text << f.hour << "时";
    length_ = text.view().size();
}

char* date_time_to_text(double value) { return text_new(date_time_text(value).view()); }
