// Where the messages that make the main window act may come from: the controls' commands and the
// last-minute window's requests from the window's own thread only; the shell's thumbnail click
// and icon callback from anywhere.
#include "desktop/command_origin.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandOrigin, OnlyTheShellsCommandsAreTakenFromOutsideTheThread) {
    struct origin_case {
        const char* what;
        command_kind kind;
        bool own_thread, posted, other_thread;  // taken when it came so
    };
    const origin_case cases[] = {
        {"a control's notification or a menu's command", command_kind::control_command, true, false, false},
        {"the last-minute window's request", command_kind::last_minute_request, true, false, false},
        {"the thumbnail toolbar's 推迟10分钟", command_kind::thumbnail_postpone, true, true, true},
        {"the notification icon's callback", command_kind::icon_callback, true, true, true},
    };
    for (const origin_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(takes_command(c.kind, message_route::own_thread), c.own_thread);
        EXPECT_EQ(takes_command(c.kind, message_route::posted), c.posted);
        EXPECT_EQ(takes_command(c.kind, message_route::other_thread), c.other_thread);
    }
}

}  // namespace
