// The real platform, limited to what is safe to run: the family, the privilege step, and turning
// the display off with the window's default procedure stood in for. Its shutdown and sleep
// requests are never called here; the installed-platform path is checked with a recording
// platform only.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <vector>

#include "services/clock_platform.h"
#include "services/power_requests.h"
#include "tests/support/import_hook.h"
#include "tests/support/recording_power_platform.h"

namespace {

// The attributes of the shutdown privilege in this process's token; -1 when it is not listed.
long shutdown_privilege_attributes() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return -1;
    DWORD size = 0;
    GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    long attributes = -1;
    LUID shutdown{};
    if (size && GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size) &&
        LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &shutdown)) {
        const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
        for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
            const LUID& id = privileges->Privileges[i].Luid;
            if (id.LowPart == shutdown.LowPart && id.HighPart == shutdown.HighPart)
                attributes = static_cast<long>(privileges->Privileges[i].Attributes);
        }
    }
    CloseHandle(token);
    return attributes;
}

// The value the next new handle of the process gets. A closed handle's slot is given out again, so a
// handle left open in between shows as a different value.
HANDLE next_handle_value() {
    HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    CloseHandle(probe);
    return probe;
}

void disable_shutdown_privilege() {
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token));
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    ASSERT_TRUE(LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid));
    ASSERT_TRUE(AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr));
    CloseHandle(token);
}

TEST(SystemPowerPlatform, ReportsTheNtFamily) {
    EXPECT_EQ(system_power_platform().platform_id(), platform_value::win32_nt);
}

TEST(SystemPowerPlatform, EnablesTheShutdownPrivilegeWithoutLeakingTheToken) {
    disable_shutdown_privilege();
    ASSERT_EQ(shutdown_privilege_attributes() & SE_PRIVILEGE_ENABLED, 0) << "could not disable it first";
    const HANDLE free_before = next_handle_value();
    for (int call = 0; call < 20; ++call) ASSERT_EQ(enable_shutdown_privilege(system_power_platform()), 1);
    EXPECT_EQ(next_handle_value(), free_before) << "process token handles were left open";
    EXPECT_NE(shutdown_privilege_attributes() & SE_PRIVILEGE_ENABLED, 0) << "the privilege is not enabled";
}

// The calls of DefWindowProcA that command the display; the others go on to Windows.
struct default_procedure_call {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};
std::vector<default_procedure_call> display_commands;
import_hook* default_procedure_hook = nullptr;

LRESULT WINAPI recording_default_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_MONITORPOWER) {
        display_commands.push_back({window, message, wparam, lparam});
        return 0;
    }
    return default_procedure_hook->original<decltype(&DefWindowProcA)>()(window, message, wparam, lparam);
}

TEST(SystemPowerPlatform, TurnsTheDisplayOffThroughTheWindowsDefaultProcedure) {
    const HWND window =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    display_commands.clear();
    {
        import_hook hook("user32.dll", "DefWindowProcA", reinterpret_cast<const void*>(recording_default_procedure));
        ASSERT_TRUE(hook.installed());
        default_procedure_hook = &hook;
        system_power_platform().turn_display_off(window);
        default_procedure_hook = nullptr;
    }
    DestroyWindow(window);
    ASSERT_EQ(display_commands.size(), 1u);
    EXPECT_EQ(display_commands[0].window, window);
    EXPECT_EQ(display_commands[0].message, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(display_commands[0].wparam, static_cast<WPARAM>(SC_MONITORPOWER));
    EXPECT_EQ(display_commands[0].lparam, 2) << "2: the display is being shut off";
}

// Clocks that stand still unless the test moves them.
class stepping_clocks final : public clock_platform {
public:
    std::uint32_t tick = 0xFFFFF000;  // wraps during a long request
    std::uint64_t unbiased = 5000000;
    bool has_unbiased_time = true;

    std::uint32_t tick_count_ms() override { return tick; }
    std::optional<std::uint64_t> unbiased_time_ms() override {
        return has_unbiased_time ? std::optional<std::uint64_t>(unbiased) : std::nullopt;
    }
};

TEST(InstalledPowerPlatform, TellsWhatTheLastSleepRequestCameToOnce) {
    recording_power_platform recorder;
    stepping_clocks clocks;
    const scoped_install power_in_use(&recorder, install_power_platform);
    const scoped_install clocks_in_use(&clocks, install_clock_platform);
    take_sleep_outcome();  // whatever an earlier test left
    EXPECT_EQ(take_sleep_outcome(), std::nullopt) << "no request made";

    struct request_case {
        const char* what;
        std::int32_t answer;
        bool unbiased_time;
        std::uint32_t tick_ran_ms, worked_ms;  // during the request
        std::optional<std::uint32_t> slept_ms;
    };
    const request_case cases[] = {
        {"slept 8 s and came back", 1, true, 8000, 40, 7960},
        {"came back at once without a sleep, as on Modern Standby", 1, true, 16, 16, 0},
        {"refused", 0, true, 0, 0, 0},
        {"the unbiased time a little ahead of the tick count", 1, true, 15, 31, 0},
        {"before Windows 7: only the answer", 1, false, 8000, 40, std::nullopt},
    };
    for (const request_case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.request_answer = c.answer;
        clocks.has_unbiased_time = c.unbiased_time;
        recorder.while_requested = [&] {
            clocks.tick += c.tick_ran_ms;
            clocks.unbiased += c.worked_ms;
        };
        perform_power_action(power_type::sleep, 1);
        const std::optional<sleep_outcome> outcome = take_sleep_outcome();
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->answer, c.answer);
        EXPECT_EQ(outcome->slept_ms, c.slept_ms);
        EXPECT_EQ(take_sleep_outcome(), std::nullopt) << "taken twice";
    }

    recorder.request_answer = 1;
    perform_power_action(power_type::sleep, 1);
    recorder.request_answer = 0;
    perform_power_action(power_type::sleep, 1);
    EXPECT_EQ(take_sleep_outcome().value().answer, 0) << "the last of two";
    perform_power_action(power_type::shut_down, 1);
    perform_power_action(power_type::hibernate, 1);
    EXPECT_EQ(take_sleep_outcome(), std::nullopt) << "no sleep request among them";
    recorder.error_after_adjustment = 1300;  // the account lacks the shutdown privilege
    perform_power_action(power_type::sleep, 1);
    EXPECT_EQ(take_sleep_outcome(), std::nullopt) << "the request never reached the platform";

    recorder.calls.clear();
    turn_display_off(reinterpret_cast<window_handle>(0x1234));
    EXPECT_TRUE(sequence_matches(recorder.calls.entries(), {"turn_display_off(0x1234)"}));
}

TEST(InstalledPowerPlatform, ReplacesTheRealOneUntilRemoved) {
    recording_power_platform recorder;
    recorder.family = 1;  // consumer family: no token calls
    const scoped_install removed_at_the_end(&recorder, install_power_platform);
    ASSERT_EQ(install_power_platform(nullptr), &recorder);
    ASSERT_EQ(install_power_platform(&recorder), &system_power_platform()) << "none installed: the real one";
    // Proven to reach the recorder before any request is made through it.
    ASSERT_EQ(enable_shutdown_privilege(active_power_platform()), 1);
    ASSERT_TRUE(sequence_matches(recorder.calls.entries(), {"platform_id()"}));
    recorder.request_answer = 0;
    EXPECT_EQ(perform_power_action(power_type::shut_down, 1), 0);
    EXPECT_TRUE(sequence_matches(recorder.calls.entries(),
                                 {"platform_id()", "platform_id()", "platform_id()", "exit_windows(5, 0)"}));
    EXPECT_EQ(install_power_platform(nullptr), &recorder);
    recorder.calls.clear();
    EXPECT_EQ(enable_shutdown_privilege(active_power_platform()), 1);
    EXPECT_TRUE(recorder.calls.entries().empty()) << "the removed platform was still used";
}

TEST(InstalledPowerPlatform, IsPutBackWhenItsScopeEnds) {
    recording_power_platform outer;
    recording_power_platform inner;
    outer.family = inner.family = 1;  // consumer family: no token calls
    {
        const scoped_install outer_in_use(&outer, install_power_platform);
        {
            const scoped_install inner_in_use(&inner, install_power_platform);
            enable_shutdown_privilege(active_power_platform());
        }
        enable_shutdown_privilege(active_power_platform());
    }
    EXPECT_EQ(inner.calls.entries().size(), 1u);
    EXPECT_EQ(outer.calls.entries().size(), 1u) << "the outer platform came back when the inner one went";
    EXPECT_EQ(enable_shutdown_privilege(active_power_platform()), 1);  // the real platform again
    EXPECT_EQ(inner.calls.entries().size() + outer.calls.entries().size(), 2u) << "a platform outlived its scope";
}

}  // namespace
