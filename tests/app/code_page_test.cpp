// What Windows holds of the program's texts, whatever the system's ANSI code page: the texts
// stay GBK in the program and reach Windows as UTF-16, converted by code page 936 both ways. The
// suite runs under 936 and, as set in CMakeLists.txt, under 1252, 950, 932 and 65001. The skin
// is not switched on here (the creation-complete handler does nothing): the windows are the
// program's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "services/gbk_wide.h"
#include "services/heap.h"
#include "services/message_box.h"
#include "tests/support/control_records.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/message_box_watch.h"
#include "tests/support/message_pump.h"
#include "tests/support/program_window.h"
#include "ui/controls/control.h"
#include "ui/controls/properties.h"
#include "ui/loaded_window.h"
#include "ui/main_window_ids.h"
#include "ui/window_registry.h"

namespace {

// The source's wide literals are UTF-16 as the compiler makes them, not through any code page.
std::wstring text_of(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring list_item(HWND list, int index) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::wstring face_of(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfFaceName;
}

// A heap text of the program as a string, released.
std::string taken(char* text) {
    std::string copy(text_view(text));
    text_release(text);
    return copy;
}

void ignore_event() {}
handler_fn ignoring_resolver(std::string_view) { return ignore_event; }

class CodePage : public ::testing::Test {
protected:
    void TearDown() override {
        set_message_loop_running(false);
        if (window_ && IsWindow(window_->hwnd())) DestroyWindow(window_->hwnd());
        pump_pending();
    }

    HWND control_hwnd(std::uint32_t id) const {
        const control* c = window_->find_control(id);
        return c ? c->hwnd() : nullptr;
    }

    window_object* window_ = nullptr;
};

TEST_F(CodePage, TheMainWindowAndItsControlsAreUnicodeWindowsWithTheirTextsInUtf16) {
    const std::vector<expected_control> layout = main_window_layout();
    ASSERT_FALSE(layout.empty());
    window_ = load_window(program_main_window(), ignoring_resolver);
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(IsWindowUnicode(window_->hwnd()));
    EXPECT_TRUE(text_of(window_->hwnd()) == L"Quorvel定时关机工具");
    for (const expected_control& e : layout) {
        SCOPED_TRACE(e.name);
        const HWND h = control_hwnd(e.id);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(IsWindowUnicode(h)) << "an ANSI window passes its texts through the system's code page";
        if (e.kind != "EditBox") {
            EXPECT_TRUE(text_of(h) == wide_from_gbk(e.text));
        }
        for (std::size_t i = 0; i < e.items.size(); ++i)
            EXPECT_TRUE(list_item(h, static_cast<int>(i)) == wide_from_gbk(e.items[i])) << "item " << i;
    }
    // Checked against literals, not the conversion: a face that is not installed is kept as asked.
    EXPECT_TRUE(face_of(control_hwnd(ids::按钮1)) == L"迷你简萝卜");
    EXPECT_TRUE(face_of(control_hwnd(ids::分组框2)) == L"Vantrel毛笔行书2.0版");
}

constexpr std::uint32_t test_window_id = 0x7E570003;
namespace id {
constexpr std::uint32_t edit = 0x7E570010, list = 0x7E570030;
}

tpl::window_record window_with_texts() {
    tpl::window_record w;
    w.id = test_window_id;
    w.name = "texts";
    w.caption = "定时";
    w.width = 300;
    w.height = 200;
    auto edit = placed_control(tpl::control_kind::edit_box, id::edit, 10, 10, 200, 24);
    auto list = placed_control(tpl::control_kind::list_box, id::list, 10, 50, 120, 90);
    list.items = {"关机", "睡眠", "10"};
    for (tpl::control_record* c : {&edit, &list}) c->parent_id = test_window_id;
    w.controls = {edit, list};
    return w;
}

TEST_F(CodePage, TextsReadBackFromTheControlsAreGbk) {
    window_ = load_window(window_with_texts(), ignoring_resolver);
    ASSERT_NE(window_, nullptr);
    write_property(test_window_id, id::edit, property::text, -1, "2027年1月5日12时34分56秒");
    EXPECT_TRUE(text_of(control_hwnd(id::edit)) == L"2027年1月5日12时34分56秒");
    EXPECT_EQ(taken(read_property(test_window_id, id::edit, property::text).text), "2027年1月5日12时34分56秒");
    EXPECT_EQ(taken(list_item_text(test_window_id, id::list, 0)), "关机");
    EXPECT_EQ(taken(list_item_text(test_window_id, id::list, 1)), "睡眠");
    EXPECT_EQ(taken(list_item_text(test_window_id, id::list, 2)), "10");
}

TEST_F(CodePage, ATypedCharacterReachesTheControlThroughTheMessageLoopAsUtf16) {
    window_ = load_window(window_with_texts(), ignoring_resolver);
    ASSERT_NE(window_, nullptr);
    const HWND edit = control_hwnd(id::edit);
    // As the keyboard or an input method hands it over: one UTF-16 character, then the loop ends.
    PostMessageW(edit, WM_CHAR, L'关', 1);
    PostQuitMessage(0);
    run_message_loop();
    EXPECT_TRUE(text_of(edit) == L"关");
    EXPECT_EQ(taken(read_property(test_window_id, id::edit, property::text).text), "关");
}

struct box_seen {
    std::wstring caption, text;
};

// Shows the box on this thread; a second thread reads it wide and presses OK.
std::optional<box_seen> show_and_read(const char* text) {
    std::optional<box_seen> seen;
    const DWORD thread = GetCurrentThreadId();
    side_thread watcher([&] {
        const std::optional<message_box_view> box = wait_for_message_box(thread);
        if (!box) return;
        wchar_t message[256] = L"";
        GetDlgItemTextW(box->window, 0xFFFF, message, 256);
        seen = box_seen{text_of(box->window), message};
        press_button(box->window, IDOK);
    });
    message_box(text);
    watcher.join();
    return seen;
}

TEST_F(CodePage, MessageBoxesShowTheirCaptionAndTextInUtf16) {
    const std::optional<box_seen> seen = show_and_read("您要选择关机或睡眠的时间哦！");
    ASSERT_TRUE(seen) << "no message box appeared";
    EXPECT_TRUE(seen->caption == L"信息：");
    EXPECT_TRUE(seen->text == L"您要选择关机或睡眠的时间哦！");
}

TEST(CodePageReport, TheFatalReportShowsItsTextInUtf16) {
    // The test program reads a property of a window that is not loaded: a fault of the controls.
    wchar_t command[] = L"shell_fault_probe read-property 1";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const std::wstring probe = wide_from_gbk(QUORVEL_SHELL_PROBE_PATH);
    ASSERT_TRUE(
        CreateProcessW(probe.c_str(), command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    std::optional<message_box_view> box = wait_for_message_box(process.dwThreadId);
    std::wstring caption, text;
    if (box) {
        wchar_t message[256] = L"";
        GetDlgItemTextW(box->window, 0xFFFF, message, 256);
        caption = text_of(box->window);
        text = message;
        press_button(box->window, IDOK);
    }
    const bool ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_TRUE(box) << "no fatal report appeared";
    EXPECT_TRUE(caption == L"错误");
    EXPECT_EQ(text, L"运行时出错!\r\n\r\n错误信息：未载入欲访问窗口组件所在的窗口\r\n");
    EXPECT_TRUE(ended);
}

}  // namespace
