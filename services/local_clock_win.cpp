#include "services/local_clock.h"

#include <windows.h>

date_time_fields read_local_clock() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}
