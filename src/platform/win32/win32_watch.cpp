// The real platform's watch of the user's other input devices: the low-level keyboard hook, a mouse hook that
// only looks, XInput loaded at run time once a game controller is there, and the name a setting change carries.
#include "platform/win32/win32_platform.h"

#include <xinput.h>

#include <vector>

namespace padly {

namespace {

using XInputGetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

// The first XInput the system has; none on a system without it (no error: there is no controller then).
XInputGetStateFunction loadXInput()
{
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
        // On success the library stays loaded, because the returned pointer leads into its code;
        // one without the function is released and the next name tried.
        if (HMODULE module = LoadLibraryW(name)) {
            FARPROC found = GetProcAddress(module, "XInputGetState");
            if (found)
                return reinterpret_cast<XInputGetStateFunction>(reinterpret_cast<void*>(found));
            FreeLibrary(module);
        }
    }
    return nullptr;
}

} // namespace

// The system passes a hook procedure no object, so the instance comes from the static current_. A
// negative code must go straight to the next hook.
LRESULT CALLBACK Win32Platform::keyboardWatchProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    Win32Platform* self = current_;
    if (code >= 0 && self && self->keyboardWatch_) {
        const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        // An exception must not unwind into the system code that called the hook, so it ends here
        // and the event still goes on.
        try {
            self->keyboardWatch_(InputEvent{static_cast<std::uint32_t>(wParam), event->vkCode, event->flags,
                                            static_cast<std::uintptr_t>(event->dwExtraInfo)});
        } catch (...) {
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK Win32Platform::mouseWatchProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    Win32Platform* self = current_;
    if (code >= 0 && self && self->mouseWatch_) {
        const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        try {
            // A mouse event has no key code, hence the 0; wParam carries the mouse message, and
            // the position is not handed on.
            self->mouseWatch_(InputEvent{static_cast<std::uint32_t>(wParam), 0, event->flags,
                                         static_cast<std::uintptr_t>(event->dwExtraInfo)});
        } catch (...) {
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The callback is stored before the hook is set, so the first event already finds it. There is one
// slot: another call replaces the callback for an earlier hook too. Low-level hooks run on the
// installing thread, which must keep taking messages. Null means the hook could not be set.
HookHandle Win32Platform::watchKeyboard(const InputWatchProc& proc)
{
    keyboardWatch_ = proc;
    return reinterpret_cast<HookHandle>(SetWindowsHookExW(WH_KEYBOARD_LL, keyboardWatchProcedure, instance_, 0));
}

HookHandle Win32Platform::watchMouse(const InputWatchProc& proc)
{
    mouseWatch_ = proc;
    return reinterpret_cast<HookHandle>(SetWindowsHookExW(WH_MOUSE_LL, mouseWatchProcedure, instance_, 0));
}

bool Win32Platform::unwatch(HookHandle watch)
{
    return UnhookWindowsHookEx(reinterpret_cast<HHOOK>(watch)) != 0;
}

bool Win32Platform::controllerPresent()
{
    // Each look at the device list costs (under Wine it wakes the program's threads again and again for a while):
    // the list is read at the first look and again only after the system told of a device change.
    if (!devicesChanged_)
        return controllerSeen_;
    devicesChanged_ = false;
    UINT count = 0;
    if (GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) != 0)
        return false;
    std::vector<RAWINPUTDEVICELIST> devices(count);
    const UINT listed = count == 0 ? 0 : GetRawInputDeviceList(devices.data(), &count, sizeof(RAWINPUTDEVICELIST));
    if (listed == static_cast<UINT>(-1)) {
        devicesChanged_ = true; // one more came meanwhile: asked again next time
        return false;
    }
    controllerSeen_ = false;
    for (UINT i = 0; i < listed && !controllerSeen_; ++i) {
        if (devices[i].dwType != RIM_TYPEHID)
            continue;
        RID_DEVICE_INFO info{};
        info.cbSize = sizeof(info);
        UINT size = sizeof(info);
        if (GetRawInputDeviceInfoW(devices[i].hDevice, RIDI_DEVICEINFO, &info, &size) == static_cast<UINT>(-1))
            continue;
        // The generic desktop page's joystick, game pad and multi-axis controller: what XInput's controllers
        // show themselves as.
        const USHORT usage = info.hid.usUsage;
        controllerSeen_ = info.hid.usUsagePage == 1 && (usage == 4 || usage == 5 || usage == 8);
    }
    return controllerSeen_;
}

bool Win32Platform::getControllerState(std::uint32_t index, ControllerState& out)
{
    // XInput, and the device libraries it brings, are loaded only once a game controller is there.
    if (!xinputTried_ && !controllerPresent())
        return false;
    if (!xinputTried_) {
        xinputTried_ = true;
        xinputGetState_ = reinterpret_cast<void*>(loadXInput());
    }
    if (!xinputGetState_)
        return false;
    XINPUT_STATE state{};
    if (reinterpret_cast<XInputGetStateFunction>(xinputGetState_)(index, &state) != ERROR_SUCCESS)
        return false;
    out.packetNumber = state.dwPacketNumber;
    out.buttons = state.Gamepad.wButtons;
    out.leftTrigger = state.Gamepad.bLeftTrigger;
    out.rightTrigger = state.Gamepad.bRightTrigger;
    out.thumbLX = state.Gamepad.sThumbLX;
    out.thumbLY = state.Gamepad.sThumbLY;
    out.thumbRX = state.Gamepad.sThumbRX;
    out.thumbRY = state.Gamepad.sThumbRY;
    return true;
}

std::string Win32Platform::settingChangeName(std::intptr_t lParam)
{
    const auto* name = reinterpret_cast<const wchar_t*>(lParam);
    if (!name)
        return {};
    // The names are short ASCII words; anything longer is no name of interest.
    std::string out;
    for (int i = 0; name[i] != 0; ++i) {
        // The check comes before the append: a name of 64 characters passes, while a 65th (i = 64)
        // gives an empty result, as does any non-ASCII character. This also bounds how far the
        // pointer is read.
        if (i >= 64 || name[i] > 0x7F)
            return {};
        out += static_cast<char>(name[i]);
    }
    return out;
}

} // namespace padly
