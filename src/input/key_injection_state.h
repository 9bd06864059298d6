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
    // 1 from a row's press until the system has taken every one of its key-ups.
    std::array<std::int32_t, 14> rowHeld{};
    std::array<std::int32_t, 256> repeatCounters{};
    // The key-ups a held row owes, copied from the records that pressed it: the records are made anew when
    // the options are read, and a key must be released by the record of the key that went down.
    std::array<std::array<KeyRecord, 4>, 14> owedUps{};
    std::array<std::array<std::uint8_t, 4>, 14> upOwed{};
    // 1 while a row's release waits for the system to take its key-ups (no finger holds it any more).
    std::array<std::uint8_t, 14> releaseRefused{};
    // SendInput calls the system took none of (a secure desktop, a program of higher integrity in front).
    std::uint32_t refusedInjections = 0;
};

} // namespace padly
