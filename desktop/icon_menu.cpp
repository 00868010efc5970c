#include "desktop/icon_menu.h"

namespace {

// The entries in their order, with the requests they stand for.
struct entry_of_menu {
    unsigned id;
    const char* text;
    desktop_request request;
};

constexpr entry_of_menu entries[] = {
    {1, "显示窗口", desktop_request::show_window},
    {2, "推迟10分钟", desktop_request::postpone},
    {3, "关闭（取消倒计时）", desktop_request::close_window},
};

}  // namespace

std::vector<icon_menu_entry> icon_menu(bool window_enabled) {
    std::vector<icon_menu_entry> menu;
    for (const entry_of_menu& e : entries)
        menu.push_back({e.id, e.text, window_enabled || e.request != desktop_request::close_window});
    return menu;
}

desktop_request icon_menu_request(unsigned chosen) {
    for (const entry_of_menu& e : entries)
        if (e.id == chosen) return e.request;
    return desktop_request::none;
}

bool focus_back_to_icon(desktop_request chosen) { return chosen != desktop_request::show_window; }
