#pragma once
// The notification icon's menu: its entries in order, which of them can be chosen, what a choice
// asks for, and where the keyboard focus goes once the menu has closed. Platform-independent.
#include <string>
#include <vector>

#include "desktop/desktop_request.h"

struct icon_menu_entry {
    unsigned id;       // the menu's command identifier, never 0 (a dismissed menu returns 0)
    std::string text;  // GBK
    bool enabled;
    bool operator==(const icon_menu_entry&) const = default;
};

// While the window is disabled (a message box of its own is up) it does not take the close box's
// request, so "关闭（取消倒计时）" is greyed; the other entries stay.
std::vector<icon_menu_entry> icon_menu(bool window_enabled);

// The request of the entry with identifier `chosen`; none for 0 (dismissed) and unknown ones.
desktop_request icon_menu_request(unsigned chosen);

// Whether the focus goes back to the icon after the menu (as the shell asks of its icons, for
// keyboard users): always, unless the choice brings the window forward, which takes it.
bool focus_back_to_icon(desktop_request chosen);
