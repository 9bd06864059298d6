// The settings read from the options file and the values derived from them.
#pragma once

#include <array>
#include <cstdint>

namespace padly {

struct Settings {
    std::int32_t loopSleepDivisor = 0;
    std::int32_t frameIntervalMs = 0;
    std::int32_t repeatFrames = 0;
    std::int32_t redrawDivisor = 0;
    std::int32_t padSize = 0;
    std::int32_t halfPad = 0;
    std::int32_t quarterPad = 0;
    std::int32_t deadZone = 0;
    std::int32_t liveZone = 0;
    std::int32_t centerZone = 0;
    std::int32_t centerHalf = 0;
    std::int32_t buttonOverlap = 0;
    std::int32_t overlapHalf = 0;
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
    std::int32_t leftStripHeight = 0;
    std::int32_t rightStripHeight = 0;
    std::int32_t leftPadWidth = 0;
    std::int32_t rightPadWidth = 0;
    std::int32_t padWindowHeight = 0;
    std::int32_t leftPadTop = 0;
    std::int32_t rightPadTop = 0;
    // Key labels drawn on the buttons: 1 on, 0 off.
    std::int32_t keyLabels = 1;
};

// Rows 1 to 13 (index 0 unused), each with key slots 1 to 3 in key[0..2]; 0 is an empty slot.
// Rows 1 to 4 are the direction rows (up, down, left, right), 5 to 13 the button rows.
struct KeyRow {
    std::array<std::int32_t, 3> key{};
};
constexpr int FirstRow = 1;
constexpr int LastRow = 13;
constexpr int LastDirectionRow = 4;
using KeyRows = std::array<KeyRow, 14>;

// The values derived from padSize, deadZone, centerZone and buttonOverlap: half and quarter pad, the strip
// heights, the pad window sizes, the live zone, the centre and overlap halves (divisions truncate).
void deriveSizes(Settings& s);

// The largest padSize whose pad windows (padSize + padSize/4 high, padSize*6/5 wide) fit the screen; at least 20.
std::int32_t largestPadSize(std::int32_t screenWidth, std::int32_t screenHeight);

// Holds leftPadY and rightPadY between their lower limits (only the left pad's strip, or nothing of the right
// pad, above the bottom edge) and the lift that puts the window's top at the screen's top, and sets the window
// tops. The lower limits win on a screen smaller than the pad.
void applyLiftLimits(Settings& s, std::int32_t screenHeight);

} // namespace padly
