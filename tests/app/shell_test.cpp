// The shell's preparation of the process and its message loop, in the test's own process; its
// fatal report while a countdown is armed, in a process of its own.
#include "app/shell.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <float.h>
#include <string>
#include <string_view>

#include "scheduler/outside_update.h"
#include "services/keep_awake_platform.h"
#include "services/power_platform.h"
#include "tests/support/file_contents.h"
#include "tests/support/message_box_watch.h"
#include "tests/support/program_window.h"
#include "tests/support/recording_keep_awake_platform.h"
#include "tests/support/recording_notification_platform.h"
#include "tests/support/recording_power_platform.h"
#include "tests/support/recording_taskbar_platform.h"
#include "ui/controls/control.h"
#include "ui/controls/properties.h"
#include "ui/loaded_window.h"
#include "ui/main_window_ids.h"
#include "ui/window_registry.h"

namespace {

TEST(ProcessPreparation, ErrorModeKeepsWhatWasInheritedAndTurnsTheTwoBoxesOff) {
    const UINT before = GetErrorMode();
    for (const UINT inherited : {0u, static_cast<UINT>(SEM_NOGPFAULTERRORBOX),
                                 static_cast<UINT>(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX)}) {
        SetErrorMode(inherited);
        prepare_process();
        EXPECT_EQ(GetErrorMode(), inherited | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)
            << "inherited " << inherited;
    }
    SetErrorMode(before);
}

TEST(ProcessPreparation, FloatingPointEnvironmentIsMaskedAndRoundsToNearest) {
    struct row {
        const char* what;
        int rounding;
        unsigned int unmasked;
    };
    const row rows[] = {
        {"upward, zero-divide unmasked", FE_UPWARD, _EM_ZERODIVIDE},
        {"toward zero, invalid and overflow unmasked", FE_TOWARDZERO, _EM_INVALID | _EM_OVERFLOW},
        {"downward, all masked", FE_DOWNWARD, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(std::fesetround(r.rounding), 0);
        _controlfp(_MCW_EM & ~r.unmasked, _MCW_EM);
        ASSERT_EQ(_controlfp(0, 0) & _MCW_EM, _MCW_EM & ~r.unmasked) << "the test could not unmask";
        reset_floating_point_environment();
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
        EXPECT_EQ(_controlfp(0, 0) & _MCW_EM, static_cast<unsigned int>(_MCW_EM)) << "an exception is unmasked";
        volatile double zero = 0.0;
        EXPECT_TRUE(1.0 / zero > 1e308) << "division by zero gives infinity instead of trapping";
    }
}

TEST(MessageLoop, ReturnsAtOnceWithoutALoadedWindow) {
    ASSERT_FALSE(any_loaded_window_alive());
    // A loop that ran would take the marker and then the quit message, and so end anyway; one
    // that returns at once leaves both waiting.
    constexpr UINT marker = WM_APP + 5;
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), marker, 0, 0));
    PostQuitMessage(0);
    run_message_loop();
    set_message_loop_running(false);
    MSG m;
    EXPECT_TRUE(PeekMessageA(&m, nullptr, marker, marker, PM_REMOVE)) << "the loop took a posted message";
    EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the loop took the quit message";
}

void ignore_event() {}
handler_fn ignoring_resolver(std::string_view) { return ignore_event; }

bool gave_up = false;
void CALLBACK give_up(HWND, UINT, UINT_PTR, DWORD) {
    gave_up = true;
    if (window_object* w = find_loaded_window(ids::窗口)) DestroyWindow(w->hwnd());
}

TEST(MessageLoop, OffersKeysToTheWindowAndEndsWhenItCloses) {
    window_object* window = load_window(program_main_window(), ignoring_resolver);
    ASSERT_NE(window, nullptr);
    const HWND edit = window->find_control(ids::编辑框1)->hwnd();
    // Esc reaches the read-only edit box first; only the loop's offer to the window closes it.
    PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    gave_up = false;
    const UINT_PTR guard = SetTimer(nullptr, 0, 10000, give_up);
    run_message_loop();
    KillTimer(nullptr, guard);
    set_message_loop_running(false);
    EXPECT_FALSE(gave_up) << "Esc did not close the window; the loop was ended from outside";
    EXPECT_FALSE(any_loaded_window_alive());
}

// --- The fatal report while a shutdown is armed, in a re-launched process ---------------------

constexpr std::string_view report_while_armed_option = "--report-while-armed";

// What the main window holds outside itself, as the recording platforms of the re-launched
// process have it: "awake=1 icon=1 overlay=1 bar=1" while all of it is held.
struct outside_recorders {
    recording_keep_awake_platform awake;
    recording_notification_platform icons;
    recording_taskbar_platform taskbar;

    std::string held() const {
        const std::vector<taskbar_call> overlays = taskbar.of("overlay"), states = taskbar.of("state");
        const bool overlay = !overlays.empty() && overlays.back().icon;
        const bool bar = !states.empty() && states.back().state != countdown_state::none;
        return "awake=" + std::to_string(awake.system_required()) + " icon=" + std::to_string(icons.icon_shown()) +
               " overlay=" + std::to_string(overlay) + " bar=" + std::to_string(bar);
    }
};
outside_recorders* recorders = nullptr;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A thread timer, run by the report's own message loop: notes what is held while the report is
// up, then answers it.
void CALLBACK note_the_report(HWND, UINT, UINT_PTR timer, DWORD) {
    const auto report = find_message_box(GetCurrentThreadId());
    if (!report) return;
    KillTimer(nullptr, timer);
    say("report: " + recorders->held());
    press_button(report->window, IDOK);
}

// In the re-launched process: the program's window armed to shut down in an hour, its taskbar
// button announced, then a fault of the controls.
int report_while_armed() {
    static outside_recorders outside;
    static recording_power_platform power;  // nothing may reach the real one
    recorders = &outside;
    static const scoped_install awake_in_use(&outside.awake, install_keep_awake_platform);
    static const scoped_install icons_in_use(&outside.icons, install_notification_platform);
    static const scoped_install taskbar_in_use(&outside.taskbar, install_taskbar_platform);
    static const scoped_install power_in_use(&power, install_power_platform);
    initialise_shell();
    load_startup_window(ids::窗口);
    SendMessageA(find_loaded_window(ids::窗口)->hwnd(), RegisterWindowMessageA("TaskbarButtonCreated"), 0, 0);
    write_property(ids::窗口, ids::时钟1, property::period, -1, 3600000);
    update_outside_view();
    say("armed: " + outside.held());
    SetTimer(nullptr, 0, 20, note_the_report);
    read_property(ids::窗口, 0x1601FFFF, property::text);  // no such control: the fatal report
    return 4;                                              // the fault was not reported
}

TEST(FatalReport, WhileArmedTheWindowGivesUpWhatItHoldsOutsideBeforeTheBoxShows) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring log = std::wstring(temp) + L"quorvel-report-while-armed.log";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE output = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" " +
                           std::wstring(report_while_armed_option.begin(), report_while_armed_option.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW(exe, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child));
    CloseHandle(output);
    const bool ended = WaitForSingleObject(child.hProcess, 30000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(child.hProcess, 99);
    DWORD exit_code = 0;
    GetExitCodeProcess(child.hProcess, &exit_code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    ASSERT_TRUE(ended) << "the report was not answered";
    EXPECT_EQ(exit_code, 0xFFFFFFFFu);
    EXPECT_EQ(read_file(log), "armed: awake=1 icon=1 overlay=1 bar=1\r\nreport: awake=0 icon=0 overlay=0 bar=0\r\n");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == report_while_armed_option) return report_while_armed();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
