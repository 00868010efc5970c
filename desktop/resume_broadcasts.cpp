#include "desktop/resume_broadcasts.h"

#include <utility>

bool resume_broadcasts::is_new_wake(std::uint32_t event) {
    switch (event) {
        case power_event::suspend:
            wake_taken_ = false;
            return false;
        case power_event::resume_suspend:
        case power_event::resume_automatic:
            return !std::exchange(wake_taken_, true);
        default:
            return false;
    }
}
