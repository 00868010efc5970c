// The real Win32 functions behind the power actions, and the seam through which the program's
// requests reach them.
#include <windows.h>

#include "services/power_platform.h"

static_assert(platform_value::win32_nt == VER_PLATFORM_WIN32_NT);
static_assert(platform_value::token_adjust_privileges == TOKEN_ADJUST_PRIVILEGES);
static_assert(platform_value::token_query == TOKEN_QUERY);
static_assert(platform_value::privilege_enabled == SE_PRIVILEGE_ENABLED);
static_assert(platform_value::exit_log_off == EWX_LOGOFF);
static_assert(platform_value::exit_shut_down == EWX_SHUTDOWN);
static_assert(platform_value::exit_reboot == EWX_REBOOT);
static_assert(platform_value::exit_force == EWX_FORCE);
static_assert(platform_value::exit_power_off == EWX_POWEROFF);
static_assert(sizeof(OSVERSIONINFOA) == 148);

namespace {

class win32_power_platform final : public power_platform {
public:
    std::uint32_t platform_id() override {
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        GetVersionExA(&version);
        return version.dwPlatformId;
    }

    bool open_process_token(std::uint32_t access, token_handle& token) override {
        HANDLE handle = nullptr;
        const bool opened = OpenProcessToken(GetCurrentProcess(), access, &handle) != FALSE;
        token = handle;
        return opened;
    }

    bool lookup_privilege_value(const char* name, privilege_id& id) override {
        LUID luid{};
        const bool found = LookupPrivilegeValueA(nullptr, name, &luid) != FALSE;
        id = {luid.LowPart, luid.HighPart};
        return found;
    }

    bool adjust_token_privileges(token_handle token, privilege_id id, std::uint32_t attributes) override {
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Luid = {id.low_part, id.high_part};
        privileges.Privileges[0].Attributes = attributes;
        return AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) != FALSE;
    }

    std::uint32_t last_error() override { return GetLastError(); }

    void close_token(token_handle token) override { CloseHandle(token); }

    std::int32_t exit_windows(std::uint32_t flags, std::uint32_t reason) override {
        return ExitWindowsEx(flags, reason);
    }

    std::int32_t set_system_power_state(bool suspend, bool force) override {
        return SetSystemPowerState(suspend, force);
    }

    void turn_display_off(window_handle window) override {
        DefWindowProcA(static_cast<HWND>(window), WM_SYSCOMMAND, SC_MONITORPOWER, display_off);
    }

private:
    static constexpr LPARAM display_off = 2;  // SC_MONITORPOWER: "the display is being shut off"
};

platform_seam<power_platform, win32_power_platform> seam;

}  // namespace

power_platform& system_power_platform() { return seam.system(); }

power_platform& active_power_platform() { return seam.active(); }

power_platform* install_power_platform(power_platform* platform) { return seam.install(platform); }
