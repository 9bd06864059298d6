// The settings read from the options file, and the pads' geometry derived from them.
#pragma once

#include "platform/numbered.h"

#include <array>
#include <cstdint>
#include <string>

namespace padly {

// The player's guide, an HTML page shipped beside padly.exe; the settings menu's WEB cell and the tray dialog's
// Web open it (the path the program found at its start, MenuState::guidePath).
constexpr const char* PlayerGuideFile = "Guide.html";

struct Settings {
    std::int32_t loopSleepDivisor = 0;
    std::int32_t frameIntervalMs = 0;
    std::int32_t repeatFrames = 0;
    std::int32_t redrawDivisor = 0;
    std::int32_t padSize = 0;
    std::int32_t deadZone = 0;
    std::int32_t centerZone = 0;
    std::int32_t buttonOverlap = 0;
    std::int32_t guardMargin = 0;
    std::int32_t leftPadX = 0;
    std::int32_t leftPadY = 0;
    std::int32_t rightPadX = 0;
    std::int32_t rightPadY = 0;
    std::int32_t padAlpha = 0;
    std::int32_t keepOnTop = 0;
    std::int32_t imeAutoOff = 0;
    std::int32_t inputMode = 0;
    std::int32_t menuSize = 0;
    double menuScale = 0.0;
    std::int32_t skinIndex = 0;
    // Key labels drawn on the buttons: 1 on, 0 off.
    std::int32_t keyLabels = 1;
    // 1: the lengths of the file are 1/96 inch at the primary display's scale; 0: screen pixels.
    std::int32_t displayScale = 0;
    // The button rows that latch and those that repeat by themselves while held: bit r for key row r.
    std::int32_t toggleButtons = 0;
    std::int32_t turboButtons = 0;
    // Frames a turbo row stays down, and then up.
    std::int32_t turboFrames = 3;
    // What makes the pads step aside: the sum of the AutoHide bits.
    std::int32_t autoHide = 0;
    // The player's own controls: a file name in sys/layouts, or empty for none (a name the file gives that is
    // no plain file name reads as none).
    std::string layoutFile;
};

// Is key row r in a list of rows (toggleButtons, turboButtons)?
constexpr bool rowListed(std::int32_t rows, int row)
{
    return row >= 0 && row < 31 && ((rows >> row) & 1) != 0;
}

// The sources that hide the pads (autoHide's bits).
constexpr std::int32_t AutoHideKeyboard = 1;   // a key typed on a real keyboard
constexpr std::int32_t AutoHideController = 2; // a game controller in use
constexpr std::int32_t AutoHideLaptop = 4;     // the tablet turned into a laptop

// How the key records name their key: the values of inputMode.
enum InputMode : std::int32_t {
    InputModeVirtualKey = 0, // wVk alone
    InputModeLayoutScan = 1, // wVk and the keyboard layout's scan code
    InputModeScanCode = 2,   // the scan code alone, with the thread's message extra info
    InputModeSet2Scan = 3,   // wVk and the PS/2 set 2 scan code
};

// A row's keys, by key slot 1 to 3 (the options file's order); 0 is an empty slot.
constexpr int FirstSlot = 1;
constexpr int LastSlot = 3;
using KeySlots = Numbered<std::int32_t, FirstSlot, LastSlot>;

// Rows 1 to 13, each with key slots 1 to 3 in key[1..3].
// Rows 1 to 4 are the direction rows (up, down, left, right), 5 to 13 the button rows.
struct KeyRow {
    KeySlots key{};
    friend bool operator==(const KeyRow& a, const KeyRow& b) { return a.key == b.key; }
};
constexpr int FirstRow = 1;
constexpr int LastRow = 13;
constexpr int LastDirectionRow = 4;
// The key rows by the button that sends them.
constexpr int RowUp = 1;
constexpr int RowDown = 2;
constexpr int RowLeft = 3;
constexpr int RowRight = 4;
constexpr int RowLButton = 5; // L on the left strip
// The grid goes down each column before the next: 6 and 7 are column 1 top and bottom, 10 and 11 column 3.
constexpr int FirstGridRow = 6;
constexpr int LastGridRow = 11;
constexpr int RowSButton = 12; // S on the right strip
constexpr int RowRButton = 13; // R on the right strip
// The nine button rows in the order the grid is laid out, then L, S and R (the menu's key editor).
constexpr std::array<int, 9> ButtonRowsInMenuOrder{6, 7, 8, 9, 10, 11, RowLButton, RowSButton, RowRButton};
using KeyRows = Numbered<KeyRow, FirstRow, LastRow>;

// How a held key row sends its key-down again: every frame (the classic direction pad's rows), or only when the
// key's repeat counter is 0 (the buttons' rows: once per touch while repeatFrames is more than 1).
enum class KeyRepeat : std::int32_t { EveryFrame, Paced };

// The pads' sizes and places derived from the settings: from padSize, deadZone, centerZone and buttonOverlap the
// half and quarter pad, the strip heights, the pad window sizes, the live zone, the centre and overlap halves
// (divisions truncate); from the lifts and the screen's height the windows' tops. Made only by deriveSizes, so
// that it always matches the settings it came from.
struct PadGeometry {
    std::int32_t padSize = 0;
    std::int32_t halfPad = 0;
    std::int32_t quarterPad = 0;
    std::int32_t liveZone = 0;
    std::int32_t centerHalf = 0;
    std::int32_t overlapHalf = 0;
    std::int32_t leftStripHeight = 0;
    std::int32_t rightStripHeight = 0;
    std::int32_t leftPadWidth = 0;
    std::int32_t rightPadWidth = 0;
    std::int32_t padWindowHeight = 0;
    std::int32_t leftPadTop = 0;
    std::int32_t rightPadTop = 0;
    friend bool operator==(const PadGeometry& a, const PadGeometry& b)
    {
        return a.padSize == b.padSize && a.halfPad == b.halfPad && a.quarterPad == b.quarterPad &&
               a.liveZone == b.liveZone && a.centerHalf == b.centerHalf && a.overlapHalf == b.overlapHalf &&
               a.leftStripHeight == b.leftStripHeight && a.rightStripHeight == b.rightStripHeight &&
               a.leftPadWidth == b.leftPadWidth && a.rightPadWidth == b.rightPadWidth &&
               a.padWindowHeight == b.padWindowHeight && a.leftPadTop == b.leftPadTop && a.rightPadTop == b.rightPadTop;
    }
    friend bool operator!=(const PadGeometry& a, const PadGeometry& b) { return !(a == b); }
};

PadGeometry deriveSizes(const Settings& s, std::int32_t screenHeight);

// What follows from padSize alone, each computed here only (divisions truncate): half and a quarter of the pad, a
// pad window's height (the pad and its strip) and the right pad's width (the grid's three columns).
template <typename T> constexpr T halfPadOf(T padSize)
{
    return padSize / 2;
}
template <typename T> constexpr T quarterPadOf(T padSize)
{
    return padSize / 4;
}
template <typename T> constexpr T padWindowHeightOf(T padSize)
{
    return padSize + quarterPadOf(padSize);
}
template <typename T> constexpr T rightPadWidthOf(T padSize)
{
    return padSize * 6 / 5;
}

// The largest padSize whose pad windows (padSize + padSize/4 high, padSize*6/5 wide) fit the screen; at least 20.
std::int32_t largestPadSize(std::int32_t screenWidth, std::int32_t screenHeight);

// Holds leftPadY and rightPadY between their lower limits (only the left pad's strip, or nothing of the right
// pad, above the bottom edge) and the lift that puts the window's top at the screen's top. The lower limits win
// on a screen smaller than the pad.
void applyLiftLimits(Settings& s, std::int32_t screenHeight);

} // namespace padly
