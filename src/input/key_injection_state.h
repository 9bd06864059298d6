// What key injection owns: the prepared key records, the held rows and the repeat counters.
#pragma once

#include "config/settings.h"
#include "platform/numbered.h"
#include "platform/types.h"

#include <array>
#include <cstdint>

namespace padly {

struct KeyEventPair {
    KeyRecord down;
    KeyRecord up;
};

// One value for each key row (1 to 13), and one for each key slot of a row (1 to 3).
template <typename T> using PerRow = Numbered<T, FirstRow, LastRow>;
template <typename T> using PerSlot = Numbered<T, FirstSlot, LastSlot>;

struct KeyInjectionState {
    // keyEventTable[row][slot].
    PerRow<PerSlot<KeyEventPair>> keyEventTable{};
    // From a row's press until the system has taken every one of its key-ups.
    PerRow<bool> rowHeld{};
    std::array<std::int32_t, 256> repeatCounters{};
    // The key-ups a held row owes, copied from the records that pressed it: the records are made anew when
    // the options are read, and a key must be released by the record of the key that went down.
    PerRow<PerSlot<KeyRecord>> owedUps{};
    PerRow<PerSlot<bool>> upOwed{};
    // While a row's release waits for the system to take its key-ups (no finger holds it any more).
    PerRow<bool> releaseRefused{};
    // SendInput calls the system took none of (a secure desktop, a program of higher integrity in front).
    std::uint32_t refusedInjections = 0;
    // SendInput calls the system took: a frame tells from it whether it sent a key.
    std::uint32_t injectionsTaken = 0;
    // 1 while a toggle row holds itself with no finger on its button; every release of all rows clears it.
    PerRow<bool> latched{};
    // Frames a turbo row has run since it went down first, counted around its down-and-up period; 0 when it
    // is not running (the next frame that runs it starts with a press).
    PerRow<std::int32_t> turboPhase{};
};

} // namespace padly
