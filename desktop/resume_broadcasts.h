#pragma once
// Which of the signs of a wake restarts the countdown, so that each wake restarts it once. After
// each wake the system sends PBT_APMRESUMEAUTOMATIC, and PBT_APMRESUMESUSPEND as well when the
// user woke it or is there later (which may be long after an unattended wake): both stand for the
// same wake. The first resume after each PBT_APMSUSPEND is the wake, or the first at all while no
// suspend has been announced; the others do nothing. The program sees a wake itself too, often
// before the broadcasts arrive, or where none comes: a tick of its clock that the computer slept
// through, an overdue firing, a sleep request of its own that slept. A wake taken so makes the
// later broadcasts of it change nothing, and a tick that slept through a wake taken since the
// last tick is no new wake. Platform-independent.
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
    // Whether a tick of the clock that the computer slept through (`slept_through`) is a wake not
    // taken yet. Every tick, slept through or not, moves the sequence on.
    bool is_new_wake_at_tick(bool slept_through);
    // The program took a wake that it noticed itself.
    void take_wake();

private:
    bool wake_taken_ = false;        // since the last suspend, or since the start
    bool taken_since_tick_ = false;  // since the clock's last tick
};
