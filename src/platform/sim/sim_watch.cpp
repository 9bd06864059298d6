// The model's watch of the other input devices: the low-level keyboard hook and the mouse hook that only looks
// (both called while the thread takes messages), game controllers, the tablet's slate mode.
#include "platform/sim/sim_platform.h"

#include "platform/win_constants.h"

namespace padly {

void SimPlatform::queueWatchEvent(bool keyboard, const InputEvent& event)
{
    // Events reach only the hooks installed when they happen.
    if (keyboard ? keyboardWatchHandle_ != 0 : mouseWatchHandle_ != 0)
        pendingWatchEvents_.emplace_back(keyboard, event);
}

void SimPlatform::deliverWatchEvents()
{
    while (!pendingWatchEvents_.empty()) {
        const auto [keyboard, event] = pendingWatchEvents_.front();
        pendingWatchEvents_.pop_front();
        const InputWatchProc& proc = keyboard ? keyboardWatch_ : mouseWatch_;
        if ((keyboard ? keyboardWatchHandle_ : mouseWatchHandle_) != 0 && proc)
            proc(event);
    }
}

void SimPlatform::physicalKey(std::uint32_t virtualKey, bool down)
{
    queueWatchEvent(true, InputEvent{down ? win::MsgKeyDown : win::MsgKeyUp, virtualKey, 0, 0});
}

void SimPlatform::injectedKey(std::uint32_t virtualKey, bool down)
{
    queueWatchEvent(true, InputEvent{down ? win::MsgKeyDown : win::MsgKeyUp, virtualKey, win::LlkhfInjected, 0});
}

void SimPlatform::touchElsewhere()
{
    // The system marks its mouse events from touch as injected, with the signature, the touch bit and the
    // touch's number in the extra information.
    const std::uintptr_t extra = win::PenOrTouchSignature | win::TouchInputBit | 0x01;
    for (std::uint32_t message : {win::MsgMouseMove, win::MsgLButtonDown, win::MsgLButtonUp})
        queueWatchEvent(false, InputEvent{message, 0, win::LlmhfInjected, extra});
}

void SimPlatform::setLaptopMode(bool laptop)
{
    convertibleSlateMode = laptop ? 1 : 0;
    broadcastSettingChange("ConvertibleSlateMode");
}

void SimPlatform::broadcastSettingChange(const std::string& name)
{
    const std::intptr_t param = static_cast<std::intptr_t>(settingNames_.size()) + 1;
    settingNames_[param] = name;
    for (const auto& [handle, window] : windows)
        if (!window.external && !window.destroyed)
            postMessage(handle, win::MsgSettingChange, 0, param);
}

HookHandle SimPlatform::watchKeyboard(const InputWatchProc& proc)
{
    act("SetWindowsHookEx hook=WH_KEYBOARD_LL");
    if (refuseKeyboardWatch)
        return 0;
    keyboardWatch_ = proc;
    keyboardWatchHandle_ = nextHandle_++;
    return keyboardWatchHandle_;
}

HookHandle SimPlatform::watchMouse(const InputWatchProc& proc)
{
    act("SetWindowsHookEx hook=WH_MOUSE_LL watch");
    if (refuseMouseWatch)
        return 0;
    mouseWatch_ = proc;
    mouseWatchHandle_ = nextHandle_++;
    return mouseWatchHandle_;
}

bool SimPlatform::unwatch(HookHandle watch)
{
    if (watch != 0 && watch == keyboardWatchHandle_) {
        act("UnhookWindowsHookEx hook=WH_KEYBOARD_LL");
        keyboardWatchHandle_ = 0;
        keyboardWatch_ = nullptr;
        return true;
    }
    if (watch != 0 && watch == mouseWatchHandle_) {
        act("UnhookWindowsHookEx hook=WH_MOUSE_LL watch");
        mouseWatchHandle_ = 0;
        mouseWatch_ = nullptr;
        return true;
    }
    act("UnhookWindowsHookEx unknown");
    return false;
}

bool SimPlatform::getControllerState(std::uint32_t index, ControllerState& out)
{
    ++controllerQueries;
    if (!xinputPresent)
        return false;
    auto it = controllers.find(index);
    if (it == controllers.end())
        return false;
    out = it->second;
    return true;
}

std::string SimPlatform::settingChangeName(std::intptr_t lParam)
{
    auto it = settingNames_.find(lParam);
    return it == settingNames_.end() ? std::string() : it->second;
}

} // namespace padly
