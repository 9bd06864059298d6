// The model's touch input, tray icon, key and mouse injection and the mouse hook.
#include "platform/sim/sim_platform.h"
#include "platform/sim/sim_text.h"

#include "platform/win_constants.h"

#include <algorithm>
#include <string>

namespace padly {

using simtext::num;
using simtext::unum;

// --- Touch ---

bool SimPlatform::registerTouchWindow(WindowHandle window, std::uint32_t flags)
{
    // The call is recorded before the window is looked up, so the transcript shows attempts on
    // unknown windows too.
    act("RegisterTouchWindow window=" + windowName(window) + " flags=" + unum(flags));
    auto it = windows.find(window);
    if (it == windows.end())
        return false;
    it->second.touchRegistered = true;
    return true;
}

bool SimPlatform::unregisterTouchWindow(WindowHandle window)
{
    act("UnregisterTouchWindow window=" + windowName(window));
    auto it = windows.find(window);
    if (it == windows.end())
        return false;
    it->second.touchRegistered = false;
    return true;
}

bool SimPlatform::getTouchInputInfo(std::intptr_t touchHandle, std::uint32_t count, TouchInput* out)
{
    auto it = touchHandles_.find(touchHandle);
    // Asking for fewer points than were posted is allowed and gives the first ones; asking for
    // more fails and leaves out untouched. The caller's array must have room for count entries.
    if (touchInfoFails || it == touchHandles_.end() || count > it->second.size())
        return false;
    std::copy_n(it->second.begin(), count, out);
    return true;
}

void SimPlatform::closeTouchInputHandle(std::intptr_t touchHandle)
{
    // The points stay readable under their handle until this call; after it getTouchInputInfo
    // fails for that handle. Closing an unknown handle does nothing.
    touchHandles_.erase(touchHandle);
}

void SimPlatform::setPenServiceProperty(WindowHandle window, std::uint32_t value)
{
    act("SetProp window=" + windowName(window) + " value=" + unum(value));
    auto it = windows.find(window);
    if (it != windows.end())
        it->second.penServiceProperty = value;
}

// --- Tray ---

bool SimPlatform::addTrayIcon(WindowHandle owner, std::uint32_t callbackMessage, const std::string& tip)
{
    act("Shell_NotifyIcon add owner=" + windowName(owner) + " message=" + unum(callbackMessage) + " tip=" + tip);
    // The model holds a single icon, so adding again just replaces the tip and the call still
    // succeeds.
    trayIconShown = true;
    trayTip = tip;
    return true;
}

bool SimPlatform::getTrayIconRect(Rect& out)
{
    if (!trayIconShown || trayIconRect.right <= trayIconRect.left)
        return false;
    out = trayIconRect;
    return true;
}

bool SimPlatform::removeTrayIcon()
{
    act("Shell_NotifyIcon delete");
    // The result tells whether an icon was shown, so a second removal in a row returns false.
    bool was = trayIconShown;
    trayIconShown = false;
    return was;
}

// --- Input ---

std::uint32_t SimPlatform::sendInput(const KeyRecord& record)
{
    act("SendInput vk=" + num(record.wVk) + " scan=" + num(record.wScan) + " flags=" + unum(record.dwFlags) +
        " extra=" + unum(record.dwExtraInfo) + (injectionRefused ? " refused" : ""));
    // A refused record changes nothing but the transcript: it is not added to sentKeys, the key
    // table stays and the keyboard watch hears nothing.
    if (injectionRefused)
        return 0;
    sentKeys.push_back(record);
    const bool up = (record.dwFlags & win::KeyEventKeyUp) != 0;
    // The mask keeps the index inside the 256-entry table: a code of 0x141 would land on entry
    // 0x41.
    keyDown[record.wVk & 0xFF] = !up;
    // Injected keys pass every low-level keyboard hook too, flagged as injected.
    queueWatchEvent(
        true, InputEvent{up ? win::MsgKeyUp : win::MsgKeyDown, record.wVk, win::LlkhfInjected, record.dwExtraInfo});
    return 1;
}

std::uint16_t SimPlatform::mapVirtualKey(std::uint32_t virtualKey)
{
    // A made-up layout: distinct, nonzero scan codes for the codes 1..255 (0 for code 0).
    if (virtualKey == 0 || virtualKey > 255)
        return 0;
    // With scanCodeBase 0, code 0x41 gives 0x141. The added 0x100 keeps these scan codes apart
    // from the virtual key codes themselves.
    return static_cast<std::uint16_t>(scanCodeBase + 0x100 + virtualKey);
}

std::uintptr_t SimPlatform::getMessageExtraInfo()
{
    return messageExtraInfo;
}

void SimPlatform::keybdEvent(std::uint8_t virtualKey, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo)
{
    act("keybd_event vk=" + num(virtualKey) + " scan=" + num(scan) + " flags=" + unum(flags) +
        " extra=" + unum(extraInfo));
    // Only the release of the kanji key closes the input method; its press goes to the other
    // branch and marks the key as down like any other.
    if (virtualKey == win::VkKanji && (flags & win::KeyEventKeyUp))
        imeOpen = false; // the kanji key toggles an open input method off
    else
        keyDown[virtualKey] = (flags & win::KeyEventKeyUp) == 0;
    // The kanji release took the branch that leaves the table alone, so its entry is cleared here.
    // For other keys this repeats what is already stored.
    if (flags & win::KeyEventKeyUp)
        keyDown[virtualKey] = false;
    // The keyboard watch gets this event later, while messages are taken. Unlike sendInput, this
    // call adds nothing to sentKeys.
    queueWatchEvent(true, InputEvent{(flags & win::KeyEventKeyUp) ? win::MsgKeyUp : win::MsgKeyDown, virtualKey,
                                     win::LlkhfInjected, extraInfo});
}

void SimPlatform::mouseEvent(std::uint32_t flags)
{
    act("mouse_event flags=" + unum(flags));
    // The program's own presses never reach its hook procedure (the backend tells them by their tag).
    if (flags & win::MouseEventLeftDown)
        leftButtonDown = true;
    if (flags & win::MouseEventLeftUp)
        leftButtonDown = false;
    if (flags & win::MouseEventRightDown)
        rightButtonDown = true;
    if (flags & win::MouseEventRightUp)
        rightButtonDown = false;
    if (flags & win::MouseEventMiddleDown)
        middleButtonDown = true;
    if (flags & win::MouseEventMiddleUp)
        middleButtonDown = false;
}

std::uint32_t SimPlatform::mouseMove(int dx, int dy)
{
    act("mouse_event flags=" + unum(win::MouseEventMove) + " dx=" + num(dx) + " dy=" + num(dy));
    // A mouse without speed or acceleration: the cursor moves by the counts.
    cursor = Point{cursor.x + dx, cursor.y + dy};
    return 1;
}

void SimPlatform::mouseWheel(int data)
{
    act("mouse_event flags=" + unum(win::MouseEventWheel) + " data=" + num(data));
}

bool SimPlatform::setCursorPos(int x, int y)
{
    act("SetCursorPos x=" + num(x) + " y=" + num(y));
    cursor = Point{x, y};
    return true;
}

Point SimPlatform::getCursorPos()
{
    return cursor;
}

HookHandle SimPlatform::setMouseHook(const HookProc& proc)
{
    act("SetWindowsHookEx");
    if (refuseHook)
        return 0;
    // There is room for one hook: a second call replaces the procedure and the handle, and the
    // earlier handle can then no longer be unhooked.
    hookProc_ = proc;
    hook_ = nextHandle_++;
    return hook_;
}

bool SimPlatform::unhookMouseHook(HookHandle hook)
{
    act("UnhookWindowsHookEx");
    // The test for 0 matters when no hook is set: a handle of 0 would otherwise equal hook_ and be
    // reported as removed.
    if (hook != hook_ || hook_ == 0) {
        return false;
    }
    // A refused removal leaves the hook installed, so it goes on receiving events.
    if (refuseUnhook)
        return false;
    hook_ = 0;
    hookProc_ = nullptr;
    return true;
}

std::intptr_t SimPlatform::callNextHook(HookHandle, int, std::uintptr_t, std::intptr_t)
{
    ++nextHookCalls;
    return 0;
}

bool SimPlatform::getFocusWindow(WindowHandle& out)
{
    // out is written even when the call fails, and is then 0.
    out = focusWindow;
    return focusWindow != 0;
}

WindowHandle SimPlatform::getForegroundWindow()
{
    return foregroundWindow;
}

WindowHandle SimPlatform::immGetDefaultImeWindow(WindowHandle window)
{
    // Every foreground window has an input-method window in this model: handle + 0x10000.
    return window == 0 ? 0 : window + 0x10000;
}

std::intptr_t SimPlatform::sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                       std::intptr_t lParam)
{
    // The target is printed as a plain number because it may be a handle from
    // immGetDefaultImeWindow, which adds no entry to windows: window 5 gives 65541.
    act("SendMessage window=" + unum(window) + " message=" + unum(message) + " wParam=" + unum(wParam) +
        " lParam=" + num(lParam));
    // The status is one flag for the whole model, so the answer does not depend on the window
    // asked.
    if (message == win::MsgImeControl && wParam == win::ImcGetOpenStatus)
        return imeOpen ? 1 : 0;
    return 0;
}

void SimPlatform::enableIme(WindowHandle window, bool enable)
{
    // The request is only recorded; imeOpen keeps its value.
    act("WINNLSEnableIME window=" + windowName(window) + " enable=" + num(enable ? 1 : 0));
}

} // namespace padly
