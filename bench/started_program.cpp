#include "started_program.h"

namespace {

constexpr DWORD close_timeout_ms = 5000;

struct window_search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK match_window(HWND window, LPARAM search_address) {
    auto& search = *reinterpret_cast<window_search*>(search_address);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.process && IsWindowVisible(window) &&
        (GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

bool has_class(HWND window, const char* wanted) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return lstrcmpiA(name, wanted) == 0;
}

BOOL CALLBACK collect(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::vector<HWND> descendants(HWND window) {
    std::vector<HWND> all;
    EnumChildWindows(window, collect, reinterpret_cast<LPARAM>(&all));
    return all;
}

}  // namespace

started_program::~started_program() {
    if (!process_.hProcess) return;
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, close_timeout_ms) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, close_timeout_ms);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool started_program::start(const std::string& path, const std::string& arguments, std::string& failure) {
    std::string command_line = "\"" + path + "\"";
    if (!arguments.empty()) command_line += " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (CreateProcessA(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process_))
        return true;
    failure = "CreateProcess failed, error " + std::to_string(GetLastError());
    return false;
}

HWND started_program::window() {
    if (!window_ && process_.hProcess) {
        window_search search{process_.dwProcessId, nullptr};
        EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
        window_ = search.found;
    }
    return window_;
}

bool is_message_box(HWND window) { return has_class(window, "#32770"); }

std::vector<RECT> edit_text_areas(HWND window) {
    std::vector<RECT> areas;
    for (HWND child : descendants(window)) {
        if (!has_class(child, "Edit")) continue;
        RECT client;
        GetClientRect(child, &client);
        MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&client), 2);
        areas.push_back(client);
    }
    return areas;
}

POINT hover_point(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    for (HWND child : descendants(window)) {
        const LONG type = GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
        if (has_class(child, "Button") && IsWindowVisible(child) &&
            (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) {
            GetWindowRect(child, &place);
            break;
        }
    }
    return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

POINT pointer_away() { return {1, 1}; }

void move_pointer(POINT to) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = (to.x * 65536 + 32768) / GetSystemMetrics(SM_CXSCREEN);
    input.mi.dy = (to.y * 65536 + 32768) / GetSystemMetrics(SM_CYSCREEN);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}
