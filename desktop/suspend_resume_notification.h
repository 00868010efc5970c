#pragma once
// A window's registration for the system's suspend and resume broadcasts. On computers whose sleep
// is the low-power idle of S0 (Modern Standby), a window hears PBT_APMSUSPEND and the resumes only
// once registered. RegisterSuspendResumeNotification exists from Windows 8 on: where it is
// missing, the window hears what the system broadcasts to every window, as before.
#include <windows.h>

class suspend_resume_notification {
public:
    // Registers `window` (DEVICE_NOTIFY_WINDOW_HANDLE); no registration where Windows lacks the
    // function or refuses.
    void register_window(HWND window);
    // The window goes: the registration is cancelled. Nothing happens without one.
    void unregister();

private:
    HPOWERNOTIFY registration_ = nullptr;
};
