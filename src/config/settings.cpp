#include "config/settings.h"

#include <algorithm>

namespace padly {

void deriveSizes(Settings& s)
{
    s.halfPad = s.padSize / 2;
    s.quarterPad = s.padSize / 4;
    s.leftStripHeight = s.quarterPad;
    s.rightStripHeight = s.quarterPad;
    s.leftPadWidth = s.padSize;
    s.rightPadWidth = s.padSize * 6 / 5;
    s.padWindowHeight = s.padSize + s.quarterPad;
    s.liveZone = 20 - s.deadZone;
    s.centerHalf = s.centerZone / 2;
    s.overlapHalf = s.buttonOverlap / 2;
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
        largest(screenHeight, std::int64_t{screenHeight} * 4 / 5, [](std::int64_t p) { return p + p / 4; });
    const std::int64_t byWidth =
        largest(screenWidth, std::int64_t{screenWidth} * 5 / 6, [](std::int64_t p) { return p * 6 / 5; });
    return static_cast<std::int32_t>(std::max<std::int64_t>(20, std::min(byHeight, byWidth)));
}

void applyLiftLimits(Settings& s, std::int32_t screenHeight)
{
    const std::int32_t top = screenHeight - s.quarterPad - s.padSize;
    if (s.leftPadY >= top)
        s.leftPadY = top;
    if (s.rightPadY >= top)
        s.rightPadY = top;
    if (s.leftPadY <= -s.padSize)
        s.leftPadY = -s.padSize;
    if (s.rightPadY <= -(s.padSize + s.quarterPad))
        s.rightPadY = -(s.padSize + s.quarterPad);
    s.leftPadTop = screenHeight - s.leftPadY - s.quarterPad - s.padSize;
    s.rightPadTop = screenHeight - s.rightPadY - s.quarterPad - s.padSize;
}

} // namespace padly
