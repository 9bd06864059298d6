/*
 * Both directions ask the system for the converted size first, then fill a string of exactly that
 * size. The source length is passed explicitly, so no terminator is counted and embedded nulls
 * survive. An empty result means either empty input or a failed conversion.
 */
#include "platform/win32/win32_text.h"

#include <windows.h>

namespace padly::win32 {

std::wstring widen(const std::string& text)
{
    // A source length of zero makes the system call fail, so empty text returns before it.
    if (text.empty())
        return std::wstring();
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0)
        return std::wstring();
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], size);
    return wide;
}

std::string narrow(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size, nullptr, nullptr);
    return bytes;
}

std::string narrow(const wchar_t* text)
{
    // Null gives an empty string, since constructing a wstring from null is undefined.
    return text ? narrow(std::wstring(text)) : std::string();
}

} // namespace padly::win32
