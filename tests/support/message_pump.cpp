#include "tests/support/message_pump.h"

#include <algorithm>

namespace {

// How long one round waits for input at most, so that `done` is also asked about what other
// threads change.
constexpr ULONGLONG round_ms = 5;

}  // namespace

void pump_pending(const message_observer& taken) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (taken) taken(message);
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool pump_until(const std::function<bool()>& done, DWORD timeout_ms, const message_observer& taken) {
    const ULONGLONG end = GetTickCount64() + timeout_ms;
    for (;;) {
        pump_pending(taken);
        if (done && done()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(round_ms, end - now)), QS_ALLINPUT);
    }
}

void pump_for(DWORD ms, const message_observer& taken) { pump_until(nullptr, ms, taken); }
