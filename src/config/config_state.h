// What the configuration subsystem owns: the options file's lines, the settings, the pads' geometry derived
// from them and the key rows.
#pragma once

#include "config/layout_file.h"
#include "config/settings.h"

#include <array>
#include <cstdint>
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

// How the file's characters are stored: bytes as they stand (any 8-bit encoding, UTF-8 with or without its
// BOM), or UTF-16 after its BOM (little or big end first), held in memory as UTF-8.
enum class TextEncoding { Bytes, Utf16Le, Utf16Be };

// The file held in memory. slots[n] is line n exactly as read (its text, a CR LF pair read as LF, with its
// line feed when the file had one); an empty slot is beyond the end of the file.
struct OptionsFile {
    std::array<std::string, OptionsSlotCount> slots;
    // What the program does not interpret but must never lose: lines from 200 on, and everything from a
    // 0x1A character on, kept as they stand and written back after the slots.
    std::string tail;
    // Written back as read: the encoding, and CR alone as the line end (a file with no LF but CRs).
    TextEncoding encoding = TextEncoding::Bytes;
    bool crLineEnds = false;
};

// The display's DPI the lengths in the settings are pixels of, and what each length line of the file said (in
// the file's units) with the pixels it gave: a length nobody changed goes back to the file as it was read,
// whatever the rounding to pixels or the screen's rules made of it.
struct LengthsRead {
    std::int32_t dpi = 96;
    struct Value {
        std::int32_t Settings::*field;
        std::int32_t fileValue;
        std::int32_t pixels;
    };
    std::vector<Value> values;
};

// Lines of the options file, each with the time of its last change (the program's clock, in ms).
struct LineTimes {
    struct Change {
        int line;
        std::uint32_t at;
    };
    std::vector<Change> changes;

    void note(int line, std::uint32_t at)
    {
        for (Change& c : changes) {
            if (c.line == line) {
                c.at = at;
                return;
            }
        }
        changes.push_back({line, at});
    }
    const Change* find(int line) const
    {
        for (const Change& c : changes) {
            if (c.line == line)
                return &c;
        }
        return nullptr;
    }
};

struct ConfigState {
    Settings settings;
    KeyRows keyRows{};
    OptionsFile optionsFile;
    std::vector<OptionsWarning> warnings;
    LengthsRead lengths;
    // The values the player changed since the file was read (the settings menu's cells, the pads dragged and
    // pinched), by their lines. Nothing else counts as a change of the player's: a display scale taken, a
    // limit of the screen, a read.
    LineTimes edits;
    // The controls of the layout file the settings name (none when they name none).
    LayoutFile layoutFile;
};

} // namespace padly
