// The first time the pointer comes over a skinned control, the skin asks for the leave from user32
// itself: no library is loaded for it. This suite links nothing but what the program's skin links.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "tests/support/message_pump.h"
#include "tests/ui/style/paint_fixture.h"
#include "ui/style/skin.h"

namespace {

// The names of the modules loaded into this process, in lower case.
std::set<std::string> loaded_modules() {
    std::set<std::string> names;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    if (snapshot == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "no module snapshot, error " << GetLastError();
        return names;
    }
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32First(snapshot, &module); more; more = Module32Next(snapshot, &module)) {
        std::string name = module.szModule;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        names.insert(name);
    }
    CloseHandle(snapshot);
    return names;
}

TEST(FirstHover, AsksForTheLeaveWithoutLoadingALibrary) {
    control_host host("BUTTON", "确定", BS_PUSHBUTTON, 90, 28);
    set_skin_style_number(3);
    attach_skin(host.control());
    host.settle();
    const std::set<std::string> before = loaded_modules();
    ASSERT_TRUE(before.count("user32.dll")) << "the snapshot lists no modules";
    EXPECT_FALSE(before.count("comctl32.dll")) << "this suite must not link the common controls";

    // The pointer is elsewhere: the skin sees it and brings the leave about itself.
    SendMessageA(host.control(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    const skinned_control* record = find_skinned_control(host.control());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->state & skin_state::hot) << "the move did not make the button hot";
    EXPECT_TRUE(pump_until([record] { return !(record->state & skin_state::hot); }, 5000)) << "no leave came";

    const std::set<std::string> after = loaded_modules();
    for (const std::string& name : after) EXPECT_TRUE(before.count(name)) << name << " was loaded by the hover";
    detach_skin(host.control());
}

}  // namespace
