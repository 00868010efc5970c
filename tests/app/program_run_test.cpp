// The real executable (and broken copies of it) started as separate processes: how it ends, what
// its fatal reports say, its current directory, its command line, two copies side by side.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/process_directory.h"
#include "tests/support/standard_icon.h"
#include "tests/support/test_inputs.h"
#include "tests/support/window_text.h"

namespace {

constexpr DWORD fatal_exit_code = 0xFFFFFFFF;

// The program and the probe built on its shell.
const std::string program_path = test_input(QUORVEL_EXE_PATH), probe_path = test_input(QUORVEL_SHELL_PROBE_PATH);

std::string narrow(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

std::wstring wide(const std::string& text) {
    const int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), size);
    out.resize(out.size() - 1);
    return out;
}

// A scratch directory for copies of the executable, emptied by hand-made names per test.
std::wstring scratch_directory() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring dir = std::wstring(temp) + L"quorvel-program-run";
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

std::wstring copy_of_program(const std::wstring& name, const std::wstring& subdirectory = L"") {
    std::wstring dir = scratch_directory();
    if (!subdirectory.empty()) {
        dir += L"\\" + subdirectory;
        CreateDirectoryW(dir.c_str(), nullptr);
    }
    const std::wstring path = dir + L"\\" + name;
    EXPECT_TRUE(CopyFileW(wide(program_path).c_str(), path.c_str(), FALSE)) << "cannot copy the program";
    return path;
}

struct window_search {
    DWORD pid;
    const char* window_class;
    std::vector<HWND> found;
};

BOOL CALLBACK add_matching_window(HWND window, LPARAM context) {
    auto* s = reinterpret_cast<window_search*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == s->pid && window_class(window) == s->window_class) s->found.push_back(window);
    return TRUE;
}

// The top-level windows of process `pid` whose class is `window_class`.
std::vector<HWND> top_level_windows(DWORD pid, const char* window_class) {
    window_search s{pid, window_class, {}};
    EnumWindows(add_matching_window, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

class process {
public:
    // Starts `exe` with `arguments` in `directory` (null: the test's own); its output goes to
    // `output` when given.
    process(const std::wstring& exe, const std::wstring& arguments = L"", const wchar_t* directory = nullptr,
            HANDLE output = nullptr) {
        std::wstring command = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (output) {
            si.dwFlags = STARTF_USESTDHANDLES;
            si.hStdOutput = si.hStdError = output;
            si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        }
        started_ = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, output != nullptr, 0, nullptr,
                                  directory, &si, &info_) != FALSE;
        EXPECT_TRUE(started_) << "cannot start " << narrow(exe) << ", error " << GetLastError();
    }
    ~process() {
        if (!started_) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            ADD_FAILURE() << "the program was still running at the end of the test";
            TerminateProcess(info_.hProcess, 1);
        }
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    process(const process&) = delete;
    process& operator=(const process&) = delete;

    DWORD pid() const { return info_.dwProcessId; }
    HANDLE handle() const { return info_.hProcess; }

    // The exit code once the process has ended within `timeout_ms`, else STILL_ACTIVE.
    DWORD exit_code(DWORD timeout_ms = 15000) const {
        if (!started_ || WaitForSingleObject(info_.hProcess, timeout_ms) != WAIT_OBJECT_0) return STILL_ACTIVE;
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

    // The process's visible top-level window of `window_class`, waiting up to `timeout_ms`.
    HWND wait_window(const char* window_class, DWORD timeout_ms = 20000) const {
        const DWORD start = GetTickCount();
        do {
            if (const HWND found = find_window(window_class)) return found;
            Sleep(100);
        } while (GetTickCount() - start < timeout_ms && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT);
        return find_window(window_class);
    }

private:
    HWND find_window(const char* window_class) const {
        for (const HWND window : top_level_windows(info_.dwProcessId, window_class))
            if (IsWindowVisible(window)) return window;
        return nullptr;
    }

    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

constexpr char main_window_class[] = "QuorvelLoadedWindow";
constexpr char message_box_class[] = "#32770";

void send_key(WORD key, bool with_shift = false) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD k, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = k;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    if (with_shift) add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (with_shift) add(VK_SHIFT, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Polls `done` until it holds, for at most `timeout_ms`.
bool wait_for(const std::function<bool()>& done, DWORD timeout_ms = 10000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= timeout_ms) return false;
        Sleep(20);
    }
    return true;
}

// Child id of the control with the keyboard focus in the window's thread, 0 for none.
int focused_child_id(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus && IsChild(window, info.hwndFocus) ? GetDlgCtrlID(info.hwndFocus) : 0;
}

// Makes the window the foreground one; keys then go to the control with its focus.
bool activate(HWND window) {
    SetForegroundWindow(window);
    return wait_for([window] { return GetForegroundWindow() == window && focused_child_id(window) != 0; });
}

HWND bring_up(const process& program) {
    const HWND window = program.wait_window(main_window_class);
    if (window) {
        EXPECT_TRUE(activate(window)) << "the main window did not become active";
    }
    return window;
}

TEST(ProgramRun, EscEndsTheProgramWithExitCodeZeroWhereverTheFocusIs) {
    struct row {
        const char* focus;
        int tabs;
    };
    for (const row r : {row{"编辑框1", 0}, row{"列表框1", 1}, row{"列表框2", 2}}) {
        SCOPED_TRACE(r.focus);
        const int child_id = child_id_of(r.focus);
        process program(wide(program_path));
        const HWND window = bring_up(program);
        ASSERT_NE(window, nullptr) << "the main window did not appear";
        for (int i = 0; i < r.tabs; ++i) send_key(VK_TAB);
        wait_for([&] { return focused_child_id(window) == child_id; });
        EXPECT_EQ(focused_child_id(window), child_id);
        send_key(VK_ESCAPE);
        EXPECT_EQ(program.exit_code(), 0u);
    }
}

// The text of a message box of the program, or "" when none is up within `timeout_ms`.
std::string message_box_text(const process& program, DWORD timeout_ms = 10000) {
    const HWND box = program.wait_window(message_box_class, timeout_ms);
    char text[256] = {};
    if (box) GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

TEST(ProgramRun, ClosingTheWindowWhileAMessageIsUpEndsTheProgramQuietly) {
    // What taskkill without /F or a taskbar's "close window" does: WM_CLOSE posted to the window.
    struct row {
        const char* what;
        int minutes;           // selected in 列表框2; -1 for none
        bool untick_shutdown;  // click 关机, so that neither box is ticked
        const char* message;
    };
    const row rows[] = {
        {"no time chosen", -1, false, "您要选择关机或睡眠的时间哦！"},
        {"armed, no action chosen", 1, true, "您要选择是关机还是睡眠！"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        process program(wide(program_path));
        const HWND window = program.wait_window(main_window_class);
        ASSERT_NE(window, nullptr);
        if (r.minutes >= 0) SendMessageA(GetDlgItem(window, child_id_of("列表框2")), LB_SETCURSEL, r.minutes, 0);
        if (r.untick_shutdown) {
            const HWND shutdown_box = GetDlgItem(GetDlgItem(window, child_id_of("分组框2")), child_id_of("选择框1"));
            SendMessageA(shutdown_box, BM_CLICK, 0, 0);
            ASSERT_EQ(SendMessageA(shutdown_box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        }
        PostMessageA(GetDlgItem(window, child_id_of("按钮1")), BM_CLICK, 0, 0);
        ASSERT_EQ(message_box_text(program), r.message);
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.exit_code(), 0u) << "the program did not end quietly";
    }
}

TEST(ProgramRun, ShiftEscDoesNotClose) {
    process program(wide(program_path));
    const HWND window = bring_up(program);
    ASSERT_NE(window, nullptr);
    send_key(VK_ESCAPE, true);
    EXPECT_EQ(program.exit_code(1500), STILL_ACTIVE) << "Shift+Esc ended the program";
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(activate(window));
    send_key(VK_ESCAPE);
    EXPECT_EQ(program.exit_code(), 0u);
}

// The program's own template block, from this test's copy of the program's resources.
std::string program_template_block() {
    const HRSRC resource = FindResourceA(nullptr, "WINDOW_TEMPLATES", RT_RCDATA);
    const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    if (!loaded) return {};
    return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, resource));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the template has no \"" << from << "\"";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

void write_file(const std::wstring& path, const std::string& content) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, content.size());
}

// A template block of `size` bytes that reads as `text` (padded with a comment line).
std::string padded_block(const std::string& text, std::size_t size) {
    return text.size() >= size ? text : text + "#" + std::string(size - text.size() - 1, ' ');
}

// Breaks the copy at `path` in place, keeping every size: with no block the template resource is
// renamed away (its name in the resource directory), else its bytes are overwritten. (Wine's
// UpdateResource drops the other, language-neutral resources of the file, so it is not used.)
void patch_templates(const std::wstring& path, const std::string& original, const std::optional<std::string>& block) {
    std::string content = read_file(path);
    if (block) {
        ASSERT_EQ(block->size(), original.size());
        const std::size_t at = content.find(original);
        ASSERT_NE(at, std::string::npos) << "the template block is not in the copy";
        content.replace(at, original.size(), *block);
    } else {
        const std::string name("W\0I\0N\0D\0O\0W\0_\0T\0E\0M\0P\0L\0A\0T\0E\0S\0", 32);
        const std::size_t at = content.find(name);
        ASSERT_NE(at, std::string::npos) << "the resource name is not in the copy";
        content[at + 30] = 'X';
    }
    write_file(path, content);
    // The copy really holds what the case wants, and nothing else went missing.
    const HMODULE copy = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(copy, nullptr);
    const HRSRC found = FindResourceA(copy, "WINDOW_TEMPLATES", RT_RCDATA);
    EXPECT_EQ(found != nullptr, block.has_value());
    EXPECT_NE(FindResourceA(copy, "SNOWMAN_JPEG", RT_RCDATA), nullptr);
    EXPECT_NE(FindResourceA(copy, "DEFAULT_ICON", RT_GROUP_ICON), nullptr);
    FreeLibrary(copy);
}

std::string report_text(const std::string& message) { return "运行时出错!\r\n\r\n错误信息：" + message + "\r\n"; }

// Waits for the process's fatal report, checks it, dismisses it and checks the exit code.
void expect_fatal_report(const process& program, const std::string& message) {
    const HWND box = program.wait_window(message_box_class);
    ASSERT_NE(box, nullptr) << "no report appeared";
    EXPECT_EQ(window_text(box), "错误");
    EXPECT_EQ(window_text(GetDlgItem(box, 0xFFFF)), report_text(message));
    EXPECT_STREQ(message_box_icon_name(box), "error");
    const HWND ok = GetDlgItem(box, IDOK);
    EXPECT_TRUE(ok && IsWindowVisible(ok)) << "no OK button";
    EXPECT_EQ(program.wait_window(main_window_class, 0), nullptr) << "the main window is up beside the report";
    // A quit message ends a message box; the report must still wait for the user.
    PostThreadMessageA(GetWindowThreadProcessId(box, nullptr), WM_QUIT, 0, 0);
    EXPECT_EQ(program.exit_code(500), STILL_ACTIVE) << "the process did not wait for the report";
    const HWND still_up = program.wait_window(message_box_class, 0);
    ASSERT_NE(still_up, nullptr) << "a quit message took the report away";
    EXPECT_EQ(window_text(GetDlgItem(still_up, 0xFFFF)), report_text(message));
    PostMessageA(still_up, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.exit_code(), fatal_exit_code);
}

TEST(ProgramRun, BrokenTemplatesGiveTheirFatalReports) {
    const std::string block = program_template_block();
    ASSERT_FALSE(block.empty()) << "this test needs the program's resources linked in";
    struct row {
        const char* what;
        std::optional<std::string> block;
        std::string message;
    };
    const row rows[] = {
        {"template block removed", std::nullopt, "载入窗口模板数据段出错!"},
        {"template block malformed", padded_block("window\n", block.size()), "载入窗口模板数据段出错!"},
        {"no template for the main window", padded_block("window other\n  id: 5\n", block.size()), "载入启动窗口失败"},
        {"main window that cannot be created", replaced(block, "border: 2", "border: 3"), "载入启动窗口失败"},
        {"handler that the program does not have", replaced(block, "on_按钮1_clicked", "on_按钮9_clicked"),
         "载入启动窗口失败"},
    };
    int n = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::wstring copy = copy_of_program(L"broken" + std::to_wstring(++n) + L".exe");
        patch_templates(copy, block, r.block);
        process program(copy);
        expect_fatal_report(program, r.message);
    }
}

TEST(ShellEnd, FatalFaultsAreReportedAndSkipTheExitRoutine) {
    struct row {
        const char* arguments;
        const char* message;
    };
    const row rows[] = {
        {"allocate 2147483632", "分配 2147483632 字节内存失败!"},
        // Above 2 GiB the size is printed as the unsigned number it is.
        {"allocate 4294967040", "分配 4294967040 字节内存失败!"},
        // The C++ allocations of the program go to the same report, with the bytes asked for.
        {"new 2147483632", "分配 2147483632 字节内存失败!"},
        {"new 4294967040", "分配 4294967040 字节内存失败!"},
        {"grow 2147483632", "分配 2147483632 字节内存失败!"},
        // A fault of the controls reaches the shell's report through the handler it installed.
        {"read-property 5", "未载入欲访问窗口组件所在的窗口"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.arguments);
        const std::wstring log = scratch_directory() + L"\\fault.log";
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        const HANDLE output =
            CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(output, INVALID_HANDLE_VALUE);
        {
            process probe(wide(probe_path), wide(r.arguments), nullptr, output);
            expect_fatal_report(probe, r.message);
        }
        CloseHandle(output);
        EXPECT_EQ(read_file(log), "") << "the exit routine ran on the fatal path";
    }
}

TEST(ShellEnd, AFaultWithAQuitMessagePendingIsStillReportedUntilDismissed) {
    process probe(wide(probe_path), L"allocate-after-quit 2147483632");
    expect_fatal_report(probe, "分配 2147483632 字节内存失败!");
}

// The probe's exit code and what it wrote on its output, once it has ended.
struct probe_ending {
    DWORD exit_code;
    std::string output;
};

probe_ending run_probe_to_its_end(const wchar_t* arguments) {
    const std::wstring log = scratch_directory() + L"\\probe.log";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE output = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    if (output == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot create the probe's output file";
        return {STILL_ACTIVE, {}};
    }
    DWORD exit_code = STILL_ACTIVE;
    {
        process probe(wide(probe_path), arguments, nullptr, output);
        exit_code = probe.exit_code();
    }
    CloseHandle(output);
    return {exit_code, read_file(log)};
}

TEST(ShellEnd, NormalEndRunsTheExitRoutineOnceAndExitsWithTheCode) {
    const probe_ending ending = run_probe_to_its_end(L"end 7");
    EXPECT_EQ(ending.exit_code, 7u);
    EXPECT_EQ(ending.output, "exit routine ran\n");
}

// The probe is linked as the program is. A nothrow operator new that fails gives null, as its
// callers expect, and no report; a vector asked to grow beyond the size it can hold at all is a
// broken precondition, no allocation, and ends with abort() (exit code 3).
TEST(ShellEnd, AllocationsThatEndWithoutReport) {
    struct row {
        const wchar_t* arguments;
        DWORD exit_code;
    };
    for (const row& r : {row{L"new-nothrow 2147483632", 5}, row{L"grow 4294967040", 3}}) {
        SCOPED_TRACE(narrow(r.arguments));
        const probe_ending ending = run_probe_to_its_end(r.arguments);
        EXPECT_EQ(ending.exit_code, r.exit_code);
        EXPECT_EQ(ending.output, "") << "the exit routine ran";
    }
}

std::wstring without_trailing_backslash(std::wstring path) {
    if (path.size() > 3 && path.back() == L'\\') path.pop_back();
    return path;
}

TEST(ProgramRun, CurrentDirectoryIsTheExecutablesDirectory) {
    // U+4E57 is 0x81 0x5C in code page 936: its second byte has the backslash's code.
    ASSERT_EQ(narrow(L"\u4e57"), "\x81\x5C") << "the test needs code page 936";
    struct row {
        const char* what;
        std::wstring subdirectory, name;
    };
    const row rows[] = {
        {"plain names", L"plain", L"timer.exe"},
        {"file name ending in a character with a backslash byte", L"gbk", L"\u5b9a\u65f6\u4e57"},
        {"directory ending in a character with a backslash byte", L"\u4e57", L"timer.exe"},
        {"directory named in Hangul, which code page 936 lacks", L"\ud504\ub85c\uadf8\ub7a8", L"timer.exe"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::wstring name = r.name.find(L'.') == std::wstring::npos ? r.name + L".exe" : r.name;
        const std::wstring exe = copy_of_program(name, r.subdirectory);
        wchar_t windows_dir[MAX_PATH];
        GetWindowsDirectoryW(windows_dir, MAX_PATH);
        process program(exe, L"", windows_dir);
        const HWND window = program.wait_window(main_window_class);
        ASSERT_NE(window, nullptr);
        const auto current = process_current_directory(program.handle());
        ASSERT_TRUE(current.has_value()) << "cannot read the program's current directory";
        const std::wstring expected = exe.substr(0, exe.rfind(L'\\'));
        EXPECT_EQ(without_trailing_backslash(*current), expected);
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.exit_code(), 0u);
    }
}

// What a window shows, control by control (class, id, place, visibility, styles, text), for
// comparing two runs. The edit box's text is the clock's and left out.
std::string window_summary(HWND window) {
    std::string summary;
    struct collector {
        static BOOL CALLBACK add(HWND child, LPARAM context) {
            const std::string name = window_class(child);
            const std::string text = lstrcmpiA(name.c_str(), "Edit") != 0 ? window_text(child) : "";
            RECT r;
            GetWindowRect(child, &r);
            char line[256];
            wsprintfA(line, "%s %d %ld,%ld,%ld,%ld %d %08lX %08lX ", name.c_str(), GetDlgCtrlID(child), r.left, r.top,
                      r.right, r.bottom, IsWindowVisible(child) ? 1 : 0, GetWindowLongA(child, GWL_STYLE),
                      GetWindowLongA(child, GWL_EXSTYLE));
            *reinterpret_cast<std::string*>(context) += line + text + "\n";
            return TRUE;
        }
    };
    RECT r;
    GetWindowRect(window, &r);
    char head[128];
    wsprintfA(head, " %ld,%ld,%ld,%ld %08lX\n", r.left, r.top, r.right, r.bottom, GetWindowLongA(window, GWL_STYLE));
    summary = window_text(window) + head;
    EnumChildWindows(window, collector::add, reinterpret_cast<LPARAM>(&summary));
    return summary;
}

TEST(ProgramRun, CommandLineArgumentsChangeNothing) {
    std::string plain;
    {
        process program(wide(program_path));
        const HWND window = program.wait_window(main_window_class);
        ASSERT_NE(window, nullptr);
        plain = window_summary(window);
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.exit_code(), 0u);
    }
    for (const std::wstring arguments : {L"/s /t 0", L"--shutdown 1 -f", L"\u5173\u673a \"x y\" 60"}) {
        SCOPED_TRACE(narrow(arguments));
        process program(wide(program_path), arguments);
        const HWND window = program.wait_window(main_window_class);
        ASSERT_NE(window, nullptr) << "no window with arguments";
        EXPECT_EQ(window_summary(window), plain);
        EXPECT_EQ(program.exit_code(1000), STILL_ACTIVE);
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.exit_code(), 0u);
    }
}

TEST(ProgramRun, KeepsOneHiddenToolWindowThatOwnsNothing) {
    process program(wide(program_path));
    const HWND window = program.wait_window(main_window_class);
    ASSERT_NE(window, nullptr);
    const std::vector<HWND> owners = top_level_windows(program.pid(), "QuorvelShellOwner");
    ASSERT_EQ(owners.size(), 1u) << "hidden owner windows of the program";
    const HWND owner = owners.front();
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(GetWindowTextLengthA(owner), 0);
    EXPECT_EQ(GetWindowLongA(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindow(owner, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr) << "the main window must stay in the taskbar";
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exit_code(), 0u);
}

TEST(ProgramRun, TwoCopiesRunSideBySide) {
    process first(wide(program_path));
    const HWND first_window = first.wait_window(main_window_class);
    ASSERT_NE(first_window, nullptr);
    process second(wide(program_path));
    const HWND second_window = second.wait_window(main_window_class);
    ASSERT_NE(second_window, nullptr) << "the second copy shows no window";
    EXPECT_NE(first.pid(), second.pid());
    EXPECT_NE(first_window, second_window);
    EXPECT_EQ(window_summary(first_window), window_summary(second_window));

    PostMessageA(first_window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.exit_code(), 0u);
    EXPECT_EQ(second.exit_code(500), STILL_ACTIVE) << "closing one copy ended the other";
    EXPECT_TRUE(IsWindowVisible(second_window));
    PostMessageA(second_window, WM_CLOSE, 0, 0);
    EXPECT_EQ(second.exit_code(), 0u);
}

}  // namespace
