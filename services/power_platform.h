#pragma once
// The operating-system functions behind the power actions. The decision logic only talks to this
// interface, so tests can record every call and script every answer; the program uses the real
// Win32 one. No Windows headers here: the values below are the Win32 ones (checked where the real
// platform is built).
#include <cstdint>

#include "services/platform_seam.h"

namespace platform_value {
constexpr std::uint32_t win32_nt = 2;                    // VER_PLATFORM_WIN32_NT
constexpr std::uint32_t token_adjust_privileges = 0x20;  // TOKEN_ADJUST_PRIVILEGES
constexpr std::uint32_t token_query = 0x08;              // TOKEN_QUERY
constexpr std::uint32_t privilege_enabled = 2;           // SE_PRIVILEGE_ENABLED
constexpr std::uint32_t exit_log_off = 0;                // EWX_LOGOFF
constexpr std::uint32_t exit_shut_down = 1;              // EWX_SHUTDOWN
constexpr std::uint32_t exit_reboot = 2;                 // EWX_REBOOT
constexpr std::uint32_t exit_force = 4;                  // EWX_FORCE
constexpr std::uint32_t exit_power_off = 8;              // EWX_POWEROFF
}  // namespace platform_value

using token_handle = void*;
using window_handle = void*;  // HWND

// A locally unique identifier (LUID) naming a privilege.
struct privilege_id {
    std::uint32_t low_part = 0;
    std::int32_t high_part = 0;
};

class power_platform {
public:
    // dwPlatformId from GetVersionExA; asked afresh on every call.
    virtual std::uint32_t platform_id() = 0;
    // OpenProcessToken on the current process.
    virtual bool open_process_token(std::uint32_t access, token_handle& token) = 0;
    // LookupPrivilegeValueA on the local system.
    virtual bool lookup_privilege_value(const char* name, privilege_id& id) = 0;
    // AdjustTokenPrivileges with a set of one privilege, no previous state asked for.
    virtual bool adjust_token_privileges(token_handle token, privilege_id id, std::uint32_t attributes) = 0;
    virtual std::uint32_t last_error() = 0;
    virtual void close_token(token_handle token) = 0;
    virtual std::int32_t exit_windows(std::uint32_t flags, std::uint32_t reason) = 0;
    virtual std::int32_t set_system_power_state(bool suspend, bool force) = 0;
    // DefWindowProcA(window, WM_SYSCOMMAND, SC_MONITORPOWER, 2): the display is switched off, which
    // on a computer without S1-S3 sleep lets it enter its low-power idle (Modern Standby).
    virtual void turn_display_off(window_handle window) = 0;

protected:
    ~power_platform() = default;
};

// Windows build only: the real platform, the one in use, on which the program makes its requests
// (services/power_requests.h), and its installation (see services/platform_seam.h). Tests install
// a recording platform here so that no real request is made.
power_platform& system_power_platform();
power_platform& active_power_platform();
power_platform* install_power_platform(power_platform* platform);
