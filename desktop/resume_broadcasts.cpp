#include "desktop/resume_broadcasts.h"

#include <utility>

bool resume_broadcasts::is_new_wake(std::uint32_t event) {
    switch (event) {
        case power_event::suspend:
            wake_taken_ = false;
            return false;
        case power_event::resume_suspend:
        case power_event::resume_automatic:
            if (wake_taken_) return false;
            take_wake();
            return true;
        default:
            return false;
    }
}

bool resume_broadcasts::is_new_wake_at_tick(bool slept_through) {
    // A tick's interval spans the whole sleep: a wake taken since the last tick was this one.
    const bool taken = std::exchange(taken_since_tick_, false);
    const bool new_wake = slept_through && !taken;
    if (new_wake) wake_taken_ = true;
    return new_wake;
}

void resume_broadcasts::take_wake() {
    wake_taken_ = true;
    taken_since_tick_ = true;
}
