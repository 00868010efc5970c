#pragma once
// A notification platform for tests: no shell is asked; every call is recorded in order with its
// window and texts, the test scripts which calls the shell refuses and what the user chooses from
// the icon's menu.
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "desktop/notification_platform.h"

struct notification_call {
    std::string method;  // "add", "tip", "balloon", "remove", "menu" or "focus"
    HWND window = nullptr;
    UINT callback_message = 0;
    HICON icon = nullptr;
    std::wstring tip;              // add, tip
    std::wstring title, text;      // balloon
    POINT at{};                    // menu
    std::vector<menu_entry> menu;  // menu
    bool taken = true;             // false: the script made the shell refuse it
};

class recording_notification_platform final : public notification_platform {
public:
    // Script.
    std::set<std::string> refused;  // methods whose calls fail, until the test changes it
    UINT menu_choice = 0;           // the identifier the user chooses, 0: the menu is dismissed
    // Whether the shell holds the window's icon: it refuses an add while it does, as the shell
    // refuses a second icon of the same identifier. A test sets it for an icon that the shell kept
    // over a "TaskbarCreated" that some program broadcast.
    bool holds_icon = false;

    std::vector<notification_call> calls;

    void forget() {
        calls.clear();
        refused.clear();
        menu_choice = 0;
        holds_icon = false;
    }

    std::vector<notification_call> of(const std::string& method) const {
        std::vector<notification_call> found;
        for (const notification_call& c : calls)
            if (c.method == method) found.push_back(c);
        return found;
    }

    // Whether the calls so far leave an icon in the notification area, and its tip.
    bool icon_shown() const {
        bool shown = false;
        for (const notification_call& c : calls) {
            if (c.method == "add" && c.taken) shown = true;
            if (c.method == "remove") shown = false;
        }
        return shown;
    }

    bool add_icon(HWND window, UINT callback_message, HICON icon, const std::wstring& tip) override {
        notification_call call = call_of("add", window);
        call.callback_message = callback_message;
        call.icon = icon;
        call.tip = tip;
        if (holds_icon) call.taken = false;
        const bool taken = record(call);
        if (taken) holds_icon = true;
        return taken;
    }
    bool set_tip(HWND window, const std::wstring& tip) override {
        notification_call call = call_of("tip", window);
        call.tip = tip;
        return record(call);
    }
    bool show_balloon(HWND window, const std::wstring& title, const std::wstring& text) override {
        notification_call call = call_of("balloon", window);
        call.title = title;
        call.text = text;
        return record(call);
    }
    bool remove_icon(HWND window) override {
        const bool taken = record(call_of("remove", window));
        if (taken) holds_icon = false;
        return taken;
    }
    UINT choose_from_menu(HWND owner, POINT at, const std::vector<menu_entry>& entries) override {
        notification_call call = call_of("menu", owner);
        call.at = at;
        call.menu = entries;
        record(call);
        return menu_choice;
    }
    bool give_focus_back(HWND window) override { return record(call_of("focus", window)); }

private:
    static notification_call call_of(const char* method, HWND window) {
        notification_call call;
        call.method = method;
        call.window = window;
        return call;
    }

    // Appends the call; false when the script refuses its method (or refused it already).
    bool record(notification_call call) {
        call.taken = call.taken && refused.count(call.method) == 0;
        calls.push_back(call);
        return call.taken;
    }
};
