#pragma once
// The texts of the fatal error report. They are built into a fixed buffer, so that the report
// can still be made when the heap is exhausted.
#include <cstddef>
#include <span>
#include <string_view>

// "运行时出错!", two line breaks, then "错误代码：" with the code and two line breaks when the code is
// not 0, then "错误信息：" with the message and one line break when the message is not empty.
// A text that does not fit is cut at a character boundary. Returns the length; `out` ends in NUL.
std::size_t build_fatal_report_text(std::span<char> out, std::string_view message, int code);

// "分配 <bytes> 字节内存失败!" for an allocation of `bytes` that failed.
std::size_t build_allocation_failure_message(std::span<char> out, std::size_t bytes);
