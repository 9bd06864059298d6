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

// The display's DPI the lengths in the settings are pixels of, and, with the display scale on, what each
// length line of the file said (in the file's units) with the pixels it gave: a length nobody changed goes back
// to the file as it was read, whatever the rounding to pixels or the screen's rules made of it.
struct LengthsRead {
    std::int32_t dpi = 96;
    struct Value {
        std::int32_t Settings::*field;
        std::int32_t fileValue;
        std::int32_t pixels;
    };
    std::vector<Value> values;
};

struct ConfigState {
    Settings settings;
    PadGeometry geometry;
    KeyRows keyRows{};
    OptionsFile optionsFile;
    std::vector<OptionsWarning> warnings;
    LengthsRead lengths;
};

} // namespace padly
