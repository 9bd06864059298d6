/*
 * Lays the labels out as offsets from the landing point, takes the box around them all and shifts
 * the whole ring by what that box needs to fit the screen, so spacing and order survive the shift.
 * Selection measures from the landing point it is given, not from the shifted centre, and numbers
 * the labels alike: 0 at the top, then clockwise.
 */
#include "input/key_ring.h"

#include <algorithm>
#include <cmath>

namespace padly {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The shift along one axis that keeps [low, high] within [first, last].
int inwards(int low, int high, int first, int last)
{
    // Tested first, since no shift could fit both ends; the two middles are aligned instead.
    if (high - low > last - first)
        return (first + last) / 2 - (low + high) / 2;
    if (low < first)
        return first - low;
    if (high > last)
        return last - high;
    return 0;
}

} // namespace

RingPlacement placeRing(Point landing, int controlWidth, int count, int labelWidth, int labelHeight, const Rect& screen)
{
    RingPlacement ring;
    ring.centre = landing;
    ring.radius = controlWidth * 3 / 2;
    if (count <= 0)
        return ring;
    std::vector<Point> offsets;
    int left = 0, right = 0, top = 0, bottom = 0;
    for (int k = 0; k < count; ++k) {
        const double angle = 2.0 * Pi * k / count; // clockwise from the top; y grows downwards
        Point p{static_cast<std::int32_t>(std::lround(ring.radius * std::sin(angle))),
                static_cast<std::int32_t>(std::lround(-ring.radius * std::cos(angle)))};
        offsets.push_back(p);
        left = k == 0 ? p.x - labelWidth / 2 : std::min(left, p.x - labelWidth / 2);
        // Half is rounded up here and down on the left, so an odd width keeps its full span: 25
        // gives 12 and 13.
        right = k == 0 ? p.x + (labelWidth + 1) / 2 : std::max(right, p.x + (labelWidth + 1) / 2);
        top = k == 0 ? p.y - labelHeight / 2 : std::min(top, p.y - labelHeight / 2);
        bottom = k == 0 ? p.y + (labelHeight + 1) / 2 : std::max(bottom, p.y + (labelHeight + 1) / 2);
    }
    ring.centre.x += inwards(landing.x + left, landing.x + right, screen.left, screen.right);
    ring.centre.y += inwards(landing.y + top, landing.y + bottom, screen.top, screen.bottom);
    for (const Point& o : offsets)
        ring.labels.push_back(Point{ring.centre.x + o.x, ring.centre.y + o.y});
    return ring;
}

int ringSelection(Point landing, Point finger, int radius, int count)
{
    if (count <= 0)
        return -1;
    const double dx = static_cast<double>(finger.x) - landing.x;
    const double dy = static_cast<double>(finger.y) - landing.y;
    // Compared squared: a third of the radius exactly selects.
    if (9.0 * (dx * dx + dy * dy) < static_cast<double>(radius) * radius || (dx == 0 && dy == 0))
        return -1;
    double angle = std::atan2(dx, -dy); // clockwise from the top
    if (angle < 0)
        angle += 2.0 * Pi;
    const double sector = 2.0 * Pi / count;
    // Half a sector is added so that a label's directions lie on both sides of it. With 4 labels,
    // 320 degrees gives (320 + 45) / 90, floor 4, which the remainder turns into label 0.
    const int k = static_cast<int>(std::floor((angle + sector / 2) / sector));
    return k % count;
}

} // namespace padly
