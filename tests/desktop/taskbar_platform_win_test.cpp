// The real taskbar platform, with CoCreateInstance handing out a stand-in taskbar object and
// FlashWindowEx stood in for: what reaches the shell in each call, held against what the
// documentation asks of it. The object is asked for as the in-process taskbar list with its third
// interface and initialised (HrInit) before any other call, and released once; a failed creation
// or initialisation leaves nothing behind. Each state gives the bar's flag that the README
// promises; an overlay icon carries its description, and a null icon with no text takes the
// overlay away; the thumbnail button names exactly the members it fills (icon, tooltip, flags, no
// bitmap of an image list), its tooltip cut to the array and terminated; the flashing asks for the
// taskbar button alone until the window comes to the front, at the system's pace.
#include <gtest/gtest.h>
#include <windows.h>

#include <shobjidl.h>

#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/taskbar_platform.h"
#include "tests/support/import_hook.h"
#include "tests/support/test_window_class.h"

namespace {

// One call of the stand-in's methods, with what it was given.
struct list_call {
    list_call(std::string called, HWND to = nullptr) : method(std::move(called)), window(to) {}
    std::string method;
    HWND window = nullptr;
    ULONGLONG completed = 0, total = 0;
    TBPFLAG flag = TBPF_NOPROGRESS;
    bool null_text = false;  // the tooltip's or the overlay's description
    std::wstring text;
    HICON icon = nullptr;
    UINT count = 0;
    THUMBBUTTON button{};
};

// A taskbar object that records every call and answers with `answer`.
class stand_in_taskbar final : public ITaskbarList3 {
public:
    std::vector<list_call> calls;
    HRESULT answer = S_OK;
    HRESULT init_answer = S_OK;
    ULONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(ITaskbarList)) ||
            IsEqualIID(iid, __uuidof(ITaskbarList2)) || IsEqualIID(iid, __uuidof(ITaskbarList3))) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    HRESULT STDMETHODCALLTYPE HrInit() override {
        record({"init"});
        return init_answer;
    }
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return unexpected("AddTab"); }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return unexpected("DeleteTab"); }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return unexpected("ActivateTab"); }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return unexpected("SetActiveAlt"); }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, BOOL) override { return unexpected("MarkFullscreenWindow"); }
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND window, ULONGLONG completed, ULONGLONG total) override {
        list_call c{"value", window};
        c.completed = completed;
        c.total = total;
        return reply(c);
    }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND window, TBPFLAG flag) override {
        list_call c{"state", window};
        c.flag = flag;
        return reply(c);
    }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return unexpected("RegisterTab"); }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return unexpected("UnregisterTab"); }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return unexpected("SetTabOrder"); }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return unexpected("SetTabActive"); }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND window, UINT count, LPTHUMBBUTTON buttons) override {
        return reply(button_call("add buttons", window, count, buttons));
    }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND window, UINT count, LPTHUMBBUTTON buttons) override {
        return reply(button_call("update buttons", window, count, buttons));
    }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override {
        return unexpected("ThumbBarSetImageList");
    }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND window, HICON icon, LPCWSTR description) override {
        list_call c{"overlay", window};
        c.icon = icon;
        c.null_text = description == nullptr;
        if (description) c.text = description;
        return reply(c);
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND window, LPCWSTR tip) override {
        list_call c{"tooltip", window};
        c.null_text = tip == nullptr;
        if (tip) c.text = tip;
        return reply(c);
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return unexpected("SetThumbnailClip"); }

private:
    static list_call button_call(const char* method, HWND window, UINT count, const THUMBBUTTON* buttons) {
        list_call c{method, window};
        c.count = count;
        if (count == 1) c.button = buttons[0];
        return c;
    }
    void record(list_call c) { calls.push_back(std::move(c)); }
    HRESULT reply(list_call c) {
        record(std::move(c));
        return answer;
    }
    HRESULT unexpected(const char* method) {
        record({method});
        ADD_FAILURE() << "the platform called " << method;
        return E_NOTIMPL;
    }
};

// What CoCreateInstance was asked for, and the object it hands out (none while null).
struct creation_request {
    CLSID clsid{};
    IUnknown* outer = nullptr;
    DWORD context = 0;
    IID iid{};
    int count = 0;
};
creation_request requested;
stand_in_taskbar* handed_out = nullptr;

HRESULT WINAPI creating_instance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object) {
    requested = {clsid, outer, context, iid, requested.count + 1};
    *object = nullptr;
    if (!handed_out) return REGDB_E_CLASSNOTREG;
    return handed_out->QueryInterface(iid, object);
}

std::vector<FLASHWINFO> flashes;
BOOL WINAPI recording_flash(PFLASHWINFO info) {
    flashes.push_back(*info);
    return TRUE;
}

class ShellTaskbarPlatform : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(create_.installed());
        requested = {};
        handed_out = &taskbar_;
        window_ = CreateWindowExA(0, test_window_class("TaskbarPlatformTest"), "owner", WS_OVERLAPPEDWINDOW, 10, 10,
                                  200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        handed_out = nullptr;
        DestroyWindow(window_);
    }

    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const list_call& c : taskbar_.calls) names.push_back(c.method);
        return names;
    }

    const import_hook create_{"ole32.dll", "CoCreateInstance", reinterpret_cast<const void*>(creating_instance)};
    taskbar_platform& platform_ = active_taskbar_platform();
    stand_in_taskbar taskbar_;
    HWND window_ = nullptr;
};

TEST_F(ShellTaskbarPlatform, TheTaskbarObjectIsInitialisedBeforeAnyCallAndReleasedOnce) {
    {
        const std::unique_ptr<taskbar_list> list = platform_.create_taskbar_list();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(requested.count, 1);
        EXPECT_TRUE(IsEqualCLSID(requested.clsid, __uuidof(TaskbarList)));
        EXPECT_EQ(requested.outer, nullptr);
        EXPECT_EQ(requested.context, static_cast<DWORD>(CLSCTX_INPROC_SERVER));
        EXPECT_TRUE(IsEqualIID(requested.iid, __uuidof(ITaskbarList3)))
            << "the progress bar and the overlay need the third";
        list->set_progress_state(window_, countdown_state::counting);
        EXPECT_EQ(methods(), (std::vector<std::string>{"init", "state"}));
        EXPECT_EQ(taskbar_.references, 2u) << "the platform holds one reference";
    }
    EXPECT_EQ(taskbar_.references, 1u) << "not released with the platform's object";

    // No class, or an object that does not initialise: nothing is kept.
    handed_out = nullptr;
    EXPECT_EQ(platform_.create_taskbar_list(), nullptr);
    handed_out = &taskbar_;
    taskbar_.init_answer = E_FAIL;
    EXPECT_EQ(platform_.create_taskbar_list(), nullptr);
    EXPECT_EQ(taskbar_.references, 1u) << "an object that failed to initialise was kept";
}

TEST_F(ShellTaskbarPlatform, TheBarTheTooltipAndTheOverlayReachTheShellAsTheDocumentationAsks) {
    const std::unique_ptr<taskbar_list> list = platform_.create_taskbar_list();
    ASSERT_NE(list, nullptr);
    struct state_case {
        countdown_state state;
        TBPFLAG flag;  // none: no bar; green, yellow, red
    };
    const state_case states[] = {{countdown_state::none, TBPF_NOPROGRESS},
                                 {countdown_state::counting, TBPF_NORMAL},
                                 {countdown_state::idle, TBPF_PAUSED},
                                 {countdown_state::last_minute, TBPF_ERROR}};
    for (const state_case& c : states) {
        taskbar_.calls.clear();
        EXPECT_TRUE(list->set_progress_state(window_, c.state));
        ASSERT_EQ(taskbar_.calls.size(), 1u);
        EXPECT_EQ(taskbar_.calls[0].window, window_);
        EXPECT_EQ(taskbar_.calls[0].flag, c.flag) << static_cast<int>(c.state);
    }
    taskbar_.calls.clear();
    const HICON icon = LoadIconA(nullptr, IDI_WARNING);
    EXPECT_TRUE(list->set_progress_value(window_, 30000, 120000));
    EXPECT_TRUE(list->set_thumbnail_tooltip(window_, L"将于 23时45分 关机"));
    EXPECT_TRUE(list->set_thumbnail_tooltip(window_, nullptr));
    EXPECT_TRUE(list->set_overlay_icon(window_, icon, L"关机"));
    EXPECT_TRUE(list->set_overlay_icon(window_, nullptr, nullptr));
    ASSERT_EQ(methods(), (std::vector<std::string>{"value", "tooltip", "tooltip", "overlay", "overlay"}));
    const std::vector<list_call>& c = taskbar_.calls;
    for (const list_call& call : c) EXPECT_EQ(call.window, window_) << call.method;
    EXPECT_EQ(c[0].completed, 30000u);
    EXPECT_EQ(c[0].total, 120000u);
    EXPECT_EQ(c[1].text, L"将于 23时45分 关机");
    EXPECT_TRUE(c[2].null_text) << "the caption comes back only for a null tooltip";
    EXPECT_EQ(c[3].icon, icon);
    EXPECT_FALSE(c[3].null_text) << "an overlay without its text for accessibility";
    EXPECT_EQ(c[3].text, L"关机");
    EXPECT_EQ(c[4].icon, nullptr);
    EXPECT_TRUE(c[4].null_text);

    // What the shell refuses is reported.
    taskbar_.answer = E_FAIL;
    EXPECT_FALSE(list->set_progress_state(window_, countdown_state::counting));
    EXPECT_FALSE(list->set_progress_value(window_, 1, 2));
    EXPECT_FALSE(list->set_thumbnail_tooltip(window_, L"x"));
    EXPECT_FALSE(list->set_overlay_icon(window_, icon, L"关机"));
}

TEST_F(ShellTaskbarPlatform, TheThumbnailButtonNamesTheMembersItFills) {
    const std::unique_ptr<taskbar_list> list = platform_.create_taskbar_list();
    ASSERT_NE(list, nullptr);
    taskbar_.calls.clear();
    const HICON icon = LoadIconA(nullptr, IDI_INFORMATION);
    const std::wstring long_tip(300, L'推');
    EXPECT_TRUE(list->add_thumb_button(window_, {1, icon, L"推迟10分钟", true}));
    EXPECT_TRUE(list->update_thumb_button(window_, {1, icon, L"推迟10分钟", false}));
    EXPECT_TRUE(list->update_thumb_button(window_, {1, icon, long_tip, true}));
    ASSERT_EQ(methods(), (std::vector<std::string>{"add buttons", "update buttons", "update buttons"}));
    const THUMBBUTTONFLAGS flags[] = {THBF_ENABLED, THBF_DISABLED, THBF_ENABLED};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const list_call& c = taskbar_.calls[i];
        EXPECT_EQ(c.window, window_);
        EXPECT_EQ(c.count, 1u);
        EXPECT_EQ(c.button.dwMask, THB_ICON | THB_TOOLTIP | THB_FLAGS) << "no bitmap: the toolbar has no image list";
        EXPECT_EQ(c.button.iId, 1u);
        EXPECT_EQ(c.button.iBitmap, 0u);
        EXPECT_EQ(c.button.hIcon, icon);
        EXPECT_EQ(c.button.dwFlags, flags[i]);
        EXPECT_LT(wcsnlen(c.button.szTip, 260), 260u) << "not terminated";
    }
    EXPECT_EQ(std::wstring(taskbar_.calls[0].button.szTip), L"推迟10分钟");
    EXPECT_EQ(std::wstring(taskbar_.calls[2].button.szTip), long_tip.substr(0, 259));
    taskbar_.answer = E_FAIL;
    EXPECT_FALSE(list->add_thumb_button(window_, {1, icon, L"推迟10分钟", true}));
    EXPECT_FALSE(list->update_thumb_button(window_, {1, icon, L"推迟10分钟", true}));
}

TEST_F(ShellTaskbarPlatform, TheButtonFlashesUntilTheWindowComesToTheFrontAndStops) {
    const import_hook flash("user32.dll", "FlashWindowEx", reinterpret_cast<const void*>(recording_flash));
    ASSERT_TRUE(flash.installed());
    flashes.clear();
    platform_.flash_button(window_, true);
    platform_.flash_button(window_, false);
    ASSERT_EQ(flashes.size(), 2u);
    for (const FLASHWINFO& f : flashes) {
        EXPECT_EQ(f.cbSize, sizeof(FLASHWINFO));
        EXPECT_EQ(f.hwnd, window_);
        EXPECT_EQ(f.uCount, 0u);
        EXPECT_EQ(f.dwTimeout, 0u) << "not the cursor's blink rate";
    }
    EXPECT_EQ(flashes[0].dwFlags, static_cast<DWORD>(FLASHW_TRAY | FLASHW_TIMERNOFG))
        << "the caption flashes too, or it stops after a count";
    EXPECT_EQ(flashes[1].dwFlags, static_cast<DWORD>(FLASHW_STOP));
    EXPECT_EQ(requested.count, 0) << "no taskbar object for the flashing";
}

}  // namespace
