// What touch intake fills in and the controls read: the touch slot table, the mouse-on-pad flag, the tray
// dialog flag and the hook.
#pragma once

#include "platform/types.h"

#include <array>
#include <cstdint>

namespace padly {

struct TouchSlot {
    std::int32_t id = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t down = 0;
};

constexpr int TouchSlotCount = 10;
constexpr int MouseSlot = 5;

struct TouchState {
    std::array<TouchSlot, TouchSlotCount> touchSlots{};
    std::int32_t mouseOnPad = 0;
    std::int32_t trayDialogOpen = 0;
    HookHandle mouseHook = 0;
    std::int32_t mouseHookInstalled = 0;
    std::int32_t hookButtonDown = 0;
    std::int32_t hookDownLatch = 0;
    std::int32_t hookUpLatch = 0;
};

} // namespace padly
