#include "tests/support/message_box_watch.h"

#include <algorithm>

#include "tests/support/window_text.h"

namespace {

constexpr DWORD poll_ms = 10;
constexpr int message_text_id = 0xFFFF;

BOOL CALLBACK read_child(HWND child, LPARAM view_address) {
    auto& view = *reinterpret_cast<message_box_view*>(view_address);
    if (!IsWindowVisible(child)) return TRUE;
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const std::string kind = window_class(child);
    if (_stricmp(kind.c_str(), "Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) view.buttons.push_back(GetDlgCtrlID(child));
    } else if (_stricmp(kind.c_str(), "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        if (SendMessageA(child, STM_GETICON, 0, 0) != 0) view.shows_icon = true;
    }
    return TRUE;
}

message_box_view read_box(HWND box) {
    message_box_view view;
    view.window = box;
    view.caption = window_text(box);
    if (HWND message = GetDlgItem(box, message_text_id)) view.text = window_text(message);
    view.style = GetWindowLongA(box, GWL_STYLE);
    view.extended_style = GetWindowLongA(box, GWL_EXSTYLE);
    EnumChildWindows(box, read_child, reinterpret_cast<LPARAM>(&view));
    std::sort(view.buttons.begin(), view.buttons.end());
    return view;
}

}  // namespace

std::optional<message_box_view> find_message_box(DWORD thread) {
    // Other programs on the desktop may show dialogs too: only the given thread's count. A box is
    // read once it is shown, when its unused buttons are already gone.
    for (HWND box = FindWindowExA(nullptr, nullptr, "#32770", nullptr); box;
         box = FindWindowExA(nullptr, box, "#32770", nullptr)) {
        if (GetWindowThreadProcessId(box, nullptr) == thread && IsWindowVisible(box)) return read_box(box);
    }
    return std::nullopt;
}

std::optional<message_box_view> wait_for_message_box(DWORD thread, DWORD timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    for (;;) {
        if (auto view = find_message_box(thread)) return view;
        if (GetTickCount64() >= deadline) return std::nullopt;
        Sleep(poll_ms);
    }
}

bool wait_until_closed(HWND box, DWORD timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    while (IsWindow(box)) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(poll_ms);
    }
    return true;
}

void press_button(HWND box, int id) {
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

void press_key(HWND box, WORD virtual_key) {
    // Keys go to the focused control, which belongs to the box's thread.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND target = box;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info) && info.hwndFocus &&
        (info.hwndFocus == box || IsChild(box, info.hwndFocus)))
        target = info.hwndFocus;
    const UINT scan = MapVirtualKeyA(virtual_key, MAPVK_VK_TO_VSC);
    PostMessageA(target, WM_KEYDOWN, virtual_key, 1 | (scan << 16));
    PostMessageA(target, WM_KEYUP, virtual_key, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

void press_close_box(HWND box) { PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }

side_thread::side_thread(std::function<void()> work) : work_(std::move(work)) {
    handle_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
}

DWORD WINAPI side_thread::run(void* self) {
    static_cast<side_thread*>(self)->work_();
    return 0;
}

side_thread::~side_thread() { join(); }

void side_thread::join() {
    if (!handle_) return;
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
    handle_ = nullptr;
}
