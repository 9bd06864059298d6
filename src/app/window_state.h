// The program's windows, the screen size and the menu window's place.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace padly {

// Every window of the program carries this title.
constexpr const char* PadlyWindowTitle = "Padly2";

struct WindowState {
    // The pads and their guards live for the whole run.
    WindowHandle leftPadWindow = 0;
    WindowHandle rightPadWindow = 0;
    // Only while the settings menu is open (0 otherwise): a window once shown keeps its surface in the system
    // until it is destroyed, 2 MB for a 720-pixel menu.
    WindowHandle menuWindow = 0;
    WindowHandle leftGuardWindow = 0;
    WindowHandle rightGuardWindow = 0;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    // The primary display's effective DPI, which the options' lengths are scaled by.
    std::int32_t displayDpi = 96;
    std::int32_t menuX = 0;
    std::int32_t menuY = 0;
};

} // namespace padly
