// Reading and writing sys/options.txt.
#pragma once

#include "config/config_state.h"

#include <cstdint>
#include <string>

namespace padly {

struct App;

// Reads the options file into the settings and key rows, clamps and derives every value, rebuilds the key
// event records and places the windows.
void readOptions(App& app);
// Regenerates the value lines from the settings and writes the whole file back.
void writeOptions(App& app);

// The text-mode semantics of the C runtime, done in portable code so every platform reads and writes the
// same bytes: bytes become lines (CR LF read as LF, one byte one character, 0x1A ends the text) ...
void parseOptionsText(const std::string& bytes, OptionsFile& file);
// ... and lines become bytes (LF written as CR LF).
std::string renderOptionsText(const OptionsFile& file);
// wcstol(text, nullptr, 10) on a line, saturating at the 32-bit limits.
std::int32_t readNumber(const std::string& line);

} // namespace padly
