// Conversions between the logic's UTF-8 strings and the wide strings of the Win32 calls.
#pragma once

#include <string>

namespace padly::win32 {

std::wstring widen(const std::string& text);
std::string narrow(const std::wstring& text);
std::string narrow(const wchar_t* text);

} // namespace padly::win32
