// What the settings menu owns: the web-page latch, the edit guide, the 40 texts and the menu font.
#pragma once

#include "platform/types.h"

#include <array>
#include <cstdint>
#include <string>

namespace padly {

enum EditGuide : std::int32_t {
    GuideNone = 0,
    GuideDeadZone = 1,
    GuideCenterZone = 2,
    GuideOverlap = 3,
};

constexpr int MenuTextCount = 40;

struct MenuState {
    bool webPageArmed = true;
    EditGuide editGuide = GuideNone;
    std::array<std::string, MenuTextCount> menuCellTexts;
    std::array<Rect, MenuTextCount> menuCellRects{};
    bool menuTextsReady = false;
    bool menuWasOpen = false;
    FontHandle menuFont = 0;
};

} // namespace padly
