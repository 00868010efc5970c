#pragma once
// Identifiers of the main window and its controls, as the window template gives them.
#include <cstdint>

namespace ids {
constexpr std::uint32_t 窗口 = 0x52010001;
constexpr std::uint32_t 图片框1 = 0x16010030;
constexpr std::uint32_t 时钟1 = 0x16010029;
constexpr std::uint32_t 按钮1 = 0x16010027;
constexpr std::uint32_t 选择框2 = 0x16010025;
constexpr std::uint32_t 选择框1 = 0x16010024;
constexpr std::uint32_t 标签7 = 0x16010023;
constexpr std::uint32_t 列表框2 = 0x1601001A;
constexpr std::uint32_t 列表框1 = 0x16010019;
constexpr std::uint32_t 标签3 = 0x16010016;
constexpr std::uint32_t 标签2 = 0x16010014;
constexpr std::uint32_t 标签1 = 0x16010012;
constexpr std::uint32_t 分组框2 = 0x16010010;
constexpr std::uint32_t 当前时间变化时钟 = 0x16010008;
constexpr std::uint32_t 编辑框1 = 0x16010005;
constexpr std::uint32_t 分组框1 = 0x16010004;
}  // namespace ids
