// The real notification platform, with Shell_NotifyIconW and TrackPopupMenuEx stood in for: what
// reaches the shell in each call, held against what the shell's documentation asks of it. The
// structure's size is the one that every Windows from Vista on reads; every call names the one
// icon by its window and identifier, never by a GUID; the flags name exactly the members that carry
// data; an added icon asks for version 4 at once and keeps its standard tip (NIF_SHOWTIP) through
// each change; a warning is a balloon with a text and the warning icon that leaves the tip alone;
// texts longer than their arrays are cut and terminated. The icon's menu is shown with its owner in
// the foreground and the choice returned, and a message follows it, so that the menu closes when
// the user clicks elsewhere and opens again at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include <cstddef>
#include <cwchar>
#include <deque>
#include <string>
#include <vector>

#include "desktop/notification_platform.h"
#include "tests/support/import_hook.h"
#include "tests/support/test_window_class.h"

namespace {

// Every Windows from Vista on reads the whole structure, up to its balloon icon.
static_assert(sizeof(NOTIFYICONDATAW) == offsetof(NOTIFYICONDATAW, hBalloonIcon) + sizeof(HICON));

struct shell_call {
    DWORD message;
    NOTIFYICONDATAW data;
};
std::vector<shell_call> shell_calls;
std::deque<BOOL> shell_answers;  // the shell's answers in order; it takes every call once they run out

BOOL WINAPI recording_notify_icon(DWORD message, PNOTIFYICONDATAW data) {
    shell_calls.push_back({message, *data});
    if (shell_answers.empty()) return TRUE;
    const BOOL answer = shell_answers.front();
    shell_answers.pop_front();
    return answer;
}

const wchar_t* name_of(DWORD message) {
    switch (message) {
        case NIM_ADD:
            return L"add";
        case NIM_MODIFY:
            return L"modify";
        case NIM_DELETE:
            return L"delete";
        case NIM_SETFOCUS:
            return L"focus";
        case NIM_SETVERSION:
            return L"version";
    }
    return L"?";
}

template <std::size_t size>
std::wstring text_of(const wchar_t (&field)[size]) {
    return {field, wcsnlen(field, size)};
}

template <std::size_t size>
bool terminated(const wchar_t (&field)[size]) {
    return wcsnlen(field, size) < size;
}

bool empty_guid(const GUID& guid) {
    const GUID none{};
    return IsEqualGUID(guid, none) != FALSE;
}

// What the documentation asks of every call: the size, the icon's identity by window and
// identifier, and members filled exactly where the flags say that they carry data.
void check_call(const shell_call& c, HWND window, UINT icon_id) {
    SCOPED_TRACE(name_of(c.message));
    const NOTIFYICONDATAW& d = c.data;
    EXPECT_EQ(d.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(d.hWnd, window);
    EXPECT_EQ(d.uID, icon_id) << "another icon than the one added";
    EXPECT_EQ(d.uFlags & NIF_GUID, 0u) << "named by a GUID: the shell ignores the identifier";
    EXPECT_TRUE(empty_guid(d.guidItem));
    EXPECT_EQ(d.uFlags & ~(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO | NIF_SHOWTIP), 0u) << "flags " << d.uFlags;
    if (!(d.uFlags & NIF_MESSAGE)) {
        EXPECT_EQ(d.uCallbackMessage, 0u);
    }
    if (!(d.uFlags & NIF_ICON)) {
        EXPECT_EQ(d.hIcon, nullptr);
    }
    if (!(d.uFlags & NIF_TIP)) {
        EXPECT_EQ(d.szTip[0], L'\0');
    }
    if (!(d.uFlags & NIF_INFO)) {
        EXPECT_EQ(d.szInfo[0], L'\0');
        EXPECT_EQ(d.szInfoTitle[0], L'\0');
        EXPECT_EQ(d.dwInfoFlags, 0u);
    }
    EXPECT_EQ(d.dwState, 0u);
    EXPECT_EQ(d.dwStateMask, 0u);
    EXPECT_EQ(d.hBalloonIcon, nullptr) << "a balloon icon without NIIF_USER";
    EXPECT_TRUE(terminated(d.szTip));
    EXPECT_TRUE(terminated(d.szInfo));
    EXPECT_TRUE(terminated(d.szInfoTitle));
}

class ShellNotificationPlatform : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(notify_.installed());
        shell_calls.clear();
        shell_answers.clear();
        window_ = CreateWindowExA(0, test_window_class("NotificationPlatformTest"), "owner", WS_OVERLAPPEDWINDOW, 10,
                                  10, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        icon_ = LoadIconA(nullptr, IDI_APPLICATION);
    }
    void TearDown() override { DestroyWindow(window_); }

    // Every call so far meets the documentation's rules, for the icon that the first call named.
    void check_calls() const {
        ASSERT_FALSE(shell_calls.empty());
        for (const shell_call& c : shell_calls) check_call(c, window_, shell_calls.front().data.uID);
    }
    std::vector<std::wstring> messages() const {
        std::vector<std::wstring> names;
        for (const shell_call& c : shell_calls) names.push_back(name_of(c.message));
        return names;
    }

    const import_hook notify_{"shell32.dll", "Shell_NotifyIconW", reinterpret_cast<const void*>(recording_notify_icon)};
    notification_platform& platform_ = active_notification_platform();
    HWND window_ = nullptr;
    HICON icon_ = nullptr;
};

TEST_F(ShellNotificationPlatform, AnAddedIconAsksForVersionFourAndKeepsItsStandardTip) {
    EXPECT_TRUE(platform_.add_icon(window_, WM_APP + 1, icon_, L"将于 23时30分 关机"));
    ASSERT_EQ(messages(), (std::vector<std::wstring>{L"add", L"version"}));
    const NOTIFYICONDATAW& added = shell_calls[0].data;
    EXPECT_EQ(added.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP));
    EXPECT_EQ(added.uCallbackMessage, static_cast<UINT>(WM_APP + 1));
    EXPECT_EQ(added.hIcon, icon_);
    EXPECT_EQ(text_of(added.szTip), L"将于 23时30分 关机");
    // The version goes with every add, to the icon just added.
    EXPECT_EQ(shell_calls[1].data.uVersion, static_cast<UINT>(NOTIFYICON_VERSION_4));
    check_calls();

    // A refused add: no version for an icon that is not there, and the refusal reported.
    shell_calls.clear();
    shell_answers = {FALSE};
    EXPECT_FALSE(platform_.add_icon(window_, WM_APP + 1, icon_, L"将于 23时30分 关机"));
    EXPECT_EQ(messages(), std::vector<std::wstring>{L"add"});
}

TEST_F(ShellNotificationPlatform, ATipChangeAndAWarningModifyTheIconAndLeaveItsTipShown) {
    EXPECT_TRUE(platform_.add_icon(window_, WM_APP + 1, icon_, L"将于 23时30分 关机"));
    EXPECT_TRUE(platform_.set_tip(window_, L"将于 23时40分 睡眠"));
    EXPECT_TRUE(platform_.show_balloon(window_, L"Quorvel定时关机工具", L"1分钟后睡眠（23时40分）"));
    ASSERT_EQ(messages(), (std::vector<std::wstring>{L"add", L"version", L"modify", L"modify"}));
    const NOTIFYICONDATAW& tip = shell_calls[2].data;
    // A version-4 icon modified without NIF_SHOWTIP may lose its standard tip.
    EXPECT_EQ(tip.uFlags, static_cast<UINT>(NIF_TIP | NIF_SHOWTIP));
    EXPECT_EQ(text_of(tip.szTip), L"将于 23时40分 睡眠");
    const NOTIFYICONDATAW& balloon = shell_calls[3].data;
    // NIF_TIP with an empty tip would blank the tip; an empty text would take a balloon away.
    EXPECT_EQ(balloon.uFlags, static_cast<UINT>(NIF_INFO | NIF_SHOWTIP));
    EXPECT_EQ(text_of(balloon.szInfoTitle), L"Quorvel定时关机工具");
    EXPECT_EQ(text_of(balloon.szInfo), L"1分钟后睡眠（23时40分）");
    EXPECT_EQ(balloon.dwInfoFlags, static_cast<DWORD>(NIIF_WARNING)) << "the warning icon, nothing else";
    check_calls();

    shell_answers = {FALSE, FALSE};
    EXPECT_FALSE(platform_.set_tip(window_, L"将于 23时50分 关机"));
    EXPECT_FALSE(platform_.show_balloon(window_, L"Quorvel定时关机工具", L"1分钟后关机（23时50分）"));
}

TEST_F(ShellNotificationPlatform, TextsLongerThanTheirArraysAreCutAndTerminated) {
    const std::wstring tip(200, L'时'), title(100, L'题'), text(300, L'文');
    platform_.add_icon(window_, WM_APP + 1, icon_, tip);
    platform_.set_tip(window_, tip);
    platform_.show_balloon(window_, title, text);
    ASSERT_EQ(shell_calls.size(), 4u);
    EXPECT_EQ(text_of(shell_calls[0].data.szTip), tip.substr(0, 127));
    EXPECT_EQ(text_of(shell_calls[2].data.szTip), tip.substr(0, 127));
    EXPECT_EQ(text_of(shell_calls[3].data.szInfoTitle), title.substr(0, 63));
    EXPECT_EQ(text_of(shell_calls[3].data.szInfo), text.substr(0, 255));
    check_calls();
}

TEST_F(ShellNotificationPlatform, TheIconGoesAndGivesTheFocusBackByItsIdentity) {
    platform_.add_icon(window_, WM_APP + 1, icon_, L"将于 23时30分 关机");
    EXPECT_TRUE(platform_.give_focus_back(window_));
    EXPECT_TRUE(platform_.remove_icon(window_));
    ASSERT_EQ(messages(), (std::vector<std::wstring>{L"add", L"version", L"focus", L"delete"}));
    EXPECT_EQ(shell_calls[2].data.uFlags, 0u);
    EXPECT_EQ(shell_calls[3].data.uFlags, 0u);
    check_calls();
    shell_answers = {FALSE, FALSE};
    EXPECT_FALSE(platform_.give_focus_back(window_));
    EXPECT_FALSE(platform_.remove_icon(window_));
}

// What the menu's stand-in saw: its entries, how it was asked for, and what was in front.
struct menu_seen {
    struct entry {
        UINT id;
        std::wstring text;
        bool greyed;
    };
    std::vector<entry> entries;
    UINT flags = 0;
    POINT at{};
    HWND owner = nullptr, foreground = nullptr;
    int calls = 0;
};
menu_seen seen_menu;
UINT menu_answer = 0;

BOOL WINAPI choosing_track_menu(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    ++seen_menu.calls;
    seen_menu.flags = flags;
    seen_menu.at = {x, y};
    seen_menu.owner = owner;
    seen_menu.foreground = GetForegroundWindow();
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        seen_menu.entries.push_back(
            {GetMenuItemID(menu, i), text, (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0});
    }
    return static_cast<BOOL>(menu_answer);
}

TEST_F(ShellNotificationPlatform, TheMenuIsShownWithItsOwnerInFrontAndTheChoiceReturned) {
    const import_hook track("user32.dll", "TrackPopupMenuEx", reinterpret_cast<const void*>(choosing_track_menu));
    ASSERT_TRUE(track.installed());
    ShowWindow(window_, SW_SHOW);
    const std::vector<menu_entry> entries = {{1, L"显示窗口", true}, {2, L"推迟10分钟", true}, {3, L"关闭", false}};
    for (const UINT choice : {2u, 0u}) {
        SCOPED_TRACE(choice);
        seen_menu = {};
        menu_answer = choice;
        EXPECT_EQ(platform_.choose_from_menu(window_, {900, 740}, entries), choice);
        ASSERT_EQ(seen_menu.calls, 1);
        EXPECT_EQ(seen_menu.owner, window_);
        EXPECT_EQ(seen_menu.foreground, window_) << "a menu whose owner is not in front stays open elsewhere";
        EXPECT_EQ(seen_menu.at.x, 900);
        EXPECT_EQ(seen_menu.at.y, 740);
        EXPECT_TRUE(seen_menu.flags & TPM_RETURNCMD) << "the choice would come as WM_COMMAND";
        EXPECT_TRUE(seen_menu.flags & TPM_NONOTIFY);
        EXPECT_TRUE(seen_menu.flags & TPM_RIGHTBUTTON) << "a right click could not choose";
        ASSERT_EQ(seen_menu.entries.size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(seen_menu.entries[i].id, entries[i].id);
            EXPECT_EQ(seen_menu.entries[i].text, entries[i].text);
            EXPECT_EQ(seen_menu.entries[i].greyed, !entries[i].enabled);
        }
        // A message after the menu, so that the next one opens at once.
        bool null_posted = false;
        MSG message;
        while (PeekMessageW(&message, window_, 0, 0, PM_REMOVE)) {
            null_posted |= message.message == WM_NULL;
            DispatchMessageW(&message);
        }
        EXPECT_TRUE(null_posted);
    }
}

}  // namespace
