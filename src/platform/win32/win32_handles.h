// The Win32 handles behind the logic's window handles, and the tag of the program's own mouse input.
#pragma once

#include "platform/types.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace padly::win32 {

inline HWND hwnd(WindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}
inline WindowHandle handle(HWND window)
{
    return reinterpret_cast<WindowHandle>(window);
}

// The extra information of the mouse input the program sends itself ("PADL"), by which its hook tells it.
constexpr ULONG_PTR OwnInputTag = 0x5041444C;

} // namespace padly::win32
