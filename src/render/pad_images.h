// The pad image set: which file fills which slot, and where and on which pad each image goes.
#pragma once

#include "layout/layout.h"

namespace padly {

enum class PadSide { Left, Right };

struct PadImageSpec {
    const char* path;
    PadSide side;
    // Position in design units (one unit = padSize / 200 pixels).
    int x, y, w, h;
};

// One entry per slot, in slot order.
const PadImageSpec& padImageSpec(int slot);

} // namespace padly
