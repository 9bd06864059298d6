// What key injection owns: the prepared key records of every binding, the held bindings and the repeat counters.
#pragma once

#include "config/settings.h"
#include "platform/numbered.h"
#include "platform/types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace padly {

struct KeyEventPair {
    KeyRecord down;
    KeyRecord up;
};

// One value for each key slot of a binding's chord (1 to 3).
template <typename T> using PerSlot = Numbered<T, FirstSlot, LastSlot>;

// The state of one binding (a chord of up to three keys), by its number in the layout.
struct BindingKeys {
    // From the binding's press until the system has taken every one of its key-ups.
    bool held = false;
    // While its release waits for the system to take its key-ups (no finger holds it any more).
    bool releaseRefused = false;
    // A toggle binding holding itself with no finger on its button; every release of all bindings clears it.
    bool latched = false;
    // Frames a turbo binding has run since it went down first, counted around its down-and-up period; 0 when it
    // is not running (the next frame that runs it starts with a press).
    std::int32_t turboPhase = 0;
    // The key-ups a held binding owes, copied from the records that pressed it: the records are made anew when
    // the options are read, and a key must be released by the record of the key that went down.
    PerSlot<bool> upOwed{};
    PerSlot<KeyRecord> owedUps{};
    // The key-down and key-up records of each slot, prepared for the input mode when the options are read.
    PerSlot<KeyEventPair> records{};
    // A mouse control's binding: the mouse_event flag of its button's down (the up is the next flag up), which it
    // sends in place of keys. Set by the control as it presses, cleared by the release: 0 for a binding of keys.
    std::uint32_t mouseDown = 0;
};

// The most bindings a layout may have: numbers beyond press nothing.
constexpr int MaxBindings = 256;

struct KeyInjectionState {
    // By binding number; number 0 is no binding. Room for the classic layout's bindings (the key rows 1 to 13)
    // from the start; a binding of a larger number makes room for itself when its records are made or it is
    // pressed, and keeps it: every release of all bindings reaches it.
    std::vector<BindingKeys> bindings = std::vector<BindingKeys>(static_cast<std::size_t>(LastRow) + 1);
    std::array<std::int32_t, 256> repeatCounters{};
    // SendInput calls the system took none of (a secure desktop, a program of higher integrity in front).
    std::uint32_t refusedInjections = 0;
    // SendInput calls the system took: a frame tells from it whether it sent a key.
    std::uint32_t injectionsTaken = 0;
    // How many times every binding was let go at once (a hide, the menu, mouse mode, a reload, quit...): a
    // sequence or ring that began before the last one has ended.
    std::uint32_t letGoes = 0;
    // A sequence runs or a ring waits for its next frame: frames must go on even while no key is down. Set by
    // the frame's sequences and rings, cleared when every binding is let go.
    bool playing = false;
};

} // namespace padly
