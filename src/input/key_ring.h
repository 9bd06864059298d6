// Where a ring of keys shows its labels around a held thumb, and which one the thumb's direction selects.
#pragma once

#include "platform/types.h"

#include <vector>

namespace padly {

constexpr int MinRingKeys = 2;
constexpr int MaxRingKeys = 8;

struct RingPlacement {
    Point centre;              // the ring's centre: the landing point, moved inwards where needed
    int radius = 0;            // 1.5 × the control's width
    std::vector<Point> labels; // the labels' centres: the first at the top, the rest clockwise
};

// The ring of count labels (each labelWidth × labelHeight) around where the finger landed, moved as a whole so
// that every label stays on the screen; a ring wider or taller than the screen is centred on it that way.
RingPlacement placeRing(Point landing, int controlWidth, int count, int labelWidth, int labelHeight,
                        const Rect& screen);

// The label the finger selects: by its direction from the landing point, each label taking the directions
// nearer to it than to its neighbours (a direction just between two takes the one clockwise); -1 while the
// finger is nearer to the landing point than a third of the radius.
int ringSelection(Point landing, Point finger, int radius, int count);

} // namespace padly
