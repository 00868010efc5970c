#include "tests/resources/built_executable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

BOOL CALLBACK collect_name(HMODULE, LPCSTR, LPSTR name, LONG_PTR names_address) {
    auto& names = *reinterpret_cast<std::vector<std::string>*>(names_address);
    // A char, not a one-letter literal: GCC 12 warns falsely (-Wrestrict) on literal + temporary.
    names.push_back(IS_INTRESOURCE(name) ? '#' + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name));
    return TRUE;
}

BOOL CALLBACK collect_language(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR languages_address) {
    reinterpret_cast<std::vector<WORD>*>(languages_address)->push_back(language);
    return TRUE;
}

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

std::vector<std::string> built_executable::names(LPCSTR type) const {
    std::vector<std::string> found;
    if (module_) EnumResourceNamesA(module_, type, collect_name, reinterpret_cast<LONG_PTR>(&found));
    return found;
}

std::vector<WORD> built_executable::languages(LPCSTR type, LPCSTR name) const {
    std::vector<WORD> found;
    if (module_) EnumResourceLanguagesA(module_, type, name, collect_language, reinterpret_cast<LONG_PTR>(&found));
    return found;
}

icon_group read_icon_group(const std::string& bytes) {
    icon_group group;
    if (bytes.size() < group_directory_bytes + group_entry_bytes) return group;
    const char* at = bytes.data();
    std::memcpy(&group.type, at + 2, sizeof group.type);
    std::memcpy(&group.image_count, at + 4, sizeof group.image_count);
    at += group_directory_bytes;
    group.width = static_cast<BYTE>(at[0]);
    group.height = static_cast<BYTE>(at[1]);
    group.colour_count = static_cast<BYTE>(at[2]);
    std::memcpy(&group.planes, at + 4, sizeof group.planes);
    std::memcpy(&group.bit_count, at + 6, sizeof group.bit_count);
    std::memcpy(&group.image_bytes, at + 8, sizeof group.image_bytes);
    std::memcpy(&group.image_id, at + 12, sizeof group.image_id);
    return group;
}
