#pragma once
// The program keeps its texts in UTF-8; Windows' wide-character functions take
// and return UTF-16. These two convert at that boundary, nowhere else.

#include <string>
#include <string_view>

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);
