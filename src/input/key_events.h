// The prepared key-down and key-up records of every binding and key slot.
#pragma once

#include <cstdint>

namespace padly {

struct KeyOutput;

void buildKeyEvents(const KeyOutput& out, int binding, int slot, int code);
// PS/2 scan code set 2 make code of a virtual key (without the E0 prefix); 0 when not listed.
std::uint16_t set2ScanCode(int code);

} // namespace padly
