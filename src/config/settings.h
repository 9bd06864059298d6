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

// The whole-number fields of the settings with their names, in the order of the options reference (menuScale,
// the one other field, stands right after menuSize).
struct SettingsField {
    const char* name;
    std::int32_t Settings::*field;
};
constexpr std::array<SettingsField, 31> SettingsFields{{
    {"loopSleepDivisor", &Settings::loopSleepDivisor},
    {"frameIntervalMs", &Settings::frameIntervalMs},
    {"repeatFrames", &Settings::repeatFrames},
    {"redrawDivisor", &Settings::redrawDivisor},
    {"padSize", &Settings::padSize},
    {"halfPad", &Settings::halfPad},
    {"quarterPad", &Settings::quarterPad},
    {"deadZone", &Settings::deadZone},
    {"liveZone", &Settings::liveZone},
    {"centerZone", &Settings::centerZone},
    {"centerHalf", &Settings::centerHalf},
    {"buttonOverlap", &Settings::buttonOverlap},
    {"overlapHalf", &Settings::overlapHalf},
    {"guardMargin", &Settings::guardMargin},
    {"leftPadX", &Settings::leftPadX},
    {"leftPadY", &Settings::leftPadY},
    {"rightPadX", &Settings::rightPadX},
    {"rightPadY", &Settings::rightPadY},
    {"padAlpha", &Settings::padAlpha},
    {"keepOnTop", &Settings::keepOnTop},
    {"imeAutoOff", &Settings::imeAutoOff},
    {"inputMode", &Settings::inputMode},
    {"menuSize", &Settings::menuSize},
    {"skinIndex", &Settings::skinIndex},
    {"leftStripHeight", &Settings::leftStripHeight},
    {"rightStripHeight", &Settings::rightStripHeight},
    {"leftPadWidth", &Settings::leftPadWidth},
    {"rightPadWidth", &Settings::rightPadWidth},
    {"padWindowHeight", &Settings::padWindowHeight},
    {"leftPadTop", &Settings::leftPadTop},
    {"rightPadTop", &Settings::rightPadTop},
}};

// The values derived from padSize, deadZone, centerZone and buttonOverlap: half and quarter pad, the strip
// heights, the pad window sizes, the live zone, the centre and overlap halves (divisions truncate).
void deriveSizes(Settings& s);

} // namespace padly
