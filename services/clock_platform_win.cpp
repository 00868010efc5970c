// The real clocks. The unbiased interrupt time exists from Windows 7 on and is looked up at run
// time, so that the program still starts on Vista.
#include <windows.h>

#include "services/clock_platform.h"

namespace {

class win32_clock_platform final : public clock_platform {
public:
    std::uint32_t tick_count_ms() override { return GetTickCount(); }

    std::optional<std::uint64_t> unbiased_time_ms() override {
        ULONGLONG hundred_ns = 0;
        if (!query_ || !query_(&hundred_ns)) return std::nullopt;
        return hundred_ns / 10000;
    }

private:
    using query_fn = BOOL(WINAPI*)(PULONGLONG);
    const query_fn query_ = reinterpret_cast<query_fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryUnbiasedInterruptTime")));
};

platform_seam<clock_platform, win32_clock_platform> seam;

}  // namespace

clock_platform& active_clock_platform() { return seam.active(); }

clock_platform* install_clock_platform(clock_platform* platform) { return seam.install(platform); }

clock_reading read_clocks() {
    clock_platform& clocks = seam.active();
    return {clocks.tick_count_ms(), clocks.unbiased_time_ms()};
}
