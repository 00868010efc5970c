// Built apart from the tests' GBK texts: the library's <chrono> holds a literal that GBK cannot encode.
#include "tests/services/reference_calendar.h"

#include <chrono>

namespace {
using namespace std::chrono;
constexpr sys_days day_zero{year{1899} / December / 30};
}  // namespace

int reference_day_number(const reference_date& date) {
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    return (sys_days{ymd} - day_zero).count();
}

reference_date reference_date_of(int day_number) {
    const year_month_day ymd{day_zero + days{day_number}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}
