#pragma once
// The countdown of 时钟1 as the controls hold it at one moment, and what its next firing does.
// Platform-independent: every decision about the outside of the window starts from it.
#include <cstdint>

#include "desktop/desktop_view.h"

struct countdown_moment {
    std::int32_t period_ms = 0;     // 0: nothing armed
    std::uint32_t interval_ms = 0;  // the current interval: the period with any postponement
    std::uint32_t elapsed_ms = 0;   // since the current interval started
    bool shutdown_ticked = false, sleep_ticked = false;
};

// What is left of the current interval, 0 once it has run out.
std::uint32_t remaining_ms(const countdown_moment& m);

// What the next firing asks for: none while nothing is armed or neither box is ticked; with both
// ticked, the shutdown, which the firing asks for first.
armed_action next_action(const countdown_moment& m);
