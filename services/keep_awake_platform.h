#pragma once
// The system functions that keep the system awake, behind an interface, so that tests can record
// every call; the program uses the real ones. No Windows headers here.
#include <string>

#include "services/platform_seam.h"

using power_request_handle = void*;

class keep_awake_platform {
public:
    // SetThreadExecutionState: ES_CONTINUOUS, with ES_SYSTEM_REQUIRED when `system_required`.
    // Never the display.
    virtual void set_execution_state(bool system_required) = 0;
    // PowerCreateRequest with `reason` (GBK) as its simple reason string, then
    // PowerSetRequest(PowerRequestSystemRequired). Null when the functions are missing (before
    // Windows 7) or either call fails; nothing is left open then.
    virtual power_request_handle create_system_request(const std::string& reason) = 0;
    // PowerClearRequest(PowerRequestSystemRequired) and CloseHandle.
    virtual void end_system_request(power_request_handle request) = 0;

protected:
    ~keep_awake_platform() = default;
};

// Windows build only: the platform in use and its installation (see services/platform_seam.h).
keep_awake_platform& active_keep_awake_platform();
keep_awake_platform* install_keep_awake_platform(keep_awake_platform* platform);
