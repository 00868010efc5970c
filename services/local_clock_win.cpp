#include "services/local_clock.h"

#include <windows.h>

namespace {

date_time_fields fields_of(const SYSTEMTIME& t) { return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond}; }

}  // namespace

date_time_fields read_local_clock() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return fields_of(now);
}

local_clock_reading read_local_clock_ms() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {fields_of(now), now.wMilliseconds};
}
