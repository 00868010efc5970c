// The shell's preparation of the process, in the test's own process.
#include "app/shell.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cfenv>
#include <float.h>

namespace {

TEST(ProcessPreparation, ErrorModeKeepsWhatWasInheritedAndTurnsTheTwoBoxesOff) {
    const UINT before = GetErrorMode();
    for (const UINT inherited : {0u, static_cast<UINT>(SEM_NOGPFAULTERRORBOX),
                                 static_cast<UINT>(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX)}) {
        SetErrorMode(inherited);
        prepare_process();
        EXPECT_EQ(GetErrorMode(), inherited | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX) << "inherited " << inherited;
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

}  // namespace
