#pragma once
// Which of the system's power broadcasts is a wake that restarts the countdown. After each wake
// the system sends PBT_APMRESUMEAUTOMATIC, and PBT_APMRESUMESUSPEND as well when the user woke it
// or is there later (which may be long after an unattended wake): both stand for the same wake.
// The first resume after each PBT_APMSUSPEND is the wake, or the first at all while no suspend has
// been announced; the others do nothing. Platform-independent.
#include <cstdint>

// WM_POWERBROADCAST's events (wParam) that count.
namespace power_event {
constexpr std::uint32_t suspend = 0x4;            // PBT_APMSUSPEND: the computer is about to sleep
constexpr std::uint32_t resume_suspend = 0x7;     // PBT_APMRESUMESUSPEND: woken, the user is there
constexpr std::uint32_t resume_automatic = 0x12;  // PBT_APMRESUMEAUTOMATIC: woken, sent on every wake
}  // namespace power_event

class resume_broadcasts {
public:
    // Whether the broadcast `event` is a wake not taken yet; each call moves the sequence on.
    bool is_new_wake(std::uint32_t event);

private:
    bool wake_taken_ = false;  // since the last suspend, or since the start
};
