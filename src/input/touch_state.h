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
    bool down = false;
    // Touches that went down in this slot: tells a new finger from one that stayed, whatever its id.
    std::uint32_t downs = 0;
};

constexpr int TouchSlotCount = 10;
constexpr int MouseSlot = 5;

struct TouchState {
    std::array<TouchSlot, TouchSlotCount> touchSlots{};
    bool mouseOnPad = false;
    bool trayDialogOpen = false;
    HookHandle mouseHook = 0;
    bool mouseHookInstalled = false;
    bool hookButtonDown = false;
    bool hookDownLatch = false;
    bool hookUpLatch = false;
};

// Does nothing in the table wait for a control frame? No evaluated point (slots 0 to MouseSlot) down, no mouse
// on a pad, no press or release of the left button that the hook saw.
bool touchQuiet(const TouchState& touch);

} // namespace padly
