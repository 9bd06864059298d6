// Every line of the options file that holds a value, once: where it stands, what it is called, how it is
// read, clamped and written back, what the shipped file holds and the label above it. Reading, writing, the
// label lines, padly-config and the reference walk this table; only the rules that tie values to each other
// or to the screen are code (options_file.cpp).
#pragma once

#include "config/settings.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace padly {

// The last line of the original layout. Values added later stand on the lines after it, each below its
// own label line.
constexpr int LastClassicLine = 63;

// How a line comes back when the settings menu closes and the file is written.
enum class Written {
    AsRead,     // only edited by hand: written back exactly as read (made only when the line is missing)
    Menu,       // made from the current value every time
    WhenChanged // made from the current value when the line is missing or says something else
};

// What a number outside [low, high] becomes. Values tied to other values or to the screen are further held
// by their rule (options_file.cpp).
struct Clamp {
    std::int32_t low;
    std::int32_t high;
    std::int32_t belowValue;
    std::int32_t aboveValue;
};

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

constexpr Clamp within(std::int32_t low, std::int32_t high)
{
    return {low, high, low, high};
}
constexpr Clamp atLeast(std::int32_t low)
{
    return {low, Int32Max, low, Int32Max};
}
constexpr Clamp unclamped()
{
    return {Int32Min, Int32Max, Int32Min, Int32Max};
}

constexpr std::int32_t applyClamp(const Clamp& c, std::int32_t v)
{
    return v < c.low ? c.belowValue : v > c.high ? c.aboveValue : v;
}

// What the settings menu draws on the pads while a value is stepped: the part of the pads the value shapes.
enum EditGuide : std::int32_t {
    GuideNone = 0,
    GuideDeadZone = 1,
    GuideCenterZone = 2,
    GuideOverlap = 3,
};

// A bound of a menu step: a number, or one the menu works out from the screen, the pads or the skins.
struct MenuBound {
    enum Kind {
        None,          // no bound here (the lifts are held on every tap instead)
        Value,         // the number `value`
        HalfPad,       // half the derived pad size
        HalfOfPadSize, // half the pad size setting
        ScreenWidth,
        LargestPad, // the largest pad whose windows fit the screen
        SkinCount,  // the number of skin files found
    };
    Kind kind = None;
    std::int32_t value = 0;
};

// What a menu edit does besides changing its value and its text.
enum class MenuEffect {
    None,
    ShowGuards, // the guard windows show while the value is stepped
    NewSkin,    // the skin is loaded and the pads drawn anew
};

// Where and how the settings menu edits a value. Its text stands in a box 110 units wide centred on cell
// (textColumn, row) of the 13 x 13 cells of 50 units. A step edit has a "-" cell left of that cell and a "+"
// cell right of it, each a step of `step` bounded on its own side (below by `lower`, above by `upper`); a
// cycle edit (step 0) raises the value by one from either of the cell and the one left of it, and after `upper`
// comes `lower` again. Row -1: the menu does not edit the value.
struct MenuEdit {
    int row = -1;
    int textColumn = 0;
    std::int32_t step = 0;
    MenuBound lower;
    MenuBound upper;
    // Shown in place of the numbers 0 and 1 (null: the number).
    const char* zeroText = nullptr;
    const char* oneText = nullptr;
    EditGuide guide = GuideNone;
    MenuEffect effect = MenuEffect::None;
};

struct OptionEntry {
    int line;                      // the value's line; its label stands on line - 1
    const char* name;              // the settings field, or the key row's place
    std::int32_t Settings::*field; // null for a key row
    int row;                       // key row 1 to 13; 0 for a number
    Clamp clamp;
    // What a missing line, or one that does not start with a number, reads as (before the clamp). The
    // original lines read such a line as 0; a later line as its shipped value, so that older files, which
    // may hold free text there, keep working as they did.
    std::int32_t fallback;
    const char* shipped; // the value line of the shipped file, without its line end
    Written written;
    const char* label;          // the label line above the value, without its line end
    const char* about;          // what the value does, for the reference
    const char* rangeText;      // null: made from the clamp
    const char* outOfRangeText; // null: made from the clamp
    const char* missingText;    // null: made from the fallback and the clamp
    // The value is a list of button rows (5 to 13), numbers separated by spaces; the field holds bit r for
    // row r. The clamp does not apply.
    bool rowList;
    MenuEdit menu;
    // A line of text rather than a number (field and row unused): its value as read, without blanks around it.
    std::string Settings::*text = nullptr;
};

// The entries in line order.
const std::vector<OptionEntry>& optionsTable();

// The entry of a value line, or null.
const OptionEntry* optionEntry(int line);
// The entry of a settings field, or null when the table has none.
const OptionEntry* optionEntry(std::int32_t Settings::*field);
// The entries the settings menu edits, in the order of their places (row by row, left to right).
const std::vector<const OptionEntry*>& menuEntries();
// The last line that the table gives a meaning to.
int lastOptionLine();
// Is the entry a length, given in 1/96 inch when the display scale line says 1?
bool isDisplayLength(const OptionEntry& e);

// The whole-number fields of the settings with their names, in line order. menuScale, the one other field,
// belongs right after menuSize.
struct SettingsField {
    const char* name;
    std::int32_t Settings::*field;
};
const std::vector<SettingsField>& settingsFields();

// The name a layout file line gives (its text without the line end and the blanks around it), and whether
// it is a name Padly reads: a file name alone, by the profiles' rules (no folder, not "." or ".."), and no
// control characters. A bad name reads as none.
std::string layoutNameText(const std::string& line);
bool isLayoutFileName(const std::string& name);
// What the line holds for the settings: the name when it is good, else empty.
std::string readLayoutName(const std::string& line);

// The fields of the derived geometry with their names, but the pad size (a setting of its own).
struct GeometryField {
    const char* name;
    std::int32_t PadGeometry::*field;
};
const std::vector<GeometryField>& geometryFields();

} // namespace padly
