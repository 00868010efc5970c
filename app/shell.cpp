#include "app/shell.h"

#include <windows.h>
#include <ole2.h>

#include <cfenv>
#include <optional>
#include <vector>

#include "app/fatal_report_text.h"
#include "app/handler_table.h"
#include "app/module_path.h"
#include "desktop/command_guard.h"
#include "desktop/desktop_presence.h"
#include "services/fatal_fault.h"
#include "services/gbk_wide.h"
#include "services/heap.h"
#include "ui/controls/events.h"
#include "ui/loaded_window.h"
#include "ui/main_window_ids.h"
#include "ui/window_registry.h"
#include "ui/window_template.h"

namespace {

constexpr wchar_t owner_class_name[] = L"QuorvelShellOwner";
constexpr char template_resource[] = "WINDOW_TEMPLATES";

// What the shell holds for the life of the process.
struct application_state {
    bool ole_initialised = false;
    HWND owner_window = nullptr;
    std::vector<tpl::window_record> templates;
    void (*exit_routine)() = nullptr;
    bool reporting_fault = false;
};

application_state& state() {
    static application_state s;
    return s;
}

[[noreturn]] void report_allocation_failure(std::size_t bytes) {
    char message[64];
    build_allocation_failure_message(message, bytes);
    fatal_error_report(message, 0);
}

// In UTF-16: a folder named in characters outside the system's code page is found all the same.
void enter_exe_directory() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path cut off at the buffer's end would name the wrong directory.
    if (length == 0 || length >= MAX_PATH) return;
    const std::size_t directory_length = current_directory_for(std::wstring_view(path, length)).size();
    if (directory_length == 0) return;
    path[directory_length] = L'\0';
    SetCurrentDirectoryW(path);
}

// A top-level window that is never shown, for windows that must stay out of the taskbar.
void create_owner_window() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = owner_class_name;
    RegisterClassExW(&wc);
    state().owner_window = CreateWindowExW(WS_EX_TOOLWINDOW, owner_class_name, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                           GetModuleHandleA(nullptr), nullptr);
}

std::optional<std::vector<tpl::window_record>> read_template_block() {
    const HRSRC resource = FindResourceA(nullptr, template_resource, RT_RCDATA);
    const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    return tpl::parse_window_templates(
        std::string_view(static_cast<const char*>(data), SizeofResource(nullptr, resource)));
}

// The end-of-program sequence after the exit routine: what the shell holds is released.
void release_shell() {
    application_state& s = state();
    if (s.owner_window) DestroyWindow(s.owner_window);
    s.owner_window = nullptr;
    if (s.ole_initialised) OleUninitialize();
    s.ole_initialised = false;
}

// Takes a posted quit message out of the thread's queue; true when there was one.
bool drop_pending_quit() {
    MSG quit;
    return PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

void on_program_end() {}  // the program has nothing to do at its end

// Once the report is up nothing acts any more: what the main window holds outside itself (the
// keep-awake request, the notification icon, the taskbar button's bar and overlay) is given up
// before the box shows, not when the user dismisses it.
void withdraw_from_desktop() {
    window_object* window = find_loaded_window(ids::窗口);
    if (!window) return;
    window->desktop().show({});
    window->desktop().release();
}

}  // namespace

void initialise_shell() {
    application_state& s = state();
    install_allocation_failure_handler(report_allocation_failure);
    install_fatal_fault_handler(fatal_error_report);
    install_desktop_command_handler(run_desktop_command);
    // Balanced by exactly one OleUninitialize at the end, and only when it succeeded.
    s.ole_initialised = SUCCEEDED(OleInitialize(nullptr));
    enter_exe_directory();
    create_owner_window();
    auto templates = read_template_block();
    if (!templates) fatal_error_report("载入窗口模板数据段出错!", 0);
    s.templates = std::move(*templates);
}

void register_exit_routine(void (*routine)()) { state().exit_routine = routine; }

void load_startup_window(std::uint32_t window_id) {
    for (const tpl::window_record& record : state().templates)
        if (record.id == window_id && load_window(record, resolve_binding)) return;
    fatal_error_report("载入启动窗口失败", 0);
}

void run_message_loop() {
    set_message_loop_running(true);
    if (!any_loaded_window_alive()) return;
    MSG message;
    // Wide, so that typed and composed characters arrive as UTF-16 whatever the system's code page.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (offer_key_down(message)) continue;
        if (command_guard::refuses_posted(message)) continue;  // a command that another program posted
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void end_program(int exit_code) {
    if (auto routine = state().exit_routine) {
        state().exit_routine = nullptr;
        routine();
    }
    release_shell();
    ExitProcess(static_cast<UINT>(exit_code));
}

void fatal_error_report(const char* message, int code) {
    application_state& s = state();
    // A fault while the report is up (from a window procedure run by the box's own loop) must
    // not stack a second report; the process ends as the first one would have ended it.
    if (s.reporting_fault) TerminateProcess(GetCurrentProcess(), static_cast<UINT>(-1));
    s.reporting_fault = true;
    hold_events();  // for good: no handler runs any more
    withdraw_from_desktop();
    char text[1024];
    const std::size_t length =
        build_fatal_report_text(text, message ? std::string_view(message) : std::string_view(), code);
    // A quit message ends a message box at once and is posted again when the box has gone. The
    // process ends here anyway, so a quit pending now, or arriving while the report is up, is
    // dropped and the report shown until the user dismisses it.
    drop_pending_quit();
    wchar_t shown[sizeof text], caption[8];  // on the stack, as the text: the heap may be exhausted
    wide_from_gbk({text, length}, shown, sizeof text);
    wide_from_gbk("错误", caption, sizeof caption / sizeof *caption);
    do {
        MessageBoxW(nullptr, shown, caption, MB_ICONERROR);
    } while (drop_pending_quit());
    s.exit_routine = nullptr;
    release_shell();
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(-1));
    ExitProcess(static_cast<UINT>(-1));  // not reached: TerminateProcess on the own process does not return
}

int startup_routine() {
    initialise_shell();
    reset_floating_point_environment();
    register_exit_routine(on_program_end);
    load_startup_window(ids::窗口);
    run_message_loop();
    return 0;
}

void prepare_process() { SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX); }

void reset_floating_point_environment() { std::fesetenv(FE_DFL_ENV); }

void run_program() {
    prepare_process();
    end_program(startup_routine());
}
