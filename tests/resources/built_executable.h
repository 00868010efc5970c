#pragma once
// The program's executable as the build produced it ($QUORVEL_EXE), for suites that read its
// resources.
#include <windows.h>

#include <string>
#include <vector>

// The executable's path as Windows sees it (a Unix path becomes one on drive Z:), or empty when
// QUORVEL_EXE is not set.
std::string built_executable_path();

// The executable mapped as a data file, so that its resources can be read without running it.
class built_executable {
public:
    built_executable();
    ~built_executable();
    built_executable(const built_executable&) = delete;
    built_executable& operator=(const built_executable&) = delete;

    HMODULE module() const { return module_; }
    // Why the executable could not be mapped; empty when it was.
    const std::string& failure() const { return failure_; }
    // The bytes of a resource, or empty when there is no such resource.
    std::string resource(LPCSTR type, LPCSTR name) const;
    // The names of the resources of a type, in the executable's order ("#N" for a numbered one).
    std::vector<std::string> names(LPCSTR type) const;
    // The languages a resource is there in.
    std::vector<WORD> languages(LPCSTR type, LPCSTR name) const;

private:
    HMODULE module_ = nullptr;
    std::string failure_;
};

// The fields of an icon group's directory (GRPICONDIR) and of its first entry.
struct icon_group {
    WORD type = 0, image_count = 0;
    BYTE width = 0, height = 0, colour_count = 0;
    WORD planes = 0, bit_count = 0;
    DWORD image_bytes = 0;
    WORD image_id = 0;
};

constexpr size_t group_directory_bytes = 6, group_entry_bytes = 14;

// The directory of an icon group resource; all zero when the bytes are too few for one entry.
icon_group read_icon_group(const std::string& bytes);
