#include "config/layout_file.h"

#include <gtest/gtest.h>

#include <string>

namespace padly {
namespace {

LayoutControl control(LayoutAnchor anchor, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    LayoutControl c;
    c.line = 7;
    c.anchor.value = anchor;
    c.x.value = x;
    c.y.value = y;
    c.width.value = width;
    c.height.value = height;
    return c;
}

std::string boxText(const Rect& b)
{
    return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.right - b.left) + "x" +
           std::to_string(b.bottom - b.top);
}

struct PlaceCase {
    LayoutAnchor anchor;
    std::int32_t x, y, width, height;
    LayoutScreen screen;
    const char* box; // left,top widthxheight
    bool moved;
};

constexpr LayoutScreen Full{1920, 1080, 96};
constexpr LayoutScreen Scaled{1920, 1080, 144}; // 1.5 pixels a unit
constexpr LayoutScreen Odd{1921, 1081, 96};

const PlaceCase placeCases[] = {
    // Corners: the distances from the named sides to the box's near edges.
    {LayoutAnchor::BottomLeft, 10, 20, 80, 60, Full, "10,1000 80x60", false},
    {LayoutAnchor::BottomRight, 500, 100, 80, 80, Full, "1340,900 80x80", false},
    {LayoutAnchor::TopLeft, 10, 20, 80, 60, Full, "10,20 80x60", false},
    {LayoutAnchor::TopRight, 10, 20, 80, 60, Full, "1830,20 80x60", false},
    // Sides: the near edge from that side, the centre moved from the side's middle (x to the right, y upwards).
    {LayoutAnchor::Bottom, 30, 20, 80, 60, Full, "950,1000 80x60", false},
    {LayoutAnchor::Top, -30, 20, 80, 60, Full, "890,20 80x60", false},
    {LayoutAnchor::Left, 10, 100, 80, 60, Full, "10,410 80x60", false},
    {LayoutAnchor::Right, 10, -100, 80, 60, Full, "1830,610 80x60", false},
    {LayoutAnchor::Center, 0, 0, 80, 60, Full, "920,510 80x60", false},
    {LayoutAnchor::Center, 100, 50, 80, 60, Full, "1020,460 80x60", false},
    // An odd difference between screen and box: the half rounds down, the same way back.
    {LayoutAnchor::Center, 0, 0, 81, 61, Full, "919,509 81x61", false},
    {LayoutAnchor::Center, 0, 0, 80, 60, Odd, "920,510 80x60", false},
    {LayoutAnchor::Bottom, -1, 0, 80, 60, Odd, "919,1021 80x60", false},
    // Right at the screen's edges, and one pixel beyond each: placed where it shows.
    {LayoutAnchor::TopLeft, 0, 0, 80, 60, Full, "0,0 80x60", false},
    {LayoutAnchor::BottomRight, 0, 0, 80, 60, Full, "1840,1020 80x60", false},
    {LayoutAnchor::TopLeft, -1, 0, 80, 60, Full, "0,0 80x60", true},
    {LayoutAnchor::TopLeft, 0, -1, 80, 60, Full, "0,0 80x60", true},
    {LayoutAnchor::BottomRight, -1, 0, 80, 60, Full, "1840,1020 80x60", true},
    {LayoutAnchor::BottomRight, 0, -1, 80, 60, Full, "1840,1020 80x60", true},
    {LayoutAnchor::BottomLeft, 1841, 0, 80, 60, Full, "1840,1020 80x60", true},
    {LayoutAnchor::TopRight, 0, 1021, 80, 60, Full, "1840,1020 80x60", true},
    {LayoutAnchor::Left, 0, 511, 80, 60, Full, "0,0 80x60", true},
    {LayoutAnchor::Right, 0, -511, 80, 60, Full, "1840,1020 80x60", true},
    {LayoutAnchor::Center, -10000, 10000, 80, 60, Full, "0,0 80x60", true},
    // Larger than the screen: as large as the screen.
    {LayoutAnchor::TopLeft, 0, 0, 2000, 60, Full, "0,0 1920x60", true},
    {LayoutAnchor::Center, 0, 0, 1920, 1080, Full, "0,0 1920x1080", false},
    {LayoutAnchor::Bottom, 0, 0, 10000, 10000, Full, "0,0 1920x1080", true},
    // Units at the display's scale: each length in pixels, halves away from zero.
    {LayoutAnchor::TopLeft, 10, 20, 80, 60, Scaled, "15,30 120x90", false},
    {LayoutAnchor::BottomRight, 0, 0, 81, 81, Scaled, "1798,958 122x122", false},
    {LayoutAnchor::Center, 11, 11, 80, 80, Scaled, "917,463 120x120", false},
    // No screen to hold it to.
    {LayoutAnchor::TopLeft, -5, 10, 80, 60, LayoutScreen{0, 0, 96}, "-5,10 80x60", false},
};

TEST(LayoutPlace, EachAnchorPlacesTheBoxByItsRuleAndABoxOffTheScreenIsMovedOntoIt)
{
    for (const PlaceCase& c : placeCases) {
        const PlacedControl placed = placeControl(control(c.anchor, c.x, c.y, c.width, c.height), c.screen);
        const std::string what = std::string(anchorName(c.anchor)) + " " + std::to_string(c.x) + "," +
                                 std::to_string(c.y) + " at " + std::to_string(c.screen.dpi) + " dpi";
        EXPECT_EQ(boxText(placed.box), c.box) << what;
        EXPECT_EQ(placed.moved, c.moved) << what;
        if (c.moved) {
            EXPECT_EQ(placed.warning.line, 7);
            EXPECT_EQ(placed.warning.text, "the control would lie off the " + std::to_string(c.screen.width) + " x " +
                                               std::to_string(c.screen.height) + " screen; placed where it shows");
        } else {
            EXPECT_TRUE(placed.warning.text.empty()) << what;
        }
    }
}

TEST(LayoutPlace, TheValuesOfAPlacedBoxPlaceItThereAgainFromItsOwnAnchor)
{
    for (const PlaceCase& c : placeCases) {
        if (c.moved || c.screen.width == 0)
            continue;
        const PlacedControl placed = placeControl(control(c.anchor, c.x, c.y, c.width, c.height), c.screen);
        const LayoutBoxValues v = boxValues(c.anchor, placed.box, c.screen);
        const std::string what = std::string(anchorName(c.anchor)) + " " + std::to_string(c.x) + "," +
                                 std::to_string(c.y) + " at " + std::to_string(c.screen.dpi) + " dpi";
        EXPECT_EQ(v.x, c.x) << what;
        EXPECT_EQ(v.y, c.y) << what;
        EXPECT_EQ(v.width, c.width) << what;
        EXPECT_EQ(v.height, c.height) << what;
    }
}

TEST(LayoutPlace, ADraggedBoxIsWrittenInTheAnchorOfTheControl)
{
    // A box 100 pixels from the right side and 40 up from the bottom, dragged 30 to the left and 10 up.
    const Rect box{1920 - 100 - 80 - 30, 1080 - 40 - 60 - 10, 1920 - 100 - 30, 1080 - 40 - 10};
    struct Case {
        LayoutAnchor anchor;
        LayoutBoxValues values;
    };
    const Case cases[] = {
        {LayoutAnchor::BottomRight, {130, 50, 80, 60}}, {LayoutAnchor::BottomLeft, {1710, 50, 80, 60}},
        {LayoutAnchor::TopLeft, {1710, 970, 80, 60}},   {LayoutAnchor::Bottom, {790, 50, 80, 60}},
        {LayoutAnchor::Right, {130, -460, 80, 60}},     {LayoutAnchor::Center, {790, -460, 80, 60}},
    };
    for (const Case& c : cases) {
        const LayoutBoxValues v = boxValues(c.anchor, box, Full);
        EXPECT_EQ(v.x, c.values.x) << anchorName(c.anchor);
        EXPECT_EQ(v.y, c.values.y) << anchorName(c.anchor);
        EXPECT_EQ(v.width, 80);
        EXPECT_EQ(v.height, 60);
    }
    // In units of 1.5 pixels: 165 pixels are 110 units.
    const LayoutBoxValues scaled = boxValues(LayoutAnchor::TopLeft, Rect{165, 30, 285, 120}, Scaled);
    EXPECT_EQ(scaled.x, 110);
    EXPECT_EQ(scaled.y, 20);
    EXPECT_EQ(scaled.width, 80);
    EXPECT_EQ(scaled.height, 60);
}

} // namespace
} // namespace padly
