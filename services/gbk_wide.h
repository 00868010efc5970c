#pragma once
// The program's GBK texts as UTF-16 for the wide functions of the shell and the power requests:
// code page 936 whatever the system's code page is.
#include <string>
#include <string_view>

std::wstring wide_from_gbk(std::string_view text);
