#include "repaint_request.h"

#include <sstream>

#include "stopwatch.h"

namespace {

constexpr double reply_timeout_ms = 120000;

UINT request_message() {
    static const UINT message = RegisterWindowMessageA("quorvel_bench_time_repaints");
    return message;
}

std::string reply;
bool replied = false;

LRESULT CALLBACK receive(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        if (data->dwData == request_message() && data->cbData > 0) {
            reply.assign(static_cast<const char*>(data->lpData), data->cbData - 1);
            replied = true;
            return TRUE;
        }
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND receiver() {
    static const HWND window = [] {
        WNDCLASSA info{};
        info.lpfnWndProc = receive;
        info.hInstance = GetModuleHandleA(nullptr);
        info.lpszClassName = "quorvel_bench_receiver";
        RegisterClassA(&info);
        return CreateWindowExA(0, info.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, info.hInstance,
                               nullptr);
    }();
    return window;
}

HOOKPROC hook_procedure(const std::string& timer_dll, HMODULE& module) {
    module = LoadLibraryA(timer_dll.c_str());
    if (!module) return nullptr;
    return reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "repaint_timer_hook")));
}

std::map<int, double> parse(const std::string& text) {
    std::map<int, double> medians;
    std::istringstream lines(text);
    int id;
    double median, mean;
    while (lines >> id >> median >> mean) medians[id] = median;
    return medians;
}

}  // namespace

std::optional<std::map<int, double>> measure_repaints(HWND window, HANDLE process, const std::string& timer_dll,
                                                      int calls, std::string& failure) {
    HMODULE module = nullptr;
    const HOOKPROC procedure = hook_procedure(timer_dll, module);
    if (!procedure || !receiver()) {
        failure = "could not load " + timer_dll;
        return std::nullopt;
    }
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, procedure, module, GetWindowThreadProcessId(window, nullptr));
    if (!hook) {
        failure = "SetWindowsHookEx failed, error " + std::to_string(GetLastError());
        return std::nullopt;
    }
    replied = false;
    PostMessageA(window, request_message(), static_cast<WPARAM>(calls), reinterpret_cast<LPARAM>(receiver()));
    const double deadline = counter_ms() + reply_timeout_ms;
    while (!replied && counter_ms() < deadline && WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        MsgWaitForMultipleObjects(1, &process, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    UnhookWindowsHookEx(hook);
    if (!replied) {
        failure = "no repaint times came back";
        return std::nullopt;
    }
    return parse(reply);
}
