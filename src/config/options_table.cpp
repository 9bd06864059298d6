/*
 * Describes the value lines of the options file in one table and answers questions about it. Small
 * builder functions fill the table's entries in ascending line order; the lookups by line and by
 * field, the menu's cell order and the list of numeric fields are all drawn from that single
 * table. The table and the lists made from it are built at first use and then stay unchanged, so
 * the pointers handed out remain valid for the rest of the run. The functions for layout names
 * work apart from the table: they trim a line first and test it afterwards, and the order matters.
 */
#include "config/options_table.h"

#include "config/options_file.h"
#include "config/profiles.h"

#include <algorithm>

namespace padly {

namespace {

using Field = std::int32_t Settings::*;

// The optional texts of an entry, filled by position. To give only a later one, the earlier ones
// are written as nullptr, as displayScale and autoHide do to reach the fallback. The pointers are
// passed on as they are, so they must outlive the table; string literals do.
struct Texts {
    // The accepted values in words. It may name a limit that the entry's clamp does not hold,
    // since a limit such as half of padSize is not a constant.
    const char* range = nullptr;
    // What a value outside the range turns into, again in words only: changing this text changes
    // no behaviour.
    const char* outOfRange = nullptr;
    // What an absent line means, as text for the reader. The number actually used comes from the
    // fallback below, not from here.
    const char* missing = nullptr;
    // What a missing later line reads as, when that is not its shipped value.
    const char* fallback = nullptr;
};

// For the two vertical offsets, leftPadY and rightPadY, whose limits combine the screen height
// with padSize and so fit neither a constant nor one of the other kinds used here.
constexpr MenuBound noBound()
{
    return {MenuBound::None, 0};
}
// A limit known when the table is built, such as 20 for both the lowest padSize and the highest
// deadZone.
constexpr MenuBound bound(std::int32_t value)
{
    return {MenuBound::Value, value};
}
// A limit that depends on the screen, the pad size or the skins found; the 0 is only a filler. A
// bare enumerator picks this overload by exact match, where the numeric one would make a fixed
// limit of its number. LargestPad, for instance, comes to 864 on a 1920 × 1080 screen, because a
// pad window is 5/4 as high as the pad and 864 × 5/4 = 1080.
constexpr MenuBound bound(MenuBound::Kind kind)
{
    return {kind, 0};
}

// The menu's "-" and "+" cells either side of the value's text.
MenuEdit steps(int row, int textColumn, std::int32_t step, MenuBound lower, MenuBound upper,
               EditGuide guide = GuideNone, MenuEffect effect = MenuEffect::None)
{
    // The two null pointers are the texts for the values 0 and 1, which only cycling entries
    // replace; a stepped value has none.
    return {row, textColumn, step, lower, upper, nullptr, nullptr, guide, effect};
}

// The menu's two cells that raise the value by one, from `upper` round to 0.
MenuEdit cycle(int row, int textColumn, MenuBound upper, const char* zeroText = nullptr, const char* oneText = nullptr,
               MenuEffect effect = MenuEffect::None)
{
    // The step of 0 sets these entries apart from those of steps(), whose calls in the table pass
    // 1 or more. The two texts stand in for the values 0 and 1: imeAutoOff has "-" and "Cut",
    // while inputMode replaces only its 0, with "Off".
    return {row, textColumn, 0, bound(0), upper, zeroText, oneText, GuideNone, effect};
}

// Builds the entry of a numeric setting. The shipped text and the fallback are separate:
// displayScale ships as "1", yet its fallback text "0" makes a file without the line read as 0. A
// later line without its own fallback text takes the number in its shipped text, and a line up to
// LastClassicLine falls back to 0.
OptionEntry number(int line, const char* name, Field field, Clamp clamp, const char* shipped, Written written,
                   const char* label, const char* about, Texts texts = {}, MenuEdit menu = {})
{
    // A later line that is missing reads as its shipped value: a file older than the line works as before.
    const std::int32_t fallback =
        line > LastClassicLine ? readNumber(texts.fallback != nullptr ? texts.fallback : shipped) : 0;
    // The values go in by position, so their order must follow the members of OptionEntry. The 0
    // after the field says that this is no key row, and the false that it is no list of rows.
    // Without a menu argument the entry keeps the default MenuEdit.
    return {line,          name,    field, 0,     clamp,       fallback,
            shipped,       written, label, about, texts.range, texts.outOfRange,
            texts.missing, false,   menu};
}

// A list of button rows: written as the row numbers, in order, separated by spaces; missing or empty, no row.
OptionEntry rowList(int line, const char* name, Field field, Written written, const char* label, const char* about)
{
    // The field holds a set of bits and not a quantity, so it is left unclamped: a line "5 13" is
    // read as bit 5 plus bit 13, 32 + 8192 = 8224. What keeps it in range is readRowList(), which
    // takes only the numbers 5 to 13. The true marks the entry as such a list.
    return {line,
            name,
            field,
            0,
            unclamped(),
            0,
            "",
            written,
            label,
            about,
            "key rows 5 to 13, separated by spaces",
            "other numbers and words are left out",
            "none",
            true,
            {}};
}

// A line of text, written as it stands; missing or empty, none.
OptionEntry textLine(int line, const char* name, std::string Settings::*text, Written written, const char* label,
                     const char* about, Texts texts)
{
    // The numeric field stays null and the string member goes in the last place instead. Code that
    // walks the numeric fields therefore passes this entry by and has to handle the text on its
    // own.
    return {
        line,          name,  nullptr, 0,   unclamped(), 0, "", written, label, about, texts.range, texts.outOfRange,
        texts.missing, false, {},      text};
}

OptionEntry keyRow(int row, const char* shipped, Written written, const char* label, const char* about)
{
    // Row r stands on line 27 + 2r: rows 1 to 4 on lines 29 to 35, rows 5 to 13 on lines 37 to 53.
    return {27 + 2 * row, "key row", nullptr, row,     unclamped(), 0,     shipped, written,
            label,        about,     nullptr, nullptr, nullptr,     false, {}};
}

std::vector<OptionEntry> makeTable()
{
    // These lines, the loop and frame timings and the four direction rows, are put back by
    // regenerateLines() only where the file lacks them.
    const Written AsRead = Written::AsRead;
    // These lines are written at every regeneration. The mark does not imply a cell made here:
    // keepOnTop, menuSize and key rows 5 to 13 carry it without any MenuEdit.
    const Written Menu = Written::Menu;
    // Used from keyLabels onward. An unchanged line that the file already holds keeps its own
    // text.
    const Written WhenChanged = Written::WhenChanged;
    // Shared by centerZone and guardMargin. Their clamps hold only the lower end, since the upper
    // one follows padSize: with a padSize of 300 it is 150. It has to be applied once padSize
    // itself is settled.
    const char* const halfPadRange = "0 to `padSize`/2";
    return {
        number(1, "loopSleepDivisor", &Settings::loopSleepDivisor, within(1, 50), "1", AsRead,
               "Main loop: sleep 1 ms once every this many passes (1 to 50; 1 uses the least CPU)",
               "the main loop sleeps 1 ms once every this many passes"),
        number(3, "frameIntervalMs", &Settings::frameIntervalMs, within(1, 1000), "10", AsRead,
               "Milliseconds between two looks at the fingers (1 to 1000)",
               "milliseconds between two looks at the fingers"),
        number(5, "repeatFrames", &Settings::repeatFrames, within(0, 100), "2", AsRead,
               "Held buttons: 0 or 1 sends the key again every frame, 2 to 100 sends it once per press",
               "0 or 1: a held button sends its key-down every frame; 2 or more: once per press"),
        number(7, "redrawDivisor", &Settings::redrawDivisor, within(0, 100), "1", AsRead,
               "Pads are redrawn once every this many frames plus one (0 to 100)",
               "the pads are redrawn once every this many frames plus one"),
        number(9, "padSize", &Settings::padSize, atLeast(20), "300", Menu,
               "Side of the direction pad in 1/96 inch at the display's scale (pixels if line 68 says 0) (20 or more; "
               "the right pad is 6/5 as wide)",
               "side of the direction pad, in the file's length unit (line 67); the pad windows are this wide (right: "
               "6/5 of it) and 5/4 of "
               "it high",
               {"20 to the largest size whose pad windows fit the screen",
                "below 20: 20; above: that largest size (864 on a 1920 × 1080 screen)"},
               steps(3, 2, 4, bound(20), bound(MenuBound::LargestPad))),
        number(11, "deadZone", &Settings::deadZone, within(0, 20), "10", Menu,
               "Dead zone of the direction pad (0 to 20; higher gives more diagonals)",
               "dead zone of the direction pad; higher gives more diagonals", {},
               steps(3, 5, 1, bound(0), bound(20), GuideDeadZone)),
        number(13, "centerZone", &Settings::centerZone, atLeast(0), "30", Menu,
               "Centre of the direction pad that presses nothing, in 1/96 inch at the display's scale (pixels if line "
               "68 says 0) (0 to half the pad size)",
               "side of the centre square of the direction pad that presses nothing, "
               "in the file's length unit (line 67)",
               {halfPadRange, "above `padSize`/2: `padSize`/2; below 0: 0"},
               steps(3, 8, 2, bound(0), bound(MenuBound::HalfOfPadSize), GuideCenterZone)),
        number(15, "buttonOverlap", &Settings::buttonOverlap, unclamped(), "20", Menu,
               "Overlap of neighbouring grid buttons in 1/96 inch at the display's scale (pixels if line 68 says 0) "
               "(at most half the pad size; negative leaves gaps)",
               "width of the bands where neighbouring grid buttons overlap; negative leaves gaps",
               {"at most `padSize`/2", "above `padSize`/2: `padSize`/2 (no lower bound)"},
               steps(3, 11, 2, bound(0), bound(MenuBound::HalfOfPadSize), GuideOverlap)),
        number(17, "guardMargin", &Settings::guardMargin, atLeast(0), "20", Menu,
               "Guard margin around the pads in 1/96 inch at the display's scale (pixels if line 68 says 0) (0 to half "
               "the pad size)",
               "how far the guard windows reach beyond the pads, in the file's length unit (line 67)",
               {halfPadRange, "below 0: 0; above `padSize`/2: `padSize`/2"},
               steps(1, 6, 1, bound(0), bound(MenuBound::HalfPad), GuideNone, MenuEffect::ShowGuards)),
        number(19, "leftPadX", &Settings::leftPadX, atLeast(0), "20", Menu,
               "Left pad: distance from the left screen edge in 1/96 inch at the display's scale (pixels if line 68 "
               "says 0) (0 to screen width)",
               "distance of the left pad from the left screen edge",
               {"0 to screen width", "below 0: 0; above: screen width"},
               steps(2, 2, 5, bound(0), bound(MenuBound::ScreenWidth))),
        number(21, "leftPadY", &Settings::leftPadY, unclamped(), "20", Menu,
               "Left pad: lift above the bottom screen edge in 1/96 inch at the display's scale (pixels if line 68 "
               "says 0) (minus pad size to screen height)",
               "lift of the left pad above the bottom screen edge",
               {"−`padSize` to screen height − `padSize`×5/4",
                "held to the nearer bound (the lower bound wins on a screen smaller than the pad)"},
               steps(2, 5, 5, noBound(), noBound())),
        number(23, "rightPadX", &Settings::rightPadX, atLeast(0), "20", Menu,
               "Right pad: distance from the right screen edge in 1/96 inch at the display's scale (pixels if line 68 "
               "says 0) (0 to screen width)",
               "distance of the right pad from the right screen edge",
               {"0 to screen width", "below 0: 0; above: screen width"},
               steps(2, 8, 5, bound(0), bound(MenuBound::ScreenWidth))),
        number(25, "rightPadY", &Settings::rightPadY, unclamped(), "20", Menu,
               "Right pad: lift above the bottom screen edge in 1/96 inch at the display's scale (pixels if line 68 "
               "says 0) (minus pad window height to screen height)",
               "lift of the right pad above the bottom screen edge",
               {"−`padSize`×5/4 to screen height − `padSize`×5/4", "held to the nearer bound, as line 21"},
               steps(2, 11, 5, noBound(), noBound())),
        number(27, "padAlpha", &Settings::padAlpha, {2, 254, 255, 255}, "180", Menu,
               "Opacity of the pads (2 to 254; 255 is opaque)", "opacity of the pads",
               {"2 to 254, or 255 for opaque", "1 or less, or 255 or more: 255"},
               steps(1, 11, 5, bound(1), bound(255))),
        keyRow(1, "UP", AsRead, "Up direction: up to three key names", "Up direction"),
        keyRow(2, "DOWN", AsRead, "Down direction: up to three key names", "Down direction"),
        keyRow(3, "LEFT", AsRead, "Left direction: up to three key names", "Left direction"),
        keyRow(4, "RIGHT", AsRead, "Right direction: up to three key names", "Right direction"),
        keyRow(5, "ESCAPE", Menu, "Left strip button (Lbt): up to three key names", "left strip button (Lbt)"),
        keyRow(6, "a", Menu, "Grid button top left: up to three key names", "grid button top left"),
        keyRow(7, "z", Menu, "Grid button bottom left: up to three key names", "grid button bottom left"),
        keyRow(8, "s", Menu, "Grid button top middle: up to three key names", "grid button top middle"),
        keyRow(9, "x", Menu, "Grid button bottom middle: up to three key names", "grid button bottom middle"),
        keyRow(10, "d", Menu, "Grid button top right: up to three key names", "grid button top right"),
        keyRow(11, "c", Menu, "Grid button bottom right: up to three key names", "grid button bottom right"),
        keyRow(12, "ENTER", Menu, "Right strip first button (Sbt): up to three key names",
               "first right strip button (Sbt)"),
        keyRow(13, "SHIFT", Menu, "Right strip second button (Rbt): up to three key names",
               "second right strip button (Rbt)"),
        number(55, "keepOnTop", &Settings::keepOnTop, within(0, 1), "1", Menu,
               "Keep the pads above other windows (0 no, 1 yes)",
               "put the pads back on top of other windows now and then"),
        number(57, "imeAutoOff", &Settings::imeAutoOff, within(0, 1), "0", Menu,
               "Switch the focused program's input method off now and then (0 no, 1 yes)",
               "switch the focused program's input method off now and then", {}, cycle(0, 8, bound(1), "-", "Cut")),
        number(59, "inputMode", &Settings::inputMode, {0, 3, 0, 1}, "1", Menu,
               "How keys are sent (0 virtual key, 1 with scan code, 2 scan code only, 3 with PS/2 scan code)",
               "0 virtual key; 1 virtual key and the layout's scan code; 2 scan code only; 3 virtual key and PS/2 "
               "set 2 scan code",
               {}, cycle(1, 3, bound(InputModeScanCode), "Off")),
        number(61, "menuSize", &Settings::menuSize, unclamped(), "720", Menu,
               "Side of the settings menu in 1/96 inch at the display's scale (pixels if line 68 says 0) (at least "
               "300; smaller where the pads need the room)",
               "side of the settings menu, in the file's length unit (line 67)",
               {"see below", "see below", "see below"}),
        number(63, "skinIndex", &Settings::skinIndex, atLeast(0), "0", Menu,
               "Skin (0 built-in, n the n-th .bmp file in sys/skin)",
               "0 the built-in skin, n the n-th `.bmp` file in `sys/skin`",
               {"0 to the number of skin files", "below 0: 0; beyond the files found: 0"},
               cycle(0, 5, bound(MenuBound::SkinCount), nullptr, nullptr, MenuEffect::NewSkin)),
        number(65, "keyLabels", &Settings::keyLabels, within(0, 1), "1", WhenChanged,
               "Key labels on the buttons (1 on, 0 off)", "the keys each button sends are drawn on it"),
        // Files older than the line were made for screen pixels: they read as 0 and keep their sizes.
        number(67, "displayScale", &Settings::displayScale, within(0, 1), "1", WhenChanged,
               "Lengths in 1/96 inch at the display's scale (1), or in screen pixels (0)",
               "0: the pad size, zones, margin, offsets and menu size are screen pixels; 1: they are 1/96 inch at "
               "the primary display's scale (pixels × 96 / its DPI)",
               {nullptr, nullptr, nullptr, "0"}),
        rowList(69, "toggleButtons", &Settings::toggleButtons, WhenChanged,
                "Buttons that latch (toggle): key rows 5 to 13 separated by spaces, e.g. 13 for the R button",
                "the button rows that latch: the first touch presses the row and it stays held, the next touch "
                "lets it go"),
        rowList(71, "turboButtons", &Settings::turboButtons, WhenChanged,
                "Buttons that repeat by themselves while held (turbo): key rows 5 to 13 separated by spaces",
                "the button rows that go down and up by themselves while held; a row also in `toggleButtons` runs "
                "from one touch to the next"),
        number(73, "turboFrames", &Settings::turboFrames, within(1, 100), "3", WhenChanged,
               "Turbo: frames a turbo button stays down, and then up (1 to 100)",
               "frames a turbo row stays down, and then up"),
        // Files older than the line never asked for it: they read as 0 and keep the pads where they are.
        number(75, "autoHide", &Settings::autoHide, within(0, 7), "6", WhenChanged,
               "Hide the pads when: 1 a key is typed on a keyboard, 2 a game controller is used, 4 the tablet "
               "is used as a laptop; add them up (0 never)",
               "the sum of 1 (a key typed on a real keyboard), 2 (a game controller in use) and 4 (the tablet used "
               "as a laptop): each hides the pads; a touch anywhere, the hide button, and for 4 the tablet again "
               "bring them back",
               {nullptr, nullptr, nullptr, "0"}),
        textLine(77, "layoutFile", &Settings::layoutFile, WhenChanged,
                 "Layout file of your own controls in sys/layouts (a file name alone; empty for none)",
                 "the file in `sys/layouts` that holds the player's own controls (see [layouts](layouts.md)); "
                 "empty: none",
                 {"a file name alone: no folder, not `.` or `..`",
                  "any other name (a folder, `..`): none, with a warning", "none"}),
    };
}

} // namespace

// Gives the one shared table, by reference. Callers may keep pointers to its entries, as
// menuEntries() does, because the vector is const and is not rebuilt.
const std::vector<OptionEntry>& optionsTable()
{
    // Built on the first call, so code that runs during static initialization also gets a finished
    // table. Neither makeTable() nor the readNumber() it uses may call back into this function,
    // since entering the initialization again is undefined.
    static const std::vector<OptionEntry> table = makeTable();
    return table;
}

const OptionEntry* optionEntry(int line)
{
    for (const OptionEntry& e : optionsTable()) {
        if (e.line == line)
            return &e;
    }
    return nullptr;
}

// Finds the entry that stores into the given numeric member. Key rows and the layout file cannot
// be found this way, as they have no such member.
const OptionEntry* optionEntry(std::int32_t Settings::*field)
{
    for (const OptionEntry& e : optionsTable()) {
        // The null test matters because two null member pointers compare equal: without it, a null
        // argument would match the first key row, UP.
        if (e.field != nullptr && e.field == field)
            return &e;
    }
    return nullptr;
}

// Gives the entries that have cells in the menu, in reading order: top row first, and from left to
// right within a row. The pointers lead into the shared table, so nothing is copied and nothing is
// to be freed.
const std::vector<const OptionEntry*>& menuEntries()
{
    static const std::vector<const OptionEntry*> entries = [] {
        std::vector<const OptionEntry*> out;
        for (const OptionEntry& e : optionsTable()) {
            // A row of 0 is a real row, the one with skinIndex and imeAutoOff, so only a negative
            // row means that the entry has no cells.
            if (e.menu.row >= 0)
                out.push_back(&e);
        }
        std::stable_sort(out.begin(), out.end(), [](const OptionEntry* a, const OptionEntry* b) {
            return a->menu.row != b->menu.row ? a->menu.row < b->menu.row : a->menu.textColumn < b->menu.textColumn;
        });
        return out;
    }();
    return entries;
}

int lastOptionLine()
{
    // Relies on the table being non-empty and in ascending order; it gives 77 now. A new entry
    // with a higher line appended at the end raises it without a change here.
    return optionsTable().back().line;
}

// Tells which values change with the display's DPI. With displayScale at 1, a padSize of 300 at
// 144 DPI becomes 300 × 144 / 96 = 450 pixels, while a deadZone of 10 stays 10. A new setting that
// is a length must be added to the list, or it is taken for a plain number.
bool isDisplayLength(const OptionEntry& e)
{
    // The sizes and distances on the screen; the dead zone is a share of the pad and scales with it already.
    static constexpr std::int32_t Settings::*lengths[] = {
        &Settings::padSize,     &Settings::centerZone, &Settings::buttonOverlap,
        &Settings::guardMargin, &Settings::leftPadX,   &Settings::leftPadY,
        &Settings::rightPadX,   &Settings::rightPadY,  &Settings::menuSize,
    };
    for (auto field : lengths) {
        // Key rows and text lines have a null field, which equals none of the listed members, so
        // they come out as false without a test of their own.
        if (e.field == field)
            return true;
    }
    return false;
}

// Pairs each numeric setting with its name, so that code can go through them in file order. The
// two row lists are included as their bit sets.
const std::vector<SettingsField>& settingsFields()
{
    static const std::vector<SettingsField> fields = [] {
        std::vector<SettingsField> out;
        for (const OptionEntry& e : optionsTable()) {
            // Leaves out the key rows and layoutFile. Code that compares or copies settings
            // through this list alone misses a change in those.
            if (e.field != nullptr)
                out.push_back({e.name, e.field});
        }
        return out;
    }();
    return fields;
}

// Trims the blanks and the line end from both sides and keeps blanks inside the name: "  a b.txt"
// followed by CR LF becomes "a b.txt". It does not judge the name, so the text is still there to
// be shown when readLayoutName() turns it down.
std::string layoutNameText(const std::string& line)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = line.find_first_not_of(blanks);
    // A line of nothing but blanks has no first character to cut from; going on would hand npos to
    // substr(), which throws.
    if (first == std::string::npos)
        return "";
    // Once a first non-blank is found, a last one exists too, at the same place or later, so the
    // length is at least 1. In the example above, first is 2 and last is 8, which gives 7
    // characters.
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// Tests a name that is already trimmed. It must pass both the check for control characters and the
// rule that profile names follow.
bool isLayoutFileName(const std::string& name)
{
    for (char c : name) {
        // The cast is needed where char is signed: a byte such as 0xE9 would be -23 there, count
        // as less than 0x20 and make an accented name fail. NUL, tabs and line ends inside the
        // name are refused, and so is 0x7F.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    // An empty result from profileProgram() means that the name is not acceptable. Changing that
    // function therefore also changes which layout files can be named.
    return !profileProgram(name).empty();
}

// Gives the name to use, or an empty string, which stands for no layout. A blank line and a
// refused name look the same in the result; a caller that needs to tell them apart has to look at
// layoutNameText() as well.
std::string readLayoutName(const std::string& line)
{
    // Trimming has to come first: the line end is made of control characters, so a good name still
    // carrying it would be refused.
    std::string name = layoutNameText(line);
    return isLayoutFileName(name) ? name : std::string();
}

// Pairs the measures of PadGeometry with their names, so that code can go through them by name.
// The list is kept by hand: a member added to the struct does not appear until it gets a row here.
const std::vector<GeometryField>& geometryFields()
{
    static const std::vector<GeometryField> fields = {
        {"halfPad", &PadGeometry::halfPad},
        {"quarterPad", &PadGeometry::quarterPad},
        {"liveZone", &PadGeometry::liveZone},
        {"centerHalf", &PadGeometry::centerHalf},
        {"overlapHalf", &PadGeometry::overlapHalf},
        {"leftStripHeight", &PadGeometry::leftStripHeight},
        {"rightStripHeight", &PadGeometry::rightStripHeight},
        {"leftPadWidth", &PadGeometry::leftPadWidth},
        {"rightPadWidth", &PadGeometry::rightPadWidth},
        {"padWindowHeight", &PadGeometry::padWindowHeight},
        {"leftPadTop", &PadGeometry::leftPadTop},
        {"rightPadTop", &PadGeometry::rightPadTop},
    };
    return fields;
}

} // namespace padly
