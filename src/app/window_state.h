// The five windows, the screen size and the menu window's place.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace padly {

struct WindowState {
    WindowHandle leftPadWindow = 0;
    WindowHandle rightPadWindow = 0;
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
