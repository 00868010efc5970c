// Times repaints from inside a measured program's GUI thread, so that the figures hold the
// program's own painting and nothing of the messages between processes.
//
// The benchmark installs repaint_timer_hook with SetWindowsHookEx(WH_GETMESSAGE, ...) for the
// thread of the program's window, which loads this library into the program, and posts the
// registered message "quorvel_bench_time_repaints" to that window with wParam = the number of
// timed calls and lParam = the benchmark's receiving window. When the program's message loop
// takes the message out of its queue, the hook repaints every visible control of the window, and
// then the window with all its controls, that many times each with
//   RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASENOW)
// and sends back a WM_COPYDATA text with one line per window:
//   <child identifier> <median us> <mean us>
// where the window as a whole has identifier 0.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr UINT repaint_flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASENOW;
constexpr int warm_up_calls = 3;

UINT request_message() {
    static const UINT message = RegisterWindowMessageA("quorvel_bench_time_repaints");
    return message;
}

BOOL CALLBACK collect_visible(HWND window, LPARAM list) {
    if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

double counter_us(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return 1e6 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency);
}

// One line: the median and the mean of `calls` timed repaints, after a few untimed ones.
std::string time_repaints(HWND window, int id, UINT flags, int calls) {
    for (int i = 0; i < warm_up_calls; ++i) RedrawWindow(window, nullptr, nullptr, flags);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(calls));
    for (int i = 0; i < calls; ++i) {
        LARGE_INTEGER before, after;
        QueryPerformanceCounter(&before);
        RedrawWindow(window, nullptr, nullptr, flags);
        QueryPerformanceCounter(&after);
        times.push_back(counter_us(before, after));
    }
    double sum = 0;
    for (double t : times) sum += t;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    char line[64];
    std::snprintf(line, sizeof line, "%d %.2f %.2f\n", id, median, sum / static_cast<double>(n));
    return line;
}

void answer(HWND target, int calls, HWND receiver) {
    const HWND window = GetAncestor(target, GA_ROOT);
    std::vector<HWND> controls;
    EnumChildWindows(window, collect_visible, reinterpret_cast<LPARAM>(&controls));
    std::string report;
    for (HWND control : controls) report += time_repaints(control, GetDlgCtrlID(control), repaint_flags, calls);
    report += time_repaints(window, 0, repaint_flags | RDW_ALLCHILDREN, calls);
    COPYDATASTRUCT data{};
    data.dwData = request_message();
    data.cbData = static_cast<DWORD>(report.size() + 1);
    data.lpData = report.data();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(receiver, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&data),
                        SMTO_ABORTIFHUNG, 10000, &ignored);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK repaint_timer_hook(int code, WPARAM removal, LPARAM message_address) {
    auto* message = reinterpret_cast<MSG*>(message_address);
    if (code == HC_ACTION && removal == PM_REMOVE && message->message == request_message()) {
        answer(message->hwnd, static_cast<int>(message->wParam), reinterpret_cast<HWND>(message->lParam));
        message->message = WM_NULL;  // the program never sees the request
    }
    return CallNextHookEx(nullptr, code, removal, message_address);
}
