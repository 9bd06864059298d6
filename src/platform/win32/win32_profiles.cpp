// The foreground watch, class names, the tray icon's context menu, the UI language and folders of the real
// platform.
#include "platform/win32/win32_platform.h"

#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text.h"
#include "platform/win_constants.h"

namespace padly {

using win32::hwnd;
using win32::narrow;
using win32::widen;

void Win32Platform::postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    PostMessageW(hwnd(window), message, wParam, lParam);
}

std::string Win32Platform::getWindowClassName(WindowHandle window)
{
    // Class names have at most 256 characters.
    wchar_t name[257] = {};
    const int length = GetClassNameW(hwnd(window), name, static_cast<int>(sizeof name / sizeof name[0]));
    return length > 0 ? narrow(std::wstring(name, static_cast<std::size_t>(length))) : std::string();
}

// Called on the thread that set the hook, while it takes messages: the event becomes a posted message, so
// the loop acts on it in its own order like any other.
void CALLBACK Win32Platform::foregroundEventProcedure(HWINEVENTHOOK, DWORD event, HWND, LONG, LONG, DWORD, DWORD)
{
    Win32Platform* self = current_;
    if (self && event == EVENT_SYSTEM_FOREGROUND && self->foregroundTarget_)
        PostMessageW(self->foregroundTarget_, self->foregroundMessage_, 0, 0);
}

bool Win32Platform::watchForeground(WindowHandle window, std::uint32_t message)
{
    unwatchForeground();
    foregroundTarget_ = hwnd(window);
    foregroundMessage_ = message;
    foregroundHook_ =
        SetWinEventHook(win::EventSystemForeground, win::EventSystemForeground, nullptr, foregroundEventProcedure, 0, 0,
                        win::WinEventOutOfContext | win::WinEventSkipOwnProcess);
    if (!foregroundHook_)
        foregroundTarget_ = nullptr;
    return foregroundHook_ != nullptr;
}

void Win32Platform::unwatchForeground()
{
    if (foregroundHook_)
        UnhookWinEvent(foregroundHook_);
    foregroundHook_ = nullptr;
    foregroundTarget_ = nullptr;
}

int Win32Platform::trackPopupMenu(WindowHandle owner, const std::vector<PopupMenuItem>& items)
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return 0;
    for (const PopupMenuItem& item : items) {
        if (item.id == 0) {
            AppendMenuW(menu, win::MfSeparator, 0, nullptr);
            continue;
        }
        const std::wstring text = widen(item.text);
        AppendMenuW(menu, win::MfString | (item.enabled ? 0 : win::MfGrayed) | (item.checked ? win::MfChecked : 0),
                    static_cast<UINT_PTR>(item.id), text.c_str());
    }
    POINT at{};
    GetCursorPos(&at);
    // Without the owner in front the menu would not close when the user touches elsewhere; the empty
    // message afterwards lets a second opening work (both as the system documents for notification icons).
    SetForegroundWindow(hwnd(owner));
    const BOOL chosen = TrackPopupMenu(menu, win::TpmReturnCmd | win::TpmRightButton | win::TpmNoNotify, at.x, at.y, 0,
                                       hwnd(owner), nullptr);
    PostMessageW(hwnd(owner), WM_NULL, 0, 0);
    DestroyMenu(menu);
    // The menu's own loop took the mouse messages meanwhile.
    cursor_.forget();
    waitTimedOut_ = false;
    return static_cast<int>(chosen);
}

std::uint16_t Win32Platform::userInterfaceLanguage()
{
    return GetUserDefaultUILanguage();
}

bool Win32Platform::createFolder(const std::string& path)
{
    const std::wstring wide = localPath(path);
    if (CreateDirectoryW(wide.c_str(), nullptr))
        return true;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace padly
