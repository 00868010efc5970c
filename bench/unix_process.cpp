#include "unix_process.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

std::string windows_path(const std::string& unix_path) {
    std::string path = "Z:" + unix_path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The whole of a /proc file. Such files report a size of 0: read until the end.
std::optional<std::string> read_linux_file(const std::string& unix_path) {
    HANDLE file = CreateFileA(windows_path(unix_path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string content;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) content.append(buffer, got);
    CloseHandle(file);
    return content;
}

std::vector<int> numeric_entries(const std::string& unix_directory) {
    std::vector<int> numbers;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((windows_path(unix_directory) + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return numbers;
    do {
        const char* name = entry.cFileName;
        if (*name && std::isdigit(static_cast<unsigned char>(*name))) numbers.push_back(std::atoi(name));
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return numbers;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string own_prefix() {
    char value[MAX_PATH * 2] = "";
    GetEnvironmentVariableA("WINEPREFIX", value, sizeof value);
    return value;
}

bool in_own_prefix(int pid, const std::string& prefix) {
    const auto environment = read_linux_file("/proc/" + std::to_string(pid) + "/environ");
    if (!environment) return false;
    const std::string wanted = "WINEPREFIX=" + prefix;
    for (size_t start = 0; start < environment->size();) {
        const size_t end = environment->find('\0', start);
        if (environment->compare(start, end == std::string::npos ? std::string::npos : end - start, wanted) == 0)
            return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// The file name that starts the process's command line. For a Windows process Wine writes the
// executable's Windows path there, padded with spaces.
std::string command_name(int pid) {
    const auto command = read_linux_file("/proc/" + std::to_string(pid) + "/cmdline");
    if (!command) return "";
    std::string first = command->substr(0, command->find('\0'));
    first.erase(first.find_last_not_of(' ') + 1);
    const size_t slash = first.find_last_of("\\/");
    return lower(slash == std::string::npos ? first : first.substr(slash + 1));
}

template <typename Match>
std::optional<int> find_in_prefix(Match matches) {
    const std::string prefix = own_prefix();
    if (prefix.empty()) return std::nullopt;
    std::optional<int> found;
    for (int pid : numeric_entries("/proc")) {
        if (!matches(pid) || !in_own_prefix(pid, prefix)) continue;
        if (found) return std::nullopt;  // two of them: which one is meant is not clear
        found = pid;
    }
    return found;
}

unsigned long long field_after(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    return at == std::string::npos ? 0 : std::strtoull(text.c_str() + at + key.size(), nullptr, 10);
}

}  // namespace

std::optional<int> find_unix_process(const std::string& exe_name) {
    const std::string wanted = lower(exe_name);
    return find_in_prefix([&](int pid) { return command_name(pid) == wanted; });
}

std::optional<int> find_wineserver() {
    return find_in_prefix([](int pid) {
        const auto name = read_linux_file("/proc/" + std::to_string(pid) + "/comm");
        return name && name->rfind("wineserver", 0) == 0;
    });
}

process_counters read_thread_counters(int pid) {
    process_counters counters;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (int tid : numeric_entries(tasks)) {
        const std::string task = tasks + "/" + std::to_string(tid);
        const auto schedstat = read_linux_file(task + "/schedstat");
        const auto status = read_linux_file(task + "/status");
        if (!schedstat || !status) continue;  // it ended meanwhile
        thread_counters& c = counters[tid];
        c.cpu_ns = std::strtoull(schedstat->c_str(), nullptr, 10);
        c.voluntary = field_after(*status, "\nvoluntary_ctxt_switches:");
        c.involuntary = field_after(*status, "\nnonvoluntary_ctxt_switches:");
    }
    return counters;
}

counter_change counters_between(const process_counters& before, const process_counters& after) {
    counter_change change;
    for (const auto& [tid, now] : after) {
        const auto earlier = before.find(tid);
        const thread_counters start = earlier == before.end() ? thread_counters{} : earlier->second;
        change.total.cpu_ns += now.cpu_ns - start.cpu_ns;
        change.total.voluntary += now.voluntary - start.voluntary;
        change.total.involuntary += now.involuntary - start.involuntary;
    }
    for (const auto& [tid, ignored] : before)
        if (!after.count(tid)) ++change.threads_lost;
    return change;
}

std::optional<unsigned long long> read_io_calls(int pid) {
    const auto io = read_linux_file("/proc/" + std::to_string(pid) + "/io");
    if (!io || io->find("syscw:") == std::string::npos) return std::nullopt;
    return field_after(*io, "syscr:") + field_after(*io, "syscw:");
}

std::optional<memory_use> read_memory(int pid) {
    const std::string process = "/proc/" + std::to_string(pid);
    const auto status = read_linux_file(process + "/status");
    const auto rollup = read_linux_file(process + "/smaps_rollup");
    if (!status || !rollup || status->find("\nVmRSS:") == std::string::npos) return std::nullopt;
    return memory_use{
        static_cast<double>(field_after(*status, "\nVmRSS:")),
        static_cast<double>(field_after(*rollup, "\nPrivate_Clean:") + field_after(*rollup, "\nPrivate_Dirty:"))};
}
