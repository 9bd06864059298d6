#include "config/settings.h"

#include <algorithm>
#include <cstdint>

namespace padly {

PadGeometry deriveSizes(const Settings& s, std::int32_t screenHeight)
{
    PadGeometry g;
    g.padSize = s.padSize;
    g.halfPad = halfPadOf(s.padSize);
    g.quarterPad = quarterPadOf(s.padSize);
    g.leftStripHeight = g.quarterPad;
    g.rightStripHeight = g.quarterPad;
    g.leftPadWidth = s.padSize;
    g.rightPadWidth = rightPadWidthOf(s.padSize);
    g.padWindowHeight = padWindowHeightOf(s.padSize);
    g.liveZone = 20 - s.deadZone;
    g.centerHalf = s.centerZone / 2;
    // The file holds buttonOverlap to half the pad size, but a smaller pad (a pinch, a "-" step) keeps the old
    // overlap until the menu's close reads the file back: beyond half the pad the grid's buttons would reach
    // out of the window and over each other, so a finger beside the pad or on one button would press several.
    g.overlapHalf = std::min(s.buttonOverlap, g.halfPad) / 2;
    // Settings not yet held to the screen (a value the menu is about to step back into range) may lie anywhere in
    // the 32-bit range: the tops are taken in 64 bits and held to it.
    auto top = [&](std::int32_t lift) {
        const std::int64_t t = std::int64_t{screenHeight} - lift - g.quarterPad - s.padSize;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(t, INT32_MIN, INT32_MAX));
    };
    g.leftPadTop = top(s.leftPadY);
    g.rightPadTop = top(s.rightPadY);
    return g;
}

std::int32_t largestPadSize(std::int32_t screenWidth, std::int32_t screenHeight)
{
    // From the nearest guess up or down to the exact bound: the truncating divisions make the sizes step
    // unevenly.
    auto largest = [](std::int64_t limit, std::int64_t guess, auto size) {
        if (limit < 0)
            return std::int64_t{0};
        while (guess > 0 && size(guess) > limit)
            --guess;
        while (size(guess + 1) <= limit)
            ++guess;
        return guess;
    };
    const std::int64_t byHeight =
        largest(screenHeight, std::int64_t{screenHeight} * 4 / 5, [](std::int64_t p) { return padWindowHeightOf(p); });
    const std::int64_t byWidth =
        largest(screenWidth, std::int64_t{screenWidth} * 5 / 6, [](std::int64_t p) { return rightPadWidthOf(p); });
    return static_cast<std::int32_t>(std::max<std::int64_t>(20, std::min(byHeight, byWidth)));
}

void applyLiftLimits(Settings& s, std::int32_t screenHeight)
{
    const std::int32_t quarter = quarterPadOf(s.padSize);
    const std::int32_t top = screenHeight - quarter - s.padSize;
    if (s.leftPadY >= top)
        s.leftPadY = top;
    if (s.rightPadY >= top)
        s.rightPadY = top;
    if (s.leftPadY <= -s.padSize)
        s.leftPadY = -s.padSize;
    if (s.rightPadY <= -(s.padSize + quarter))
        s.rightPadY = -(s.padSize + quarter);
}

} // namespace padly
