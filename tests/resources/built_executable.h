#pragma once
// The program's executable as the build produced it, for suites that read its resources.
#include <windows.h>

#include <string>
#include <vector>

// The executable's path as Windows sees it.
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

// What an icon group of one square image holds.
struct icon_image_shape {
    int pixels;        // width and height
    int colour_count;  // palette entries, 0 for none
    int bit_count;
};

// Checks that the group `name` is a group of one image of that shape, and that the image is a
// bitmap of it with its AND mask; gives the image's bytes, empty where it could not be read.
std::string one_icon_image(const built_executable& exe, const char* name, const icon_image_shape& shape);
