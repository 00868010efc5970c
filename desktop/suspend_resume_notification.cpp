// The functions are of Windows 8 and looked up at run time, so that the program still starts
// without them.
#include "desktop/suspend_resume_notification.h"

namespace {

template <typename Function>
Function user_function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

}  // namespace

void suspend_resume_notification::register_window(HWND window) {
    if (const auto register_for =
            user_function<decltype(&RegisterSuspendResumeNotification)>("RegisterSuspendResumeNotification"))
        registration_ = register_for(window, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void suspend_resume_notification::unregister() {
    if (!registration_) return;
    if (const auto unregister_from =
            user_function<decltype(&UnregisterSuspendResumeNotification)>("UnregisterSuspendResumeNotification"))
        unregister_from(registration_);
    registration_ = nullptr;
}
