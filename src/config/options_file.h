// Reading and writing sys/options.txt: the lines, the values in them and the rules that tie the values
// together. The program's own read and write (key events, window placement) are in app/options.h.
#pragma once

#include "config/config_state.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace padly {

class Files;

// What the values are held against, known before the read.
struct OptionsLimits {
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::int32_t skinCount = 0;
    // The primary display's effective DPI: with the display scale line at 1, the lengths of the file are
    // multiplied by dpi / 96.
    std::int32_t dpi = 96;
};

// Reads sys/options.txt (or a profile in its format) and gives its lines with the settings and key rows made
// from them, every value clamped and derived, and a warning for each value that was not used as written. When
// the file cannot be read, the lines held so far (`held`) are read again; `wasRead` (when given) tells which.
ConfigState readOptionsFile(Files& files, OptionsFile held, const OptionsLimits& limits,
                            const std::string& path = OptionsPath, bool* wasRead = nullptr);
// The settings, key rows and warnings of the lines.
ConfigState readOptionLines(OptionsFile lines, const OptionsLimits& limits);
// Puts the values into their lines: the menu's lines always, the others where the file lacked them (so a short
// or missing file comes back with every value on its own line) or, for the later lines, when they changed.
// The lengths go in the file's units. With `edits` (the program's), a length the player did not change goes
// back as the file had it, held only by its own range and the other values, not by the screen of the moment;
// without (padly-config's rewrite), every length as the screen holds it.
void regenerateLines(OptionsFile& file, const Settings& s, const KeyRows& rows, const LengthsRead& lengths = {},
                     const LineTimes* edits = nullptr);
// The menu's side in pixels as the file's line and the screen's rules give it (at least 300 and 66 percent of
// the shorter side, at most either side), before the program fits it beside the pads' function buttons.
std::int32_t menuSizeByRules(const ConfigState& config, std::int32_t screenWidth, std::int32_t screenHeight);
// The settings as closing the settings menu writes them (without a merge): the lengths in the file's units, a
// length the player did not change as the file had it. What the menu shows.
Settings settingsInFileUnits(const Settings& s, const LengthsRead& lengths, const LineTimes& edits);
// Takes the lengths in the settings to another DPI (and screen): each as the file would say it, then in pixels
// at the new DPI, held by the rules of the screen. Nothing changes at the DPI they are at
// but for the screen's rules.
void rescaleLengths(ConfigState& config, const OptionsLimits& limits);
// A line that both the player (in the menu) and a save of the file changed since the file was read.
struct MergeConflict {
    int line;
    std::string name;
    std::string menuText;
    std::string fileText;
    // The menu's change was the later one, and its value was written.
    bool menuKept;
};
// The file on disk (`disk`, its lines as read now) changed since Padly read it (`read`, the lines then): the
// values the player changed since (`config.edits`) go into its lines in their own text form (a length in the
// file's units), every other line keeps the file's text (values, text after them and free text alike), and a
// line the file lacks gets the value in use. A line both changed takes the later change: the player's, or the
// save's as `saved` tells when each line was seen to change on disk (a change not seen before counts as made
// `now`). Gives those lines.
std::vector<MergeConflict> mergeOptionLines(OptionsFile& disk, const OptionsFile& read, const ConfigState& config,
                                            const LineTimes& saved, std::uint32_t now);
// Notes, of the value lines given, those whose values differ between `before` and `now` (settings and key
// rows), as changed by the player at `at`.
void notePlayerChanges(LineTimes& edits, std::uint32_t at, const Settings& before, const KeyRows& rowsBefore,
                       const Settings& now, const KeyRows& rowsNow, std::initializer_list<int> lines);
// A line as a player's editor counts it, from 1 (the options file's slots count from 0), with the key row
// a key line holds: "line 40 (key row 6)".
std::string editorLineText(int line);
// A warning as the player reads it: "line 40 (key row 6): ...".
std::string warningText(const OptionsWarning& w);
// Regenerates the lines and writes the whole file; false when it could not be written.
bool writeOptionsFile(Files& files, ConfigState& config, const std::string& path = OptionsPath);

// "sys/layouts/<name>", or empty for no name.
std::string layoutFilePath(const std::string& name);
// The lines of a file (`file`, read from disk) with the layout file line naming `name`: only that line (and
// its label where missing) changes in a file that holds every line before it; a shorter file gets its missing
// lines as a write of `config` would make them.
void nameLayoutFile(OptionsFile& file, const ConfigState& config, const std::string& name);
// Reads the layout file the settings name into config.layout (none: no controls and no warnings).
void readConfigLayout(Files& files, ConfigState& config);

// The text-mode semantics of the C runtime, done in portable code so every platform reads and writes the
// same bytes: bytes become lines (CR LF read as LF, one byte one character, 0x1A ends the text; UTF-16 after
// its BOM as its text, CR alone as the line end of a file without LF). False, and the lines untouched, for a
// file in an encoding that is not read ...
bool parseOptionsText(const std::string& bytes, OptionsFile& file);
// ... and lines become bytes as they came (LF written as CR LF, or as CR; UTF-16 with its BOM again).
std::string renderOptionsText(const OptionsFile& file);
// The encoding of a file that is not read (UTF-32, UTF-16 cut off), or null: such a file
// is neither read nor written over.
const char* unreadEncoding(const std::string& bytes);
// wcstol(text, nullptr, 10) on a line, saturating at the 32-bit limits.
std::int32_t readNumber(const std::string& line);
// Whether wcstol would find a number at the start of the line.
bool startsWithNumber(const std::string& line);

// A list of button rows (toggleButtons, turboButtons): bit r for each number 5 to 13 among the line's words
// separated by blanks, up to its first NUL. Every other word is left out, and named in `leftOut` when given.
std::int32_t readRowList(const std::string& line, std::string* leftOut = nullptr);
// The line of a list of rows: the numbers in order, separated by spaces, and the line end.
std::string rowListText(std::int32_t rows);

// The text of a key row line: the three key names, an empty slot as a space.
std::string keyRowText(const KeyRow& row);

} // namespace padly
