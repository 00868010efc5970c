#include "tests/resources/built_executable.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/test_inputs.h"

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

}  // namespace

std::string built_executable_path() {
    std::string path = test_input(QUORVEL_EXE_PATH);
    for (char& c : path)
        if (c == '/') c = '\\';  // LoadLibraryEx takes backslashes only
    return path;
}

built_executable::built_executable() {
    const std::string path = built_executable_path();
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

namespace {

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

}  // namespace

std::string one_icon_image(const built_executable& exe, const char* name, const icon_image_shape& shape) {
    const std::string bytes = exe.resource(RT_GROUP_ICON, name);
    if (bytes.size() != group_directory_bytes + group_entry_bytes) {
        ADD_FAILURE() << name << ": " << bytes.size() << " bytes, not a group of one image";
        return {};
    }
    const icon_group group = read_icon_group(bytes);
    EXPECT_EQ(group.type, 1) << name << ": resource type (1 = icon)";
    EXPECT_EQ(group.image_count, 1) << name;
    EXPECT_EQ(group.width, shape.pixels) << name;
    EXPECT_EQ(group.height, shape.pixels) << name;
    EXPECT_EQ(group.colour_count, shape.colour_count) << name;
    EXPECT_EQ(group.planes, 1) << name;
    EXPECT_EQ(group.bit_count, shape.bit_count) << name;

    std::string image = exe.resource(RT_ICON, MAKEINTRESOURCEA(group.image_id));
    EXPECT_EQ(image.size(), group.image_bytes) << name << ": the group's size for image " << group.image_id;
    BITMAPINFOHEADER bitmap;
    if (image.size() < sizeof bitmap) {
        ADD_FAILURE() << name << ": image " << group.image_id << " is shorter than a bitmap header";
        return {};
    }
    std::memcpy(&bitmap, image.data(), sizeof bitmap);
    EXPECT_EQ(bitmap.biWidth, shape.pixels) << name;
    EXPECT_EQ(bitmap.biHeight, 2 * shape.pixels) << name << ": colour image and AND mask";
    EXPECT_EQ(bitmap.biBitCount, shape.bit_count) << name;
    EXPECT_EQ(bitmap.biCompression, static_cast<DWORD>(BI_RGB)) << name;
    // Header, palette, colour rows, then 1-bit mask rows, each row padded to 32 bits.
    const auto row_bytes = [&](int bits) { return static_cast<size_t>((shape.pixels * bits + 31) / 32 * 4); };
    EXPECT_EQ(image.size(), sizeof bitmap + shape.colour_count * sizeof(RGBQUAD) +
                                shape.pixels * (row_bytes(shape.bit_count) + row_bytes(1)))
        << name;
    return image;
}
