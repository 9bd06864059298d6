/*
 * Reads the touch table and hook flags without changing them, so a latched press stays pending.
 */
#include "input/touch_state.h"

namespace padly {

bool touchQuiet(const TouchState& t)
{
    for (int i = 0; i <= MouseSlot; ++i)
        if (t.touchSlots[static_cast<std::size_t>(i)].down)
            return false;
    return !t.mouseOnPad && !t.hookButtonDown && !t.hookDownLatch && !t.hookUpLatch;
}

} // namespace padly
