#include "tests/support/test_local_clock.h"

SYSTEMTIME moved_by(const SYSTEMTIME& from, LONGLONG ms) {
    FILETIME t;
    SystemTimeToFileTime(&from, &t);
    ULARGE_INTEGER v{{t.dwLowDateTime, t.dwHighDateTime}};
    v.QuadPart += ms * 10000;  // 100 ns units
    t = {v.LowPart, v.HighPart};
    SYSTEMTIME moved;
    FileTimeToSystemTime(&t, &moved);
    return moved;
}

void test_local_clock::set(const SYSTEMTIME& time) {
    const std::lock_guard<std::mutex> held(lock_);
    set_time_ = time;
    set_at_tick_ = GetTickCount64();
}

local_clock_reading test_local_clock::local_time() {
    const std::lock_guard<std::mutex> held(lock_);
    const SYSTEMTIME now = moved_by(set_time_, static_cast<LONGLONG>(GetTickCount64() - set_at_tick_));
    last_.reading = {{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond}, now.wMilliseconds};
    ++last_.count;
    return last_.reading;
}

test_local_clock::taken test_local_clock::last_taken() const {
    const std::lock_guard<std::mutex> held(lock_);
    return last_;
}
