// Plain data types the logic speaks in. They carry Win32 values but need no Windows header.
#pragma once

#include <cstdint>
#include <string>

namespace padly {

// An opaque platform handle (window, surface, image, font, hook); 0 is "none".
using Handle = std::uintptr_t;
using WindowHandle = Handle;
using SurfaceHandle = Handle;
using ImageHandle = Handle;
using FontHandle = Handle;
using HookHandle = Handle;
using WatchHandle = Handle;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const Rect& a, const Rect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// A colour in COLORREF layout: 0x00BBGGRR.
using Colour = std::uint32_t;
constexpr Colour rgb(int r, int g, int b)
{
    return static_cast<Colour>(r & 0xFF) | static_cast<Colour>(g & 0xFF) << 8 | static_cast<Colour>(b & 0xFF) << 16;
}
constexpr int red(Colour c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int green(Colour c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blue(Colour c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// A keyboard input record, shaped like the KEYBDINPUT part of a Win32 INPUT of type INPUT_KEYBOARD.
struct KeyRecord {
    std::uint32_t type = 0;
    std::uint16_t wVk = 0;
    std::uint16_t wScan = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t time = 0;
    std::uintptr_t dwExtraInfo = 0;
    friend bool operator==(const KeyRecord& a, const KeyRecord& b)
    {
        return a.type == b.type && a.wVk == b.wVk && a.wScan == b.wScan && a.dwFlags == b.dwFlags && a.time == b.time &&
               a.dwExtraInfo == b.dwExtraInfo;
    }
};

// One point of a touch message, as TOUCHINPUT gives it: x and y in hundredths of a screen pixel.
struct TouchInput {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t id = 0;
    std::uint32_t flags = 0;
};

// A window message as the message loop takes it.
struct Message {
    WindowHandle window = 0;
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// What the start-up asks of one window.
struct WindowSpec {
    std::uint32_t exStyle = 0;
    std::uint32_t style = 0;
    const char* title = "";
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One item of a context menu: id 0 is a separator line; a disabled item shows greyed and cannot be chosen; a
// checked one shows a check mark.
struct PopupMenuItem {
    int id = 0;
    std::string text;
    bool enabled = true;
    bool checked = false;
};

// What tells one state of a file from another without reading it: its last write time (in the system's
// units) and its size.
struct FileStamp {
    std::uint64_t writeTime = 0;
    std::int64_t size = -1;
    friend bool operator==(const FileStamp& a, const FileStamp& b)
    {
        return a.writeTime == b.writeTime && a.size == b.size;
    }
    friend bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }
};

enum class BlitOp {
    Copy,  // SRCCOPY
    Paint, // SRCPAINT: bitwise OR of source onto destination
};

} // namespace padly
