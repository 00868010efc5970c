#pragma once
// Date-time values: OLE Automation dates (days since 30 December 1899, time of day as fraction).
#include <cstddef>
#include <cstdint>
#include <string_view>

struct date_time_fields {
    std::int32_t year, month, day, hour, minute, second;
    bool operator==(const date_time_fields&) const = default;
};

// The present local time, milliseconds discarded.
double current_date_time();
// The value made from calendar fields, as current_date_time makes it: the day number n (proleptic
// Gregorian) and the time of day t = seconds * K give n + t, or n - t for days before 1899-12-30.
double date_time_from_fields(const date_time_fields& fields);
// Calendar fields of a value, clamped into 1 January 100 .. 31 December 9999, time rounded to
// the nearest second.
date_time_fields date_time_to_fields(double value);
// "2015年3月8日14时27分36秒" with the time part shrinking; a new text the caller releases.
char* date_time_to_text(double value);

// The same text as date_time_to_text, held in place: no heap block to hand on and release.
class date_time_text {
public:
    explicit date_time_text(double value);
    const char* c_str() const { return bytes_; }
    std::string_view view() const { return {bytes_, length_}; }

private:
    char bytes_[32];  // the longest text, "9999年12月31日23时59分59秒", takes 26 bytes and the NUL
    std::size_t length_;
};
