// The notification icon's menu: its entries, greyed while the window takes no close request, the
// request of each choice, and where the focus goes after it.
#include "desktop/icon_menu.h"

#include <gtest/gtest.h>

namespace {

TEST(IconMenu, CloseIsGreyedWhileTheWindowIsDisabled) {
    const std::vector<icon_menu_entry> enabled = icon_menu(true);
    const std::vector<icon_menu_entry> disabled = icon_menu(false);
    ASSERT_EQ(enabled.size(), 3u);
    EXPECT_EQ(enabled[0], (icon_menu_entry{enabled[0].id, "显示窗口", true}));
    EXPECT_EQ(enabled[1], (icon_menu_entry{enabled[1].id, "推迟10分钟", true}));
    EXPECT_EQ(enabled[2], (icon_menu_entry{enabled[2].id, "关闭（取消倒计时）", true}));
    ASSERT_EQ(disabled.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(enabled[i].text);
        EXPECT_EQ(disabled[i].id, enabled[i].id);
        EXPECT_EQ(disabled[i].text, enabled[i].text);
        EXPECT_EQ(disabled[i].enabled, i != 2) << "only the close entry is greyed";
    }
}

TEST(IconMenu, EachChoiceAsksForItsRequestAndTheFocusGoesBackUnlessTheWindowTakesIt) {
    const std::vector<icon_menu_entry> menu = icon_menu(true);
    struct choice_case {
        const char* what;
        unsigned chosen;
        desktop_request request;
        bool focus_back;
    };
    const choice_case cases[] = {
        {"dismissed", 0, desktop_request::none, true},
        {"显示窗口", menu[0].id, desktop_request::show_window, false},
        {"推迟10分钟", menu[1].id, desktop_request::postpone, true},
        {"关闭（取消倒计时）", menu[2].id, desktop_request::close_window, true},
        {"an identifier the menu does not have", 99, desktop_request::none, true},
    };
    for (const choice_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(icon_menu_request(c.chosen), c.request);
        EXPECT_EQ(focus_back_to_icon(icon_menu_request(c.chosen)), c.focus_back);
    }
    for (const icon_menu_entry& e : menu) EXPECT_NE(e.id, 0u) << "0 is what a dismissed menu returns";
}

}  // namespace
