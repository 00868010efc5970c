#pragma once
// An independent proleptic Gregorian calendar for checking the program's own: std::chrono's.
// Day numbers count from 30 December 1899.

struct reference_date {
    int year, month, day;
};

int reference_day_number(const reference_date& date);
reference_date reference_date_of(int day_number);
