// Where a layout file's control lies on the screen, and what the file says for a box to lie where it is.
#include "config/display_scale.h"
#include "config/layout_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace padly {

namespace {

// Which edge or middle each coordinate counts from.
enum class From { Start, End, Middle };

struct Sides {
    From horizontal; // Start: the left side, End: the right side
    From vertical;   // Start: the top, End: the bottom
};

Sides sidesOf(LayoutAnchor anchor)
{
    switch (anchor) {
    case LayoutAnchor::BottomLeft:
        return {From::Start, From::End};
    case LayoutAnchor::BottomRight:
        return {From::End, From::End};
    case LayoutAnchor::TopLeft:
        return {From::Start, From::Start};
    case LayoutAnchor::TopRight:
        return {From::End, From::Start};
    case LayoutAnchor::Bottom:
        return {From::Middle, From::End};
    case LayoutAnchor::Top:
        return {From::Middle, From::Start};
    case LayoutAnchor::Left:
        return {From::Start, From::Middle};
    case LayoutAnchor::Right:
        return {From::End, From::Middle};
    case LayoutAnchor::Center:
        break;
    }
    return {From::Middle, From::Middle};
}

// Halves rounded down, also below zero, so that a box and its place from the middle always agree.
std::int64_t half(std::int64_t value)
{
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// The box's near edge along one axis of `screen` pixels, for a distance from the start (the left or the top).
// Along the vertical axis the offset from the middle counts upwards, so it is taken with its sign turned.
std::int64_t edge(From from, std::int64_t distance, std::int64_t size, std::int64_t screen, bool upwards)
{
    switch (from) {
    case From::Start:
        return distance;
    case From::End:
        return screen - distance - size;
    case From::Middle:
        break;
    }
    return half(screen - size) + (upwards ? -distance : distance);
}

// The inverse: the distance the file says for a box whose near edge is at `at`.
std::int64_t distanceOf(From from, std::int64_t at, std::int64_t size, std::int64_t screen, bool upwards)
{
    switch (from) {
    case From::Start:
        return at;
    case From::End:
        return screen - size - at;
    case From::Middle:
        break;
    }
    const std::int64_t offset = at - half(screen - size);
    return upwards ? -offset : offset;
}

std::int32_t held(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The box along one axis held wholly on a screen of that many pixels (none when the screen has no size).
bool holdOnScreen(std::int64_t& at, std::int64_t& size, std::int64_t screen)
{
    if (screen <= 0)
        return false;
    const std::int64_t newSize = std::min(size, screen);
    const std::int64_t newAt = std::clamp<std::int64_t>(at, 0, screen - newSize);
    const bool moved = newSize != size || newAt != at;
    at = newAt;
    size = newSize;
    return moved;
}

} // namespace

PlacedControl placeControl(const LayoutControl& control, const LayoutScreen& screen)
{
    const Sides sides = sidesOf(control.anchor.value);
    std::int64_t width = lengthToPixels(control.width.value, screen.dpi);
    std::int64_t height = lengthToPixels(control.height.value, screen.dpi);
    std::int64_t left = edge(sides.horizontal, lengthToPixels(control.x.value, screen.dpi), width, screen.width, false);
    std::int64_t top = edge(sides.vertical, lengthToPixels(control.y.value, screen.dpi), height, screen.height, true);

    PlacedControl placed;
    const bool movedAcross = holdOnScreen(left, width, screen.width);
    const bool movedDown = holdOnScreen(top, height, screen.height);
    placed.moved = movedAcross || movedDown;
    placed.box = {held(left), held(top), held(left + width), held(top + height)};
    if (placed.moved)
        placed.warning = {control.line, "the control would lie off the " + std::to_string(screen.width) + " x " +
                                            std::to_string(screen.height) + " screen; placed where it shows"};
    return placed;
}

LayoutBoxValues boxValues(LayoutAnchor anchor, const Rect& box, const LayoutScreen& screen)
{
    const Sides sides = sidesOf(anchor);
    const std::int64_t width = static_cast<std::int64_t>(box.right) - box.left;
    const std::int64_t height = static_cast<std::int64_t>(box.bottom) - box.top;
    const std::int32_t x = held(distanceOf(sides.horizontal, box.left, width, screen.width, false));
    const std::int32_t y = held(distanceOf(sides.vertical, box.top, height, screen.height, true));
    return {pixelsToLength(x, screen.dpi), pixelsToLength(y, screen.dpi), pixelsToLength(held(width), screen.dpi),
            pixelsToLength(held(height), screen.dpi)};
}

} // namespace padly
