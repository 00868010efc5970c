#include "tests/support/process_directory.h"

#include <cstdint>

std::optional<std::wstring> process_current_directory(HANDLE process) {
    using query_fn = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    struct basic_information {
        LONG exit_status;
        void* peb;
        ULONG_PTR affinity, base_priority, unique_pid, parent_pid;
    } info{};
    const auto query = reinterpret_cast<query_fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    if (!query || query(process, 0 /* ProcessBasicInformation */, &info, sizeof info, nullptr) != 0) return {};
    // x86 layout: PEB+0x10 points to the process parameters, whose CurrentDirectory.DosPath
    // (a UNICODE_STRING) is at +0x24.
    std::uint32_t parameters = 0;
    struct {
        std::uint16_t length, maximum;
        std::uint32_t buffer;
    } dos_path{};
    if (!ReadProcessMemory(process, static_cast<char*>(info.peb) + 0x10, &parameters, sizeof parameters, nullptr) ||
        !ReadProcessMemory(process, reinterpret_cast<void*>(parameters + 0x24), &dos_path, sizeof dos_path, nullptr))
        return {};
    std::wstring path(dos_path.length / sizeof(wchar_t), L'\0');
    if (!ReadProcessMemory(process, reinterpret_cast<void*>(dos_path.buffer), path.data(), dos_path.length, nullptr))
        return {};
    return path;
}
