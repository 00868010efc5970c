#include "tests/resources/built_executable.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Every suite here reads the built executable: without it none of them can say anything else.
class executable_given : public ::testing::Environment {
public:
    void SetUp() override {
        const char* path = std::getenv("QUORVEL_EXE");
        ASSERT_TRUE(path && *path) << "QUORVEL_EXE is not set: it names the built quorvel-timer.exe "
                                      "(ctest sets it; by hand, export it before running this suite)";
    }
};

[[maybe_unused]] ::testing::Environment* const executable_check =
    ::testing::AddGlobalTestEnvironment(new executable_given);

}  // namespace

std::string built_executable_path() {
    const char* path = std::getenv("QUORVEL_EXE");
    if (!path || !*path) return {};
    std::string windows_path = *path == '/' ? "Z:" : "";  // Wine maps the Unix root to drive Z:
    for (const char* c = path; *c; ++c) windows_path += *c == '/' ? '\\' : *c;
    return windows_path;
}

built_executable::built_executable() {
    const std::string path = built_executable_path();
    if (path.empty()) {
        failure_ = "QUORVEL_EXE is not set";
        return;
    }
    module_ = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module_) failure_ = "cannot map " + path + ", error " + std::to_string(GetLastError());
}

built_executable::~built_executable() {
    if (module_) FreeLibrary(module_);
}

std::string built_executable::resource(LPCSTR type, LPCSTR name) const {
    HRSRC found = module_ ? FindResourceA(module_, name, type) : nullptr;
    HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return std::string(static_cast<const char*>(bytes), SizeofResource(module_, found));
}
