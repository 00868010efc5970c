// Date-time values against an independent calendar and their text form.
#include "services/date_time.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <ios>
#include <ostream>
#include <string>

#include "services/heap.h"
#include "services/local_clock.h"
#include "services/platform_seam.h"
#include "tests/services/reference_calendar.h"

std::ostream& operator<<(std::ostream& out, const date_time_fields& f) {
    return out << f.year << '-' << f.month << '-' << f.day << ' ' << f.hour << ':' << f.minute << ':' << f.second;
}

namespace {

constexpr double one_second = std::bit_cast<double>(0x3EE845C8A0CE5129ULL);
constexpr double infinity = std::numeric_limits<double>::infinity();

date_time_fields fields_of(const reference_date& date, int seconds_of_day) {
    return {date.year, date.month, date.day, seconds_of_day / 3600, seconds_of_day / 60 % 60, seconds_of_day % 60};
}

// The value of a date and time of day: the day number from the reference calendar, the time of day
// as whole seconds times the double nearest to 1/86400, subtracted before day zero.
double expected_value(const reference_date& date, int seconds_of_day) {
    const double n = reference_day_number(date);
    const double t = seconds_of_day * one_second;
    return n >= 0 ? n + t : n - t;
}

// The text of a value as date_time_to_text hands it out; the text held in place must be the same.
std::string text_of(double value) {
    char* text = date_time_to_text(value);
    std::string copy(text_view(text));
    text_release(text);
    const date_time_text in_place(value);
    EXPECT_EQ(std::string(in_place.view()), copy) << "held in place, value " << value;
    EXPECT_STREQ(in_place.c_str(), copy.c_str()) << "held in place, value " << value;
    return copy;
}

constexpr reference_date march_8_2015{2015, 3, 8};
constexpr int hms(int h, int m, int s) { return h * 3600 + m * 60 + s; }

TEST(DateTimeText, ClockValuesShowTheTimeDownToTheLastNonZeroField) {
    struct row {
        reference_date date;
        int seconds_of_day;
        const char* text;
    };
    const row rows[] = {
        {march_8_2015, hms(14, 27, 36), "2015年3月8日14时27分36秒"},
        {march_8_2015, hms(14, 27, 0), "2015年3月8日14时27分"},
        {march_8_2015, hms(14, 0, 0), "2015年3月8日14时"},
        {march_8_2015, hms(0, 0, 0), "2015年3月8日"},
        {march_8_2015, hms(0, 0, 5), "2015年3月8日0时0分5秒"},
        {march_8_2015, hms(0, 0, 7), "2015年3月8日0时0分7秒"},
        {march_8_2015, hms(0, 30, 0), "2015年3月8日0时30分"},
        {march_8_2015, hms(9, 0, 7), "2015年3月8日9时0分7秒"},
        {march_8_2015, hms(9, 3, 0), "2015年3月8日9时3分"},
        {march_8_2015, hms(13, 0, 9), "2015年3月8日13时0分9秒"},
        {march_8_2015, hms(14, 27, 59), "2015年3月8日14时27分59秒"},
        {march_8_2015, hms(14, 28, 0), "2015年3月8日14时28分"},
        {march_8_2015, hms(14, 28, 1), "2015年3月8日14时28分1秒"},
        {{2016, 2, 29}, hms(8, 5, 0), "2016年2月29日8时5分"},
        {{2016, 2, 29}, hms(0, 0, 0), "2016年2月29日"},
        {{2015, 12, 31}, hms(23, 59, 59), "2015年12月31日23时59分59秒"},
        {{1900, 2, 28}, hms(0, 0, 0), "1900年2月28日"},
        {{1900, 3, 1}, hms(0, 0, 0), "1900年3月1日"},
        {{2000, 2, 29}, hms(12, 0, 0), "2000年2月29日12时"},
        {{1899, 12, 29}, hms(6, 0, 0), "1899年12月29日6时"},
        {{9999, 12, 30}, hms(23, 59, 59), "9999年12月30日23时59分59秒"},
        {{100, 1, 2}, hms(1, 2, 3), "100年1月2日1时2分3秒"},
    };
    for (const row& r : rows) {
        const date_time_fields fields = fields_of(r.date, r.seconds_of_day);
        EXPECT_EQ(text_of(date_time_from_fields(fields)), r.text) << fields;
    }
}

TEST(DateTimeText, AnyDoubleGivesATextClampedIntoTheRange) {
    const double day_of_march_8_2015 = reference_day_number(march_8_2015);
    struct row {
        double value;
        const char* text;
    };
    const row rows[] = {
        {0.0, "1899年12月30日"},
        {-0.0, "1899年12月30日"},
        {-1.5, "1899年12月29日12时"},
        {-1.25, "1899年12月29日6时"},
        {-0.25, "1899年12月30日6时"},
        {day_of_march_8_2015 + 36000.5 / 86400, "2015年3月8日10时0分1秒"},
        {day_of_march_8_2015 + 36000.49 / 86400, "2015年3月8日10时"},
        {day_of_march_8_2015 + 86399.5 / 86400, "2015年3月9日"},
        {2958465.0, "9999年12月31日"},
        {2958465.5, "9999年12月31日"},
        {1e300, "9999年12月31日"},
        {infinity, "9999年12月31日"},
        {std::numeric_limits<double>::quiet_NaN(), "9999年12月31日"},
        {-657434.0, "100年1月1日"},
        {-657434.25, "100年1月1日"},
        {-657434.5, "100年1月1日"},
        {-1e300, "100年1月1日"},
        {-infinity, "100年1月1日"},
    };
    for (const row& r : rows) EXPECT_EQ(text_of(r.value), r.text) << "value " << r.value;
}

TEST(DateTimeValue, MatchesTheDefinitionExactly) {
    EXPECT_EQ(date_time_from_fields({2015, 3, 8, 14, 27, 36}), 42071.6025);
    EXPECT_EQ(date_time_from_fields({1899, 12, 30, 0, 0, 0}), 0.0);
    EXPECT_EQ(date_time_from_fields({1899, 12, 29, 6, 0, 0}), -1.25);
    EXPECT_EQ(date_time_from_fields({100, 1, 1, 0, 0, 0}), -657434.0);
    EXPECT_EQ(date_time_from_fields({9999, 12, 31, 0, 0, 0}), 2958465.0);
}

// Every day of the range, at midnight and at 06:00 (which lies on the other side of the day number
// before day zero), against the reference calendar in both directions. 06:00 on the first and the last
// day lies outside the range and is clamped (see the text cases).
TEST(DateTimeValue, EveryDayOfTheWholeRangeFollowsTheGregorianCalendar) {
    const int first = reference_day_number({100, 1, 1}), last = reference_day_number({9999, 12, 31});
    for (int day_number = first; day_number <= last; ++day_number) {
        const reference_date date = reference_date_of(day_number);
        for (const int seconds_of_day : {0, hms(6, 0, 0)}) {
            if (seconds_of_day != 0 && (day_number == first || day_number == last)) continue;
            const date_time_fields fields = fields_of(date, seconds_of_day);
            const double value = date_time_from_fields(fields);
            ASSERT_EQ(value, expected_value(date, seconds_of_day)) << fields << " gives " << std::hexfloat << value;
            ASSERT_EQ(date_time_to_fields(value), fields) << "value " << value;
        }
    }
}

// The clock's values give back exactly the fields they were made from.
TEST(DateTimeValue, ClockYearsRoundTripAtSeveralTimesOfDay) {
    const int times[] = {hms(0, 0, 0),  hms(0, 0, 1),  hms(0, 0, 59),   hms(0, 1, 0),   hms(0, 59, 59),
                         hms(1, 0, 0),  hms(9, 3, 7),  hms(11, 59, 59), hms(12, 0, 0),  hms(14, 27, 36),
                         hms(17, 0, 1), hms(23, 0, 0), hms(23, 59, 0),  hms(23, 59, 59)};
    const int first = reference_day_number({1970, 1, 1}), last = reference_day_number({2037, 12, 31});
    for (int day_number = first; day_number <= last; ++day_number) {
        const reference_date date = reference_date_of(day_number);
        for (const int seconds_of_day : times) {
            const date_time_fields fields = fields_of(date, seconds_of_day);
            const double value = date_time_from_fields(fields);
            ASSERT_EQ(value, expected_value(date, seconds_of_day)) << fields << " gives " << std::hexfloat << value;
            ASSERT_EQ(date_time_to_fields(value), fields) << fields;
        }
    }
}

TEST(DateTimeValue, EverySecondOfSomeDaysIsExactAndRoundTrips) {
    // Day zero and the day before it hold the time of day alone, without a day count to absorb it.
    const reference_date dates[] = {{1899, 12, 29}, {1899, 12, 30}, {1970, 1, 1},
                                    {2000, 2, 29},  march_8_2015,   {2037, 12, 31}};
    for (const reference_date& date : dates) {
        for (int seconds_of_day = 0; seconds_of_day < 86400; ++seconds_of_day) {
            const date_time_fields fields = fields_of(date, seconds_of_day);
            const double value = date_time_from_fields(fields);
            ASSERT_EQ(value, expected_value(date, seconds_of_day)) << fields << " gives " << std::hexfloat << value;
            ASSERT_EQ(date_time_to_fields(value), fields) << fields;
        }
    }
}

// The local clock at a time the test knows.
class fixed_clock final : public local_clock_platform {
public:
    local_clock_reading reading;
    local_clock_reading local_time() override { return reading; }
};

TEST(CurrentDateTime, IsTheLocalClockWithItsMillisecondsDropped) {
    fixed_clock clock;
    const scoped_install in_use(&clock, install_local_clock_platform);
    for (const std::int32_t millisecond : {0, 999}) {
        clock.reading = {{2015, 3, 8, 14, 27, 36}, millisecond};
        EXPECT_EQ(current_date_time(), date_time_from_fields({2015, 3, 8, 14, 27, 36})) << millisecond << " ms";
    }
}

}  // namespace
