#include <time.h>

#include <ctime>

#include "services/local_clock.h"

local_clock_reading system_local_clock::local_time() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec},
            static_cast<std::int32_t>(now.tv_nsec / 1000000)};
}
