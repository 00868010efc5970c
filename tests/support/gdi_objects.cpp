#include "tests/support/gdi_objects.h"

#include <windows.h>
#include <winternl.h>

#include <cstddef>

#include "tests/support/wine_or_windows.h"

namespace {

// Wine's shared handle table: 0x10000 entries of 24 bytes; the object type byte at offset 14 is
// non-zero for a live object, and bit 0x80 of the byte after it marks a stock object.
constexpr int handle_entries = 0x10000;
constexpr int entry_bytes = 24;
constexpr int type_offset = 14;
constexpr int extended_type_offset = 15;
constexpr unsigned char stock_flag = 0x80;
constexpr int handle_table_in_peb = 0x94;  // x86

using query_process = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// Wine's GDI handle table of this process, or null when it cannot be found.
const unsigned char* gdi_handle_table() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    auto query =
        reinterpret_cast<query_process>(reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return nullptr;
    const auto* peb = reinterpret_cast<const unsigned char*>(basic.PebBaseAddress);
    return *reinterpret_cast<const unsigned char* const*>(peb + handle_table_in_peb);
}

}  // namespace

std::optional<int> live_gdi_objects() {
    if (!running_under_wine()) {
        SetLastError(0);
        const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
        if (count == 0 && GetLastError() != 0) return std::nullopt;
        return static_cast<int>(count);
    }
    const unsigned char* table = gdi_handle_table();
    if (!table) return std::nullopt;
    int live = 0;
    for (int i = 0; i < handle_entries; ++i) {
        const unsigned char* entry = table + static_cast<std::size_t>(i) * entry_bytes;
        if (entry[type_offset] != 0 && !(entry[extended_type_offset] & stock_flag)) ++live;
    }
    return live;
}
