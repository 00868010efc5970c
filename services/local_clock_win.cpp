#include <windows.h>

#include "services/local_clock.h"

local_clock_reading system_local_clock::local_time() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond}, now.wMilliseconds};
}
