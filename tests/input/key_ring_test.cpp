// The ring of keys: its labels around the landing point, kept on the screen, and the selection by direction.
#include "input/key_ring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace padly {
namespace {

const Rect Screen{0, 0, 1280, 800};

TEST(KeyRing, LabelsStandOnTheCircleFirstAtTheTopThenClockwise)
{
    // A 60-pixel control: radius 90.
    RingPlacement four = placeRing(Point{640, 400}, 60, 4, 40, 30, Screen);
    EXPECT_EQ(four.radius, 90);
    EXPECT_EQ(four.centre, (Point{640, 400}));
    EXPECT_EQ(four.labels, (std::vector<Point>{{640, 310}, {730, 400}, {640, 490}, {550, 400}}));

    for (int count = MinRingKeys; count <= MaxRingKeys; ++count) {
        RingPlacement ring = placeRing(Point{600, 420}, 60, count, 40, 30, Screen);
        ASSERT_EQ(ring.labels.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(ring.labels[0], (Point{600, 330})) << count;
        for (int k = 0; k < count; ++k) {
            const Point& p = ring.labels[static_cast<std::size_t>(k)];
            EXPECT_NEAR(std::hypot(p.x - 600, p.y - 420), 90.0, 0.75) << count << " label " << k;
            // Clockwise: each label's own direction selects it.
            EXPECT_EQ(ringSelection(Point{600, 420}, p, ring.radius, count), k) << count << " label " << k;
        }
        // From three on, the second stands to the right of the first (clockwise on a screen whose y grows
        // downwards).
        if (count >= 3) {
            EXPECT_GT(ring.labels[1].x, 600) << count;
        }
    }
}

TEST(KeyRing, TheRingMovesInwardsAsAWholeAtTheScreensEdges)
{
    // 4 labels of 40 × 30 at radius 90: the ring spans 90 + 20 across and 90 + 15 down from its centre.
    struct Case {
        const char* name;
        Point landing;
        Point centre;
    };
    const Case cases[] = {
        {"middle: where the finger landed", {640, 400}, {640, 400}},
        {"top left corner", {5, 5}, {110, 105}},
        {"top right corner", {1279, 0}, {1170, 105}},
        {"bottom left corner", {0, 799}, {110, 695}},
        {"bottom right corner", {1275, 790}, {1170, 695}},
        {"left edge only", {30, 400}, {110, 400}},
        {"just fits", {110, 105}, {110, 105}},
    };
    for (const Case& c : cases) {
        RingPlacement ring = placeRing(c.landing, 60, 4, 40, 30, Screen);
        EXPECT_EQ(ring.centre, c.centre) << c.name;
        ASSERT_EQ(ring.labels.size(), 4u);
        // Moved as a whole: the labels keep their places around the centre.
        EXPECT_EQ(ring.labels[0], (Point{c.centre.x, c.centre.y - 90})) << c.name;
        EXPECT_EQ(ring.labels[1], (Point{c.centre.x + 90, c.centre.y})) << c.name;
        for (const Point& p : ring.labels) {
            EXPECT_GE(p.x - 20, Screen.left) << c.name;
            EXPECT_LE(p.x + 20, Screen.right) << c.name;
            EXPECT_GE(p.y - 15, Screen.top) << c.name;
            EXPECT_LE(p.y + 15, Screen.bottom) << c.name;
        }
    }
    // A screen smaller than the ring: centred on it.
    RingPlacement big = placeRing(Point{10, 10}, 60, 4, 40, 30, Rect{0, 0, 200, 150});
    EXPECT_EQ(big.centre, (Point{100, 75}));
}

TEST(KeyRing, SelectionByDirectionOnceAThirdOfTheRadiusAway)
{
    const Point o{500, 500};
    struct Case {
        const char* name;
        Point finger;
        int count;
        int selected;
    };
    // Radius 90: a third is 30.
    const Case cases[] = {
        {"on the landing point", {500, 500}, 4, -1},
        {"29 px up: too near", {500, 471}, 4, -1},
        {"30 px up: the first", {500, 470}, 4, 0},
        {"just inside 30 on a diagonal", {521, 521}, 4, -1},
        {"far up", {500, 100}, 4, 0},
        {"right", {560, 500}, 4, 1},
        {"down", {500, 560}, 4, 2},
        {"left", {440, 500}, 4, 3},
        {"just before the boundary of the first and second", {559, 440}, 4, 0},
        {"on it: the one clockwise", {560, 440}, 4, 1},
        {"just after it", {561, 441}, 4, 1},
        {"just before the boundary of the fourth and first", {440, 441}, 4, 3},
        {"on it: the first", {440, 440}, 4, 0},
        {"just after it, back to the first", {441, 439}, 4, 0},
        {"six: up-right, short of 30 degrees", {517, 440}, 6, 0},
        {"six: up-right, past 30 degrees", {519, 470}, 6, 1},
        {"six: straight down", {500, 600}, 6, 3},
        {"eight: left", {400, 500}, 8, 6},
        {"eight: up-left", {440, 440}, 8, 7},
        {"eight: just clockwise of 337.5 degrees", {485, 450}, 8, 0},
        {"eight: just anticlockwise of 337.5 degrees", {479, 450}, 8, 7},
        {"two: right half", {501, 600}, 2, 1},
        {"two: the boundary at 90 degrees takes the one clockwise", {600, 500}, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ringSelection(o, c.finger, 90, c.count), c.selected) << c.name;
}

} // namespace
} // namespace padly
