// What the configuration subsystem owns: the options file's lines, the settings, the pads' geometry derived
// from them and the key rows.
#pragma once

#include "config/settings.h"

#include <array>
#include <string>
#include <vector>

namespace padly {

constexpr int OptionsSlotCount = 200;
constexpr const char* OptionsPath = "sys/options.txt";

// One diagnostic of the last read: a value that was clamped or was not a number.
struct OptionsWarning {
    int line = 0;
    std::string text;
};

// The file held in memory. slots[n] is line n exactly as read (single-byte text, a CR LF pair read as
// LF, with its line feed when the file had one); an empty slot is beyond the end of the file.
struct OptionsFile {
    std::array<std::string, OptionsSlotCount> slots;
    // What the program does not interpret but must never lose: lines from 200 on, and everything from a
    // 0x1A byte on, kept as raw bytes and written back after the slots.
    std::string tail;
};

struct ConfigState {
    Settings settings;
    PadGeometry geometry;
    KeyRows keyRows{};
    OptionsFile optionsFile;
    std::vector<OptionsWarning> warnings;
};

} // namespace padly
