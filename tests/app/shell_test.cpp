// The shell's preparation of the process, in the test's own process.
#include "app/shell.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cfenv>
#include <float.h>

#include "tests/support/program_window.h"
#include "ui/controls/control.h"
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

}  // namespace
