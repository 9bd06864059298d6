// Where the controls lie on the pads: pure arithmetic over the settings, in pixel offsets from a pad
// window's client origin. Every range is half-open (lower bound in, upper bound out) and every division
// truncates toward zero, so the geometry is the same on every screen and for every pad size.
#pragma once

#include "config/settings.h"
#include "layout/layout.h"

#include <cstdint>

namespace padly {

// Widths of the right pad's grid: one, two and three button columns.
struct GridWidths {
    std::int32_t w1 = 0;
    std::int32_t w2 = 0;
    std::int32_t w3 = 0;
};

inline GridWidths gridWidths(std::int32_t padSize)
{
    GridWidths g;
    g.w2 = (4 * padSize) / 5;
    g.w1 = g.w2 / 2;
    g.w3 = (3 * g.w2) / 2;
    return g;
}

// The area of the key button that drives a button row (5 LbtButton on the left pad; 6 to 11 the grid,
// 12 SbtButton and 13 RbtButton on the right pad). An empty area for any other row.
Area keyButtonArea(const PadGeometry& d, int row);

// The function buttons, which have no key row.
Area menuButtonArea(const PadGeometry& g);      // left pad
Area mouseModeButtonArea(const PadGeometry& g); // left pad
Area hideButtonArea(const PadGeometry& g);      // right pad

// The whole of each pad as mouse mode keeps drags off it.
Area leftPadArea(const PadGeometry& g);
Area rightPadArea(const PadGeometry& g);

// Classifies a point of the left pad given as offsets from the pad square's top-left corner (the square
// lies directly below the button strip). Points outside the square or inside the centre square vote for
// nothing.
DirectionVote classifyDirection(const PadGeometry& g, std::int32_t relX, std::int32_t relY);

// The right pad's press mark of a grid or strip row (6 to 13); 0 for any other row.
int rightPadMark(int row);

} // namespace padly
