#pragma once
// A file's bytes, for tests that read what another process wrote.
#include <string>

// Empty when the file cannot be opened.
std::string read_file(const std::wstring& path);
