// Start-up benchmark driver: starts each program several times and measures the time from
// CreateProcess until the program's window is on the screen with its client area painted, and the
// process's peak working set once it has settled. Prints medians, and ratios against the first
// program, the yardstick.
//   launch_probe <runs> <yardstick.exe> <program.exe>...
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr DWORD window_timeout_ms = 15000;
constexpr DWORD settle_ms = 1500;  // past the program's first clock tick
constexpr DWORD close_timeout_ms = 5000;
constexpr DWORD desktop_repaint_ms = 300;
constexpr int corner_inset = 6;

// The whole screen as it was before a program started, to tell the program's pixels from it.
class screen_snapshot {
public:
    screen_snapshot()
        : width_(GetSystemMetrics(SM_CXSCREEN)), height_(GetSystemMetrics(SM_CYSCREEN)),
          pixels_(static_cast<size_t>(width_) * height_) {
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* source = static_cast<const DWORD*>(bits);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const DWORD p = source[i];  // 0x00RRGGBB
            pixels_[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    COLORREF at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
        return pixels_[static_cast<size_t>(y) * width_ + x];
    }

private:
    int width_, height_;
    std::vector<COLORREF> pixels_;
};

struct window_search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK match_window(HWND window, LPARAM search_address) {
    auto& search = *reinterpret_cast<window_search*>(search_address);
    DWORD owner_process = 0;
    GetWindowThreadProcessId(window, &owner_process);
    if (owner_process == search.process && IsWindowVisible(window) &&
        (GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND shown_window(DWORD process) {
    window_search search{process, nullptr};
    EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool is_message_box(HWND window) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    return std::string(name) == "#32770";
}

std::string window_text(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Painted: near each corner of the client area the screen shows neither what the desktop showed
// before nor black, the colour of a window surface that nothing has drawn on yet.
bool client_painted(HWND window, const screen_snapshot& before) {
    RECT client;
    if (!GetClientRect(window, &client) || client.right <= 2 * corner_inset ||
        client.bottom <= 2 * corner_inset)
        return false;
    const POINT corners[] = {{corner_inset, corner_inset},
                             {client.right - 1 - corner_inset, corner_inset},
                             {corner_inset, client.bottom - 1 - corner_inset},
                             {client.right - 1 - corner_inset, client.bottom - 1 - corner_inset}};
    HDC screen = GetDC(nullptr);
    bool painted = true;
    for (POINT p : corners) {
        ClientToScreen(window, &p);
        const COLORREF now = GetPixel(screen, p.x, p.y);
        if (now == CLR_INVALID || now == RGB(0, 0, 0) || now == before.at(p.x, p.y)) {
            painted = false;
            break;
        }
    }
    ReleaseDC(nullptr, screen);
    return painted;
}

double milliseconds_since(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / frequency.QuadPart;
}

struct sample {
    double startup_ms;
    SIZE_T peak_working_set;
};

struct program_figures {
    std::string path;
    std::vector<sample> samples;
    std::string last_failure;
};

void end_process(const PROCESS_INFORMATION& process, HWND window) {
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, close_timeout_ms) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, close_timeout_ms);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    Sleep(desktop_repaint_ms);
}

// One start of `path`: its figures, or why there are none.
std::optional<sample> measure(const std::string& path, std::string& failure) {
    const screen_snapshot before;
    std::string command_line = "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        failure = "CreateProcess failed, error " + std::to_string(GetLastError());
        return std::nullopt;
    }
    HWND window = nullptr;
    double startup_ms = 0;
    for (;;) {
        if (!window) window = shown_window(process.dwProcessId);
        if (window && is_message_box(window)) {
            failure = "it showed a message box, \"" + window_text(window) + "\"";
            end_process(process, window);
            return std::nullopt;
        }
        if (window && client_painted(window, before)) {
            startup_ms = milliseconds_since(start);
            break;
        }
        DWORD exit_code = 0;
        if (GetExitCodeProcess(process.hProcess, &exit_code) && exit_code != STILL_ACTIVE) {
            failure = "the process ended with code " + std::to_string(static_cast<long>(exit_code)) +
                      (window ? " before its window was painted" : " without showing a window");
            end_process(process, nullptr);
            return std::nullopt;
        }
        if (milliseconds_since(start) > window_timeout_ms) {
            failure = window ? "its window was not painted within 15 s" : "no window within 15 s";
            end_process(process, window);
            return std::nullopt;
        }
        Sleep(1);
    }
    Sleep(settle_ms);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    const bool have_memory = GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    end_process(process, window);
    if (!have_memory) {
        failure = "GetProcessMemoryInfo failed";
        return std::nullopt;
    }
    return sample{startup_ms, memory.PeakWorkingSetSize};
}

template <typename T>
double median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? static_cast<double>(values[n / 2])
                 : (static_cast<double>(values[n / 2 - 1]) + static_cast<double>(values[n / 2])) / 2;
}

std::string file_name(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 2 ? std::atoi(argv[1]) : 0;
    if (runs < 1) {
        std::fprintf(stderr, "usage: launch_probe <runs> <yardstick.exe> <program.exe>...\n");
        return 2;
    }
    std::vector<program_figures> programs;
    for (int i = 2; i < argc; ++i) programs.push_back({argv[i], {}, {}});

    // One unmeasured start each fills the caches, then the programs take turns.
    for (auto& program : programs) {
        std::string ignored;
        measure(program.path, ignored);
    }
    for (int run = 0; run < runs; ++run) {
        for (auto& program : programs) {
            if (auto s = measure(program.path, program.last_failure)) program.samples.push_back(*s);
        }
    }

    std::printf("%-24s %5s %28s %22s\n", "program", "runs", "start-up ms: median (min-max)",
                "peak working set KiB");
    std::vector<double> startup(programs.size()), memory(programs.size());
    for (size_t i = 0; i < programs.size(); ++i) {
        const auto& program = programs[i];
        if (program.samples.empty()) {
            std::printf("%-24s %5d  no figures: %s\n", file_name(program.path).c_str(), 0,
                        program.last_failure.c_str());
            continue;
        }
        std::vector<double> times;
        std::vector<SIZE_T> peaks;
        for (const auto& s : program.samples) {
            times.push_back(s.startup_ms);
            peaks.push_back(s.peak_working_set);
        }
        startup[i] = median(times);
        memory[i] = median(peaks) / 1024;
        char range[64];
        std::snprintf(range, sizeof range, "%.1f (%.1f-%.1f)", startup[i],
                      *std::min_element(times.begin(), times.end()),
                      *std::max_element(times.begin(), times.end()));
        std::printf("%-24s %5zu %28s %22.0f\n", file_name(program.path).c_str(),
                    program.samples.size(), range, memory[i]);
    }
    if (programs[0].samples.empty()) return 1;
    for (size_t i = 1; i < programs.size(); ++i) {
        if (programs[i].samples.empty()) continue;
        std::printf("%s against %s: start-up %.2fx (aim 1.3x or less), peak working set %.2fx "
                    "(aim 1.5x or less)\n",
                    file_name(programs[i].path).c_str(), file_name(programs[0].path).c_str(),
                    startup[i] / startup[0], memory[i] / memory[0]);
    }
    std::printf("(under Wine the working set is the Linux resident set of the process, Wine's own "
                "libraries included)\n");
    return 0;
}
