// What key injection owns: the prepared key records, the held rows and the repeat counters.
#pragma once

#include "platform/types.h"

#include <array>
#include <cstdint>

namespace padly {

struct KeyEventPair {
    KeyRecord down;
    KeyRecord up;
};

struct KeyInjectionState {
    // keyEventTable[row][slot], rows 1 to 13 and slots 1 to 3 (index 0 unused).
    std::array<std::array<KeyEventPair, 4>, 14> keyEventTable{};
    std::array<std::int32_t, 14> rowHeld{};
    std::array<std::int32_t, 256> repeatCounters{};
};

} // namespace padly
