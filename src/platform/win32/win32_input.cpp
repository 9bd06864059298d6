// The real platform's touch input, tray icon, key and mouse injection, the mouse hook, the focus and the IME.
#include "platform/win32/win32_platform.h"

#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text.h"

#include <imm.h>
#include <shellapi.h>

#include <cwchar>
#include <vector>

namespace padly {

using win32::handle;
using win32::hwnd;
using win32::OwnInputTag;
using win32::widen;

namespace {

// Serves both as the atom's name and as the window property's key in setPenServiceProperty, so the
// two can't drift apart.
constexpr const wchar_t* PenServiceProperty = L"MicrosoftTabletPenServiceProperty";

} // namespace

// --- Touch ------------------------------------------------------------------------------------------

bool Win32Platform::registerTouchWindow(WindowHandle window, std::uint32_t flags)
{
    return RegisterTouchWindow(hwnd(window), flags) != 0;
}

bool Win32Platform::unregisterTouchWindow(WindowHandle window)
{
    return UnregisterTouchWindow(hwnd(window)) != 0;
}

// Copies the points of one touch message into the caller's array, which must have room for the low
// word of count. On failure out stays untouched. The handle is left open either way;
// closeTouchInputHandle releases it.
bool Win32Platform::getTouchInputInfo(std::intptr_t touchHandle, std::uint32_t count, TouchInput* out)
{
    // WM_TOUCH carries the number of points in the low word of wParam.
    count &= 0xFFFF;
    // Checked after the mask: a count of 0x10002 becomes 2, while 0x10000 becomes 0 and is refused
    // here.
    if (count == 0 || !out)
        return false;
    std::vector<TOUCHINPUT> points(count);
    if (!GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(touchHandle), count, points.data(), sizeof(TOUCHINPUT)))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Coordinates pass through unscaled, in the hundredths of a screen pixel that TOUCHINPUT
        // uses: 12345 means 123.45 pixels.
        out[i].x = points[i].x;
        out[i].y = points[i].y;
        out[i].id = points[i].dwID;
        out[i].flags = points[i].dwFlags;
    }
    return true;
}

void Win32Platform::closeTouchInputHandle(std::intptr_t touchHandle)
{
    CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(touchHandle));
}

void Win32Platform::setPenServiceProperty(WindowHandle window, std::uint32_t value)
{
    ATOM atom = GlobalAddAtomW(PenServiceProperty);
    // The value itself is stored in the handle's place, not a pointer to it, so there is no memory
    // to free when the property goes.
    SetPropW(hwnd(window), PenServiceProperty, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value)));
    GlobalDeleteAtom(atom);
}

// --- Tray icon --------------------------------------------------------------------------------------

bool Win32Platform::addTrayIcon(WindowHandle owner, std::uint32_t callbackMessage, const std::string& tip)
{
    // Zeroed first, and kept as a member because removeTrayIcon and getTrayIconRect identify the
    // icon by the same window and id.
    trayIcon_ = NOTIFYICONDATAW{};
    trayIcon_.cbSize = sizeof(NOTIFYICONDATAW);
    trayIcon_.hWnd = hwnd(owner);
    trayIcon_.uID = 0;
    trayIcon_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    trayIcon_.uCallbackMessage = callbackMessage;
    trayIcon_.hIcon = LoadIconW(instance_, L"IDI_ICON");
    std::wstring wideTip = widen(tip);
    // Copies at most one character less than the field holds; the last one stays zero from the
    // reset above, so a long tip is cut but still terminated.
    wcsncpy(trayIcon_.szTip, wideTip.c_str(), sizeof(trayIcon_.szTip) / sizeof(trayIcon_.szTip[0]) - 1);
    trayIconAdded_ = Shell_NotifyIconW(NIM_ADD, &trayIcon_) != 0;
    return trayIconAdded_;
}

bool Win32Platform::removeTrayIcon()
{
    bool removed = Shell_NotifyIconW(NIM_DELETE, &trayIcon_) != 0;
    // Cleared even when the deletion fails, so getTrayIconRect stops asking and the destructor
    // does not try a second time.
    trayIconAdded_ = false;
    return removed;
}

bool Win32Platform::getTrayIconRect(Rect& out)
{
    if (!trayIconAdded_)
        return false;
    NOTIFYICONIDENTIFIER icon{};
    icon.cbSize = sizeof(NOTIFYICONIDENTIFIER);
    icon.hWnd = trayIcon_.hWnd;
    icon.uID = trayIcon_.uID;
    RECT r{};
    // An empty rectangle counts as failure too, and out is then left as it was.
    if (FAILED(Shell_NotifyIconGetRect(&icon, &r)) || r.right <= r.left || r.bottom <= r.top)
        return false;
    out = Rect{r.left, r.top, r.right, r.bottom};
    return true;
}

// --- Input injection and the mouse ------------------------------------------------------------------

std::uint32_t Win32Platform::sendInput(const KeyRecord& record)
{
    INPUT input{};
    input.type = record.type;
    input.ki.wVk = record.wVk;
    input.ki.wScan = record.wScan;
    input.ki.dwFlags = record.dwFlags;
    input.ki.time = record.time;
    input.ki.dwExtraInfo = record.dwExtraInfo;
    return SendInput(1, &input, sizeof(INPUT));
}

// Gives 0 when the key has no scan code.
std::uint16_t Win32Platform::mapVirtualKey(std::uint32_t virtualKey)
{
    return static_cast<std::uint16_t>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
}

// Belongs to the last message this thread took from its queue, so it must be read while that
// message is being handled.
std::uintptr_t Win32Platform::getMessageExtraInfo()
{
    return static_cast<std::uintptr_t>(GetMessageExtraInfo());
}

void Win32Platform::keybdEvent(std::uint8_t virtualKey, std::uint8_t scan, std::uint32_t flags,
                               std::uintptr_t extraInfo)
{
    keybd_event(virtualKey, scan, flags, extraInfo);
}

// Acts where the cursor already is, since both offsets are 0. The tag makes mouseHookProcedure
// keep the event from hookProc_.
void Win32Platform::mouseEvent(std::uint32_t flags)
{
    mouse_event(flags, 0, 0, 0, OwnInputTag);
}

std::uint32_t Win32Platform::mouseMove(int dx, int dy)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    // Without the absolute flag dx and dy are relative steps, which the user's pointer speed and
    // acceleration may scale: 10 need not move the cursor 10 pixels.
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    input.mi.dwExtraInfo = OwnInputTag;
    return SendInput(1, &input, sizeof(INPUT));
}

void Win32Platform::mouseWheel(int data)
{
    // mouse_event's data is a DWORD that carries the signed amount.
    mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(data), OwnInputTag);
}

bool Win32Platform::setCursorPos(int x, int y)
{
    const bool moved = SetCursorPos(x, y) != 0;
    // Only a successful move is recorded; after a failed one the cursor is not at x, y.
    if (moved)
        cursor_.cursorRead(Point{x, y});
    return moved;
}

Point Win32Platform::getCursorPos()
{
    // Taken from the mouse messages while they tell it: a request to the system saved in most frames of a
    // held press.
    if (cursor_.known()) {
        cursor_.pointTaken();
        return cursor_.point();
    }
    POINT p{};
    GetCursorPos(&p);
    // The answer is handed back to cursor_, which decides through known() whether a later call
    // needs the system.
    cursor_.cursorRead(Point{p.x, p.y});
    return Point{p.x, p.y};
}

HookHandle Win32Platform::setMouseHook(const HookProc& proc)
{
    // Stored before the hook goes in, so the first event already finds its procedure.
    hookProc_ = proc;
    // Thread 0 covers the whole desktop. The system calls a low-level hook on the installing
    // thread, which must therefore keep taking messages.
    HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, mouseHookProcedure, instance_, 0);
    cursor_.hookInstalled(hook != nullptr);
    return reinterpret_cast<HookHandle>(hook);
}

bool Win32Platform::unhookMouseHook(HookHandle hook)
{
    // Told before the hook is removed and whatever the result, so cursor_ stops counting on hook
    // events. hookProc_ stays set until setMouseHook replaces it or forgetProcedures clears it.
    cursor_.hookInstalled(false);
    return UnhookWindowsHookEx(reinterpret_cast<HHOOK>(hook)) != 0;
}

// mouseHookProcedure returns hookProc_'s result as it is, so a hook procedure that wants the event
// to travel on must call this and return its result.
std::intptr_t Win32Platform::callNextHook(HookHandle hook, int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    return CallNextHookEx(reinterpret_cast<HHOOK>(hook), code, wParam, lParam);
}

bool Win32Platform::getFocusWindow(WindowHandle& out)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(GUITHREADINFO);
    // Thread 0 means the foreground thread, so this sees the focus in other programs. True with a
    // null window in out means that nothing there has the focus.
    if (!GetGUIThreadInfo(0, &info))
        return false;
    out = handle(info.hwndFocus);
    return true;
}

WindowHandle Win32Platform::getForegroundWindow()
{
    return handle(GetForegroundWindow());
}

WindowHandle Win32Platform::immGetDefaultImeWindow(WindowHandle window)
{
    return handle(ImmGetDefaultIMEWnd(hwnd(window)));
}

// Blocks until the window's procedure has answered, also when the window belongs to another
// program.
std::intptr_t Win32Platform::sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                         std::intptr_t lParam)
{
    return SendMessageW(hwnd(window), message, wParam, lParam);
}

void Win32Platform::enableIme(WindowHandle window, bool enable)
{
    // WINNLSEnableIME is exported by user32 but declared by no SDK header.
    using EnableImeFunction = BOOL(WINAPI*)(HWND, BOOL);
    // Looked up once, on the first call; where user32 lacks the function the pointer stays null
    // and enableIme does nothing.
    static EnableImeFunction function = [] {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        FARPROC found = user32 ? GetProcAddress(user32, "WINNLSEnableIME") : nullptr;
        return reinterpret_cast<EnableImeFunction>(reinterpret_cast<void*>(found));
    }();
    if (function)
        function(hwnd(window), enable ? TRUE : FALSE);
}

} // namespace padly
