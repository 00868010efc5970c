#pragma once
// A local clock for Windows-side tests that shows the time the test sets and runs on from it with
// the tick count, as the system's clock runs, so that every time the program names follows from
// it: one answer. It remembers the last reading it gave, which the GUI thread takes and a second
// thread may read.
#include <windows.h>

#include <mutex>

#include "services/local_clock.h"

// A local time moved on by `ms` milliseconds (back for a negative count).
SYSTEMTIME moved_by(const SYSTEMTIME& from, LONGLONG ms);

class test_local_clock final : public local_clock_platform {
public:
    // From now on the clock shows `time`, running on.
    void set(const SYSTEMTIME& time);

    local_clock_reading local_time() override;

    // The last reading given, and how many have been given.
    struct taken {
        local_clock_reading reading;
        unsigned count = 0;
    };
    taken last_taken() const;

private:
    mutable std::mutex lock_;
    SYSTEMTIME set_time_{1601, 1, 1, 1, 0, 0, 0, 0};
    ULONGLONG set_at_tick_ = 0;
    taken last_;
};
