#pragma once
// The current directory of another 32-bit process, read from its process parameters block.
#include <windows.h>

#include <optional>
#include <string>

// `process` needs PROCESS_QUERY_INFORMATION | PROCESS_VM_READ. Nothing when it cannot be read.
std::optional<std::wstring> process_current_directory(HANDLE process);
