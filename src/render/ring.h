// Drawing a ring of keys: each chord's label on a round body, the selected one lighter (pressed), on the windows'
// transparent black.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

namespace padly {

class Drawing;

// What the ring window shows: its box on the screen, the labels' centres on the screen, their texts and size,
// and the selected label (-1: none).
struct RingPicture {
    Rect box;
    std::vector<Point> centres;
    std::vector<std::string> texts;
    Point labelSize;
    int selected = -1;
};

// The ring's box on the screen: the labels' bodies, each labelSize around its centre.
Rect ringBox(const std::vector<Point>& centres, Point labelSize);
// Draws the ring into a surface of the box's size, its origin the box's top-left corner.
void drawRing(Drawing& drawing, SurfaceHandle surface, const RingPicture& picture);

} // namespace padly
