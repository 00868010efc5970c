#pragma once
// The computer's local date and time as the operating system presents it (time zone and daylight
// saving applied), to the millisecond, through a platform seam (services/platform_seam.h): tests
// install a clock whose time they know.
#include <cstdint>

#include "services/date_time.h"

struct local_clock_reading {
    date_time_fields time;
    std::int32_t millisecond = 0;  // 0 to 999
};

class local_clock_platform {
public:
    // GetLocalTime; the C library's local time in the native build.
    virtual local_clock_reading local_time() = 0;

protected:
    ~local_clock_platform() = default;
};

// The system's clock (services/local_clock_win.cpp, services/local_clock_posix.cpp).
class system_local_clock final : public local_clock_platform {
public:
    local_clock_reading local_time() override;
};

// The installation of the clock in use.
local_clock_platform* install_local_clock_platform(local_clock_platform* platform);

// The local time now, on the clock in use.
local_clock_reading read_local_clock();
