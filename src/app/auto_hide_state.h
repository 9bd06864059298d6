// What the program keeps to step the pads aside while another input device is in use: the watches it has
// installed, the rule that hid the pads, the requests waiting for the next frame, the controllers seen.
#pragma once

#include "platform/types.h"

#include <array>
#include <cstdint>

namespace padly {

// Why pads hidden by a rule come back.
enum class ShowReason : std::int32_t {
    None = 0,
    Touch = 1,  // the screen was touched
    Tablet = 2, // the laptop became a tablet again
};

struct AutoHideState {
    // The low-level keyboard hook (installed while a typed key hides the pads and they show) and the mouse
    // hook that looks for touches (installed only while a rule has the pads hidden); 0 when not installed.
    HookHandle keyboardWatch = 0;
    // The system refused the keyboard watch: tried again only when the options are read again.
    bool keyboardWatchRefused = false;
    HookHandle touchWatch = 0;
    // The rule (an AutoHide bit) that hid the pads; 0 while they show, or were hidden by the HideButton.
    std::int32_t hiddenBy = 0;
    // Set by the hooks, the upkeep and the system's messages, acted on at the start of the next frame.
    std::int32_t hideRequest = 0;
    ShowReason showRequest = ShowReason::None;
    // The game controllers: which were connected at the last look, and the state number each had then.
    std::array<bool, 4> controllerConnected{};
    std::array<std::uint32_t, 4> controllerPacket{};
    // The slot an unconnected controller is looked for next: one a look, so a machine with none pays little.
    std::uint32_t nextControllerProbe = 0;
};

} // namespace padly
