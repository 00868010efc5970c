// Loaded into the real program by window_probe's "slept" command: makes the program's clocks show
// a sleep of the computer that has just ended, as Wine's machine never sleeps. The program reads
// the tick count through its import of GetTickCount and the unbiased interrupt time through
// GetProcAddress; across a sleep the first runs on and the second stands still, so moving the
// first forward at once looks to the program as a sleep of that length that ended now.
//
// The probe installs slept_clock_hook with SetWindowsHookEx(WH_GETMESSAGE, ...) for the thread of
// the program's window, which loads this library into the program, and posts the registered
// message "quorvel_test_slept" to that window with wParam = the milliseconds slept. When the
// program's message loop takes the message, the hook points the program's import of GetTickCount
// at a stand-in that adds every such sleep, turns the message into WM_NULL and sets the event
// "quorvel_test_slept", which the probe waits for. The library pins itself: the stand-in stays
// when the probe has gone.
#include <windows.h>

#include "tests/support/import_hook.h"

namespace {

DWORD slept_ms = 0;
import_hook* tick_count_hook = nullptr;

DWORD WINAPI tick_count_after_sleeps() { return tick_count_hook->original<decltype(&GetTickCount)>()() + slept_ms; }

UINT slept_message() {
    static const UINT message = RegisterWindowMessageA("quorvel_test_slept");
    return message;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK slept_clock_hook(int code, WPARAM removed, LPARAM message) {
    auto* msg = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && msg->message == slept_message()) {
        if (!tick_count_hook) {
            HMODULE self = nullptr;
            GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                               reinterpret_cast<LPCSTR>(&slept_clock_hook), &self);
            tick_count_hook =
                new import_hook("kernel32.dll", "GetTickCount", reinterpret_cast<const void*>(tick_count_after_sleeps));
        }
        slept_ms += static_cast<DWORD>(msg->wParam);
        msg->message = WM_NULL;
        if (const HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, "quorvel_test_slept")) {
            SetEvent(done);
            CloseHandle(done);
        }
    }
    return CallNextHookEx(nullptr, code, removed, message);
}
