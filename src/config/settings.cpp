#include "config/settings.h"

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

} // namespace padly
