// window_probe: a console program run under the same Wine prefix as the program under test. It
// finds the program's windows and message boxes and prints what end-to-end tests check, one
// record per line as key=value pairs, texts as "UTF-8" with \" \\ \r \n \t and \xNN escapes, read
// in UTF-16; a window's or control's `ansi` is its text as a program asking in ANSI gets it (hex
// bytes in this probe's code page), `unicode` whether it is a Unicode window.
//
//   window_probe window [--wait S] [--items]   every main window, then its controls
//   window_probe box [--wait S] [--controls] [--press ok|cancel|yes|no]
//                                              the message box on the desktop (with its controls);
//                                              optionally answer it
//   window_probe gone [--wait S]               exit 0 once no main window is left
//   window_probe cwd PID                       the current directory of Windows process PID
//   window_probe post MESSAGE [--wparam N] [--lparam N | --lparam-control ID] [--times N] [--wait S]
//                     [--to-control ID]
//                                              posts MESSAGE (a number, or the name of a registered
//                                              message, as the shell posts its notifications) N
//                                              times to every main window; --lparam-control: the
//                                              handle of the main window's control with child id ID;
//                                              --to-control: to that control instead of the window
//   window_probe send MESSAGE ...              the same, sent (SendMessageTimeout) once, from this
//                                              process's thread; prints the answer
//   window_probe state [--wait S]              every main window's state, hidden ones too
//   window_probe tooltip [--wait S]            the shown tooltips (not balloons) on the desktop
//   window_probe balloon [--wait S]            the shown balloons on the desktop
//   window_probe menu [--wait S]               the shown pop-up menu (not its items: Wine gives
//                                              no items of another process's menu)
//   window_probe tray [--wait S]               the notification area, once it is shown
//   window_probe last-minute [--wait S]        the shown last-minute window, then its buttons
//                                              (rectangles on the screen; uncovered: no other
//                                              window over the button's middle; seen: the point
//                                              of the button nearest its middle that no other
//                                              window covers, empty when it is all covered)
//   window_probe foreground                    the foreground window, and the window that has
//                                              the keyboard focus in its thread, with its text
//   window_probe stack                         every shown top-level window, from the top of the
//                                              z-order down
//   window_probe slept MS                      the program's clocks show a sleep of the computer
//                                              of MS milliseconds that ended now
//                                              (tests/e2e/slept_clock.cpp, beside the probe)
//
// `post ... --broadcast` posts to every top-level window (HWND_BROADCAST), as the shell and any
// program can, instead of to the main windows.
//
// Exit code 0 when what was asked for was found, 1 when not (after waiting), 2 on bad usage.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/hex.h"
#include "tests/support/process_directory.h"
#include "tests/support/standard_icon.h"

namespace {

constexpr char main_window_class[] = "QuorvelLoadedWindow";

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
                    out += escaped;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

// What a program that asks in ANSI gets: the bytes of WM_GETTEXT sent in its ANSI form, in hex.
std::string ansi_text_of(HWND window) {
    DWORD_PTR length = 0;
    SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    std::string bytes;
    for (std::size_t i = 0; i < copied && i < text.size(); ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(text[i]));
        bytes += digits;
    }
    return bytes;
}

// GetWindowText does not ask a control of another process for its text; WM_GETTEXT does.
std::string text_of(HWND window) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    text.resize(static_cast<std::size_t>(copied));
    return quoted(utf8(text));
}

std::string class_of(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return utf8(name);
}

struct found_windows {
    std::vector<HWND> windows;
};

BOOL CALLBACK collect_main_window(HWND window, LPARAM found) {
    if (class_of(window) == main_window_class && IsWindowVisible(window))
        reinterpret_cast<found_windows*>(found)->windows.push_back(window);
    return TRUE;
}

std::vector<HWND> main_windows() {
    found_windows found;
    EnumWindows(collect_main_window, reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

BOOL CALLBACK collect_child(HWND window, LPARAM found) {
    reinterpret_cast<found_windows*>(found)->windows.push_back(window);
    return TRUE;
}

// Child id of the window that has the keyboard focus in `window`'s thread: 0 for none, -1 for
// the window itself.
long focus_of(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndFocus) return 0;
    if (info.hwndFocus == window) return -1;
    return IsChild(window, info.hwndFocus) ? GetDlgCtrlID(info.hwndFocus) : 0;
}

void print_list_extras(HWND list, bool items) {
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    std::printf(" selection=%ld count=%ld top=%ld", static_cast<long>(SendMessageW(list, LB_GETCURSEL, 0, 0)),
                static_cast<long>(count), static_cast<long>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)));
    if (!items) return;
    std::printf(" items=");
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        std::printf("%s%s", i ? "," : "", quoted(utf8(text)).c_str());
    }
}

// One line per child window of `top`, rectangles in `top`'s client coordinates.
void print_controls(HWND top, bool items) {
    found_windows children;
    EnumChildWindows(top, collect_child, reinterpret_cast<LPARAM>(&children));
    for (const HWND child : children.windows) {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
        const HWND parent = GetParent(child);
        const std::string kind = class_of(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        std::printf(
            "control id=%d class=%s parent=%d rect=%ld,%ld,%ld,%ld visible=%d enabled=%d style=%s "
            "exstyle=%s unicode=%d ansi=%s text=%s",
            GetDlgCtrlID(child), quoted(kind).c_str(), parent == top ? 0 : GetDlgCtrlID(parent), r.left, r.top,
            r.right - r.left, r.bottom - r.top, IsWindowVisible(child) ? 1 : 0, IsWindowEnabled(child) ? 1 : 0,
            hex(style).c_str(), hex(GetWindowLongW(child, GWL_EXSTYLE)).c_str(), IsWindowUnicode(child) ? 1 : 0,
            quoted(ansi_text_of(child)).c_str(), text_of(child).c_str());
        if (lstrcmpiA(kind.c_str(), "Button") == 0 && (style & 0x0F) != BS_GROUPBOX)
            std::printf(" checked=%ld", static_cast<long>(SendMessageW(child, BM_GETCHECK, 0, 0)));
        if (lstrcmpiA(kind.c_str(), "ListBox") == 0) print_list_extras(child, items);
        std::printf("\n");
    }
}

void print_window(HWND window, bool items) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    std::printf(
        "window hwnd=%s pid=%lu caption=%s unicode=%d ansi=%s rect=%ld,%ld,%ld,%ld client=%ld,%ld visible=%d "
        "iconic=%d zoomed=%d enabled=%d active=%d style=%s exstyle=%s focus=%ld\n",
        hex(reinterpret_cast<unsigned long>(window)).c_str(), pid, text_of(window).c_str(),
        IsWindowUnicode(window) ? 1 : 0, quoted(ansi_text_of(window)).c_str(), outer.left, outer.top,
        outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom,
        IsWindowVisible(window) ? 1 : 0, IsIconic(window) ? 1 : 0, IsZoomed(window) ? 1 : 0,
        IsWindowEnabled(window) ? 1 : 0, GetForegroundWindow() == window ? 1 : 0,
        hex(GetWindowLongW(window, GWL_STYLE)).c_str(), hex(GetWindowLongW(window, GWL_EXSTYLE)).c_str(),
        focus_of(window));
    print_controls(window, items);
}

// Repeats `attempt` every 100 ms until it succeeds or `seconds` have passed.
template <typename Attempt>
bool wait_for(double seconds, Attempt attempt) {
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds * 1000);
    for (;;) {
        if (attempt()) return true;
        if (static_cast<LONG>(GetTickCount() - deadline) >= 0) return false;
        Sleep(100);
    }
}

BOOL CALLBACK collect_box(HWND window, LPARAM found) {
    if (class_of(window) == "#32770" && IsWindowVisible(window))
        reinterpret_cast<found_windows*>(found)->windows.push_back(window);
    return TRUE;
}

void print_box(HWND box, bool controls) {
    DWORD pid = 0;
    GetWindowThreadProcessId(box, &pid);
    const HWND text = GetDlgItem(box, 0xFFFF);  // the message's static
    std::string buttons;
    found_windows children;
    EnumChildWindows(box, collect_child, reinterpret_cast<LPARAM>(&children));
    for (const HWND child : children.windows) {
        if (lstrcmpiA(class_of(child).c_str(), "Button") != 0 || !IsWindowVisible(child)) continue;
        if (!buttons.empty()) buttons += ',';
        buttons += std::to_string(GetDlgCtrlID(child));
    }
    RECT outer;
    GetWindowRect(box, &outer);
    POINT origin{0, 0};
    ClientToScreen(box, &origin);
    std::printf("box hwnd=%s pid=%lu caption=%s text=%s icon=%s buttons=%s rect=%ld,%ld,%ld,%ld origin=%ld,%ld\n",
                hex(reinterpret_cast<unsigned long>(box)).c_str(), pid, text_of(box).c_str(),
                text ? text_of(text).c_str() : "\"\"", message_box_icon_name(box), buttons.c_str(), outer.left,
                outer.top, outer.right - outer.left, outer.bottom - outer.top, origin.x, origin.y);
    if (controls) print_controls(box, false);
}

int press_code(const char* answer) {
    const struct {
        const char* name;
        int id;
    } answers[] = {{"ok", IDOK}, {"cancel", IDCANCEL}, {"yes", IDYES}, {"no", IDNO}};
    for (const auto& a : answers)
        if (std::strcmp(answer, a.name) == 0) return a.id;
    return 0;
}

int print_current_directory(DWORD pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    const auto path = process ? process_current_directory(process) : std::nullopt;
    if (process) CloseHandle(process);
    if (!path) {
        std::fprintf(stderr, "window_probe: cannot read the current directory of process %lu\n", pid);
        return 1;
    }
    std::printf("cwd path=%s\n", quoted(utf8(*path)).c_str());
    return 0;
}

// The first main window's program sees a sleep of `ms` that has just ended: slept_clock.dll, from
// the probe's own folder, is loaded into its GUI thread by a message hook and moves its tick count
// on. The probe's tick count when it asked, for the trace's clock.
int report_sleep(DWORD ms) {
    const std::vector<HWND> windows = main_windows();
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dll(path, length);
    dll = dll.substr(0, dll.find_last_of('\\') + 1) + "slept_clock.dll";
    const HMODULE module = LoadLibraryA(dll.c_str());
    const auto hook_procedure =
        module ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "slept_clock_hook")))
               : nullptr;
    if (windows.empty() || !hook_procedure) {
        std::fprintf(stderr, "window_probe: no main window, or no hook in %s\n", dll.c_str());
        return 1;
    }
    const HANDLE taken = CreateEventA(nullptr, TRUE, FALSE, "quorvel_test_slept");
    const HHOOK hook =
        SetWindowsHookExA(WH_GETMESSAGE, hook_procedure, module, GetWindowThreadProcessId(windows.front(), nullptr));
    const DWORD tick = GetTickCount();
    const bool posted = hook && PostMessageA(windows.front(), RegisterWindowMessageA("quorvel_test_slept"), ms, 0);
    const bool done = posted && WaitForSingleObject(taken, 10000) == WAIT_OBJECT_0;
    if (hook) UnhookWindowsHookEx(hook);
    CloseHandle(taken);
    std::printf("slept ms=%lu tick=%lu ok=%d\n", ms, tick, done ? 1 : 0);
    return done ? 0 : 1;
}

// What the program shows outside its main window: messages posted to it as the shell and the
// system post theirs, its state, the tooltips, balloons and menus on the desktop and the
// notification area. Each command has its own options.
namespace outside {

struct options {
    double wait_seconds = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    int lparam_control = 0;  // a child id: its handle is the lparam
    long times = 1;
    bool broadcast = false;
    int to_control = 0;  // a child id: the message goes to that control
};

bool parse(int first, int argc, char** argv, options& o) {
    for (int i = first; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--broadcast") {
            o.broadcast = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (option == "--wait") o.wait_seconds = std::atof(value);
        else if (option == "--wparam") o.wparam = std::strtoul(value, nullptr, 0);
        else if (option == "--lparam") o.lparam = static_cast<LPARAM>(std::strtoul(value, nullptr, 0));
        else if (option == "--lparam-control") o.lparam_control = std::atoi(value);
        else if (option == "--times") o.times = std::atol(value);
        else if (option == "--to-control") o.to_control = std::atoi(value);
        else return false;
    }
    return true;
}

// A number as C writes it (0x218, 536), or the message registered under that name.
UINT message_named(const char* name) {
    char* end = nullptr;
    const unsigned long number = std::strtoul(name, &end, 0);
    if (end != name && *end == '\0') return static_cast<UINT>(number);
    return RegisterWindowMessageA(name);
}

HWND control_with_id(HWND top, int id) {
    found_windows children;
    EnumChildWindows(top, collect_child, reinterpret_cast<LPARAM>(&children));
    for (const HWND child : children.windows)
        if (GetDlgCtrlID(child) == id) return child;
    return nullptr;
}

// Prints, for each main window, the tick count before its first post: the clock of the times in
// Wine's traces. Sending waits for the answer, which it prints.
int post(const char* name, const options& o, bool sending) {
    const UINT message = message_named(name);
    std::vector<HWND> windows;
    if (!message || !wait_for(o.wait_seconds, [&] { return !(windows = main_windows()).empty(); })) return 1;
    if (o.broadcast) windows = {HWND_BROADCAST};
    int status = 0;
    for (const HWND w : windows) {
        const HWND control = o.lparam_control ? control_with_id(w, o.lparam_control) : nullptr;
        const HWND target = o.to_control ? control_with_id(w, o.to_control) : w;
        if ((o.lparam_control && !control) || !target) return 1;
        const LPARAM lparam = control ? reinterpret_cast<LPARAM>(control) : o.lparam;
        const DWORD tick = GetTickCount();
        if (sending) {
            DWORD_PTR answer = 0;
            const bool ok = SendMessageTimeoutA(target, message, o.wparam, lparam, SMTO_NORMAL, 5000, &answer) != 0;
            std::printf("sent hwnd=%s message=%s wparam=%s lparam=%s tick=%lu answer=%s ok=%d\n",
                        hex(reinterpret_cast<unsigned long>(target)).c_str(), hex(message).c_str(),
                        hex(o.wparam).c_str(), hex(static_cast<unsigned long>(lparam)).c_str(), tick,
                        hex(static_cast<unsigned long>(answer)).c_str(), ok ? 1 : 0);
            if (!ok) status = 1;
            continue;
        }
        long posted = 0;
        while (posted < o.times && PostMessageA(target, message, o.wparam, lparam)) ++posted;
        std::printf("posted hwnd=%s message=%s wparam=%s lparam=%s times=%ld tick=%lu ok=%d\n",
                    hex(reinterpret_cast<unsigned long>(target)).c_str(), hex(message).c_str(), hex(o.wparam).c_str(),
                    hex(static_cast<unsigned long>(lparam)).c_str(), posted, tick, posted == o.times ? 1 : 0);
        if (posted != o.times) status = 1;
    }
    return status;
}

std::string rect_of(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
           std::to_string(r.bottom - r.top);
}

// Top-level windows of class `name` that pass `keep`.
template <typename Keep>
std::vector<HWND> top_windows(const char* name, Keep keep) {
    found_windows all;
    EnumWindows(collect_child, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> kept;
    for (const HWND w : all.windows)
        if (class_of(w) == name && keep(w)) kept.push_back(w);
    return kept;
}

// Waits for top-level windows of class `name` that pass `keep`, and prints each.
template <typename Print>
int print_found(const char* name, double wait_seconds, bool (*keep)(HWND), Print print) {
    std::vector<HWND> windows;
    if (!wait_for(wait_seconds, [&] { return !(windows = top_windows(name, keep)).empty(); })) return 1;
    for (const HWND w : windows) print(w);
    return 0;
}

bool any(HWND) { return true; }
bool shown(HWND w) { return IsWindowVisible(w) != FALSE; }
bool shown_balloon(HWND w) { return shown(w) && (GetWindowLongW(w, GWL_STYLE) & TTS_BALLOON); }
bool shown_tooltip(HWND w) { return shown(w) && !(GetWindowLongW(w, GWL_STYLE) & TTS_BALLOON); }

unsigned long pid_of(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

// Tooltips answer WM_GETTEXT with the text they show. The tick count says when it was seen.
void print_tip(const char* kind, HWND tip) {
    std::printf("%s hwnd=%s pid=%lu rect=%s style=%s tick=%lu text=%s\n", kind,
                hex(reinterpret_cast<unsigned long>(tip)).c_str(), pid_of(tip), rect_of(tip).c_str(),
                hex(GetWindowLongW(tip, GWL_STYLE)).c_str(), GetTickCount(), text_of(tip).c_str());
}

// Not its items: under Wine the handle of another process's menu (MN_GETHMENU) gives none.
void print_menu(HWND menu_window) {
    std::printf("menu hwnd=%s pid=%lu rect=%s\n", hex(reinterpret_cast<unsigned long>(menu_window)).c_str(),
                pid_of(menu_window), rect_of(menu_window).c_str());
}

// Explorer draws the icons from the right end of its strip, each a small icon with a border of 2.
void print_tray(HWND tray) {
    std::printf("tray hwnd=%s pid=%lu rect=%s icon_width=%d\n", hex(reinterpret_cast<unsigned long>(tray)).c_str(),
                pid_of(tray), rect_of(tray).c_str(), GetSystemMetrics(SM_CXSMICON) + 4);
}

void print_state(HWND w) {
    std::printf("state hwnd=%s visible=%d iconic=%d foreground=%d enabled=%d rect=%s\n",
                hex(reinterpret_cast<unsigned long>(w)).c_str(), IsWindowVisible(w) ? 1 : 0, IsIconic(w) ? 1 : 0,
                GetForegroundWindow() == w ? 1 : 0, IsWindowEnabled(w) ? 1 : 0, rect_of(w).c_str());
}

// The point of `window` (its rectangle `r`) nearest to `middle` where the user sees it, no other
// window over it; on a grid of 2 pixels.
std::optional<POINT> seen_point(HWND window, const RECT& r, POINT middle) {
    std::optional<POINT> nearest;
    long nearest_distance = 0;
    for (LONG y = r.top; y < r.bottom; y += 2)
        for (LONG x = r.left; x < r.right; x += 2) {
            const long distance = (x - middle.x) * (x - middle.x) + (y - middle.y) * (y - middle.y);
            if ((nearest && distance >= nearest_distance) || WindowFromPoint({x, y}) != window) continue;
            nearest = POINT{x, y};
            nearest_distance = distance;
        }
    return nearest;
}

// The program's window for the last minute before a firing, then one line per button.
// `on_top`: what shows at its middle belongs to it, whatever other windows are there.
void print_last_minute(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    const HWND at_middle = WindowFromPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    std::printf("last_minute hwnd=%s pid=%lu rect=%s style=%s exstyle=%s enabled=%d on_top=%d text=%s\n",
                hex(reinterpret_cast<unsigned long>(w)).c_str(), pid_of(w), rect_of(w).c_str(),
                hex(GetWindowLongW(w, GWL_STYLE)).c_str(), hex(GetWindowLongW(w, GWL_EXSTYLE)).c_str(),
                IsWindowEnabled(w) ? 1 : 0, at_middle == w || IsChild(w, at_middle) ? 1 : 0, text_of(w).c_str());
    found_windows children;
    EnumChildWindows(w, collect_child, reinterpret_cast<LPARAM>(&children));
    for (const HWND child : children.windows) {
        GetWindowRect(child, &r);
        const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        const std::optional<POINT> seen = seen_point(child, r, middle);
        std::printf("button id=%d rect=%s visible=%d enabled=%d uncovered=%d seen=%s text=%s\n", GetDlgCtrlID(child),
                    rect_of(child).c_str(), IsWindowVisible(child) ? 1 : 0, IsWindowEnabled(child) ? 1 : 0,
                    WindowFromPoint(middle) == child ? 1 : 0,
                    seen ? (std::to_string(seen->x) + "," + std::to_string(seen->y)).c_str() : "",
                    text_of(child).c_str());
    }
}

// The foreground window, and in its thread the window with the keyboard focus.
int print_foreground() {
    const HWND w = GetForegroundWindow();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const HWND focus = w && GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info) ? info.hwndFocus : nullptr;
    std::printf("foreground hwnd=%s pid=%lu class=%s caption=%s focus=%s focus_class=%s focus_text=%s\n",
                hex(reinterpret_cast<unsigned long>(w)).c_str(), w ? pid_of(w) : 0ul, quoted(class_of(w)).c_str(),
                w ? text_of(w).c_str() : "\"\"", hex(reinterpret_cast<unsigned long>(focus)).c_str(),
                quoted(focus ? class_of(focus) : std::string()).c_str(), focus ? text_of(focus).c_str() : "\"\"");
    return w ? 0 : 1;
}

// The shown top-level windows in z-order, the topmost first, as GetWindow walks it; `z` counts
// only these.
int print_stack() {
    int z = 0;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsWindowVisible(w)) continue;
        std::printf("stack z=%d hwnd=%s pid=%lu class=%s rect=%s exstyle=%s\n", z++,
                    hex(reinterpret_cast<unsigned long>(w)).c_str(), pid_of(w), quoted(class_of(w)).c_str(),
                    rect_of(w).c_str(), hex(GetWindowLongW(w, GWL_EXSTYLE)).c_str());
    }
    return z ? 0 : 1;
}

bool handles(const std::string& command) {
    for (const char* name :
         {"post", "send", "state", "tooltip", "balloon", "menu", "tray", "last-minute", "foreground", "stack"})
        if (command == name) return true;
    return false;
}

// Exit status as main's; 2 for bad usage.
int run(int argc, char** argv) {
    const std::string command = argv[1];
    const bool posting = command == "post" || command == "send";
    options o;
    if ((posting && argc < 3) || !parse(posting ? 3 : 2, argc, argv, o)) return 2;
    if (posting) return post(argv[2], o, command == "send");
    if (command == "state") return print_found(main_window_class, o.wait_seconds, any, print_state);
    if (command == "tooltip")
        return print_found("tooltips_class32", o.wait_seconds, shown_tooltip, [](HWND w) { print_tip("tooltip", w); });
    if (command == "balloon")
        return print_found("tooltips_class32", o.wait_seconds, shown_balloon, [](HWND w) { print_tip("balloon", w); });
    if (command == "menu") return print_found("#32768", o.wait_seconds, shown, print_menu);
    if (command == "last-minute") return print_found("QuorvelLastMinute", o.wait_seconds, shown, print_last_minute);
    if (command == "foreground") return print_foreground();
    if (command == "stack") return print_stack();
    return print_found("Shell_TrayWnd", o.wait_seconds, shown, print_tray);
}

}  // namespace outside

int usage() {
    std::fprintf(stderr,
                 "usage: window_probe window [--wait S] [--items] | box [--wait S] [--controls]"
                 " [--press ok|cancel|yes|no] |"
                 " gone [--wait S] | cwd PID |"
                 " post|send MESSAGE [--wparam N] [--lparam N | --lparam-control ID] [--times N] [--wait S]"
                 " [--to-control ID] [--broadcast] |"
                 " state|tooltip|balloon|menu|tray|last-minute [--wait S] | foreground | stack | slept MS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (outside::handles(command)) {
        const int status = outside::run(argc, argv);
        std::fflush(stdout);
        return status == 2 ? usage() : status;
    }
    double wait_seconds = 0;
    bool items = false;
    bool controls = false;
    const char* press = nullptr;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--wait" && i + 1 < argc) {
            wait_seconds = std::atof(argv[++i]);
        } else if (option == "--items") {
            items = true;
        } else if (option == "--controls") {
            controls = true;
        } else if (option == "--press" && i + 1 < argc) {
            press = argv[++i];
            if (!press_code(press)) return usage();
        } else if ((command != "cwd" && command != "slept") || i != 2) {
            return usage();
        }
    }

    int status = 1;
    if (command == "window") {
        std::vector<HWND> windows;
        if (wait_for(wait_seconds, [&] { return !(windows = main_windows()).empty(); })) {
            for (const HWND w : windows) print_window(w, items);
            status = 0;
        }
    } else if (command == "box") {
        found_windows boxes;
        if (wait_for(wait_seconds, [&] {
                boxes.windows.clear();
                EnumWindows(collect_box, reinterpret_cast<LPARAM>(&boxes));
                return !boxes.windows.empty();
            })) {
            for (const HWND box : boxes.windows) print_box(box, controls);
            if (press) PostMessageW(boxes.windows.front(), WM_COMMAND, press_code(press), 0);
            status = 0;
        }
    } else if (command == "gone") {
        status = wait_for(wait_seconds, [] { return main_windows().empty(); }) ? 0 : 1;
    } else if (command == "cwd" && argc == 3) {
        status = print_current_directory(std::strtoul(argv[2], nullptr, 10));
    } else if (command == "slept" && argc == 3) {
        status = report_sleep(std::strtoul(argv[2], nullptr, 10));
    } else {
        return usage();
    }
    std::fflush(stdout);
    return status;
}
