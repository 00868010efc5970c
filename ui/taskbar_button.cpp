#include "ui/taskbar_button.h"

#include "ui/window_object.h"
#include "ui/window_registry.h"

namespace {

// The program's texts are GBK whatever the system's code page.
constexpr UINT gbk_code_page = 936;

std::wstring wide_from_gbk(const std::string& text) {
    const int length = MultiByteToWideChar(gbk_code_page, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(gbk_code_page, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length) - 1);
    return wide;
}

// ChangeWindowMessageFilterEx exists from Windows 7 on; looked up so that the program still starts
// where it does not.
void let_message_through(HWND window, UINT message) {
    using filter_fn = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
    static const auto filter = reinterpret_cast<filter_fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "ChangeWindowMessageFilterEx")));
    if (filter) filter(window, message, MSGFLT_ALLOW, nullptr);
}

// 0 when the message could not be registered, which no window receives as a registered one.
UINT taskbar_button_created_message() {
    static const UINT message = RegisterWindowMessageA("TaskbarButtonCreated");
    return message;
}

}  // namespace

bool is_taskbar_button_created(UINT message) { return message != 0 && message == taskbar_button_created_message(); }

void taskbar_button::attach(HWND window) {
    window_ = window;
    if (const UINT message = taskbar_button_created_message()) let_message_through(window, message);
}

void taskbar_button::on_button_created() {
    list_.reset();
    list_ = active_taskbar_platform().create_taskbar_list();
    sent_ = {};  // a new button shows nothing yet
    send();
}

void taskbar_button::show(const taskbar_progress& progress) {
    wanted_ = progress;
    send();
}

void taskbar_button::release() {
    list_.reset();
    window_ = nullptr;
}

// A call that the shell did not take is made again at the next update.
void taskbar_button::send() {
    if (!list_) return;
    if (wanted_.state != sent_.state && list_->set_progress_state(window_, wanted_.state)) {
        sent_.state = wanted_.state;
        // Without a bar the button forgets its value.
        if (sent_.state == taskbar_state::none) sent_.completed = sent_.total = 0;
    }
    if (wanted_.state != taskbar_state::none &&
        (wanted_.completed != sent_.completed || wanted_.total != sent_.total) &&
        list_->set_progress_value(window_, wanted_.completed, wanted_.total)) {
        sent_.completed = wanted_.completed;
        sent_.total = wanted_.total;
    }
    if (wanted_.tooltip != sent_.tooltip &&
        list_->set_thumbnail_tooltip(window_,
                                     wanted_.tooltip.empty() ? nullptr : wide_from_gbk(wanted_.tooltip).c_str()))
        sent_.tooltip = wanted_.tooltip;
}

void show_on_taskbar(std::uint32_t window_id, const taskbar_progress& progress) {
    if (window_object* window = find_loaded_window(window_id)) window->taskbar().show(progress);
}
