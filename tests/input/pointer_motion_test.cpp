// A touchpad finger's movement as mouse counts: nothing lost or invented, per-axis sensitivity, acceleration,
// and the tap.
#include "input/pointer_motion.h"

#include <gtest/gtest.h>

#include <vector>

namespace padly {
namespace {

struct Totals {
    long x = 0;
    long y = 0;
    int moves = 0; // moves that sent something
};

// Lands at 0,0 and moves by each step in turn, step ms apart; the counts summed.
Totals swipe(PointerMotion& motion, const std::vector<Point>& steps, std::uint32_t stepMs = 8,
             std::uint32_t start = 1000)
{
    motion.land(Point{0, 0}, start);
    Totals t;
    Point at{};
    std::uint32_t now = start;
    for (const Point& s : steps) {
        at = Point{at.x + s.x, at.y + s.y};
        now += stepMs;
        MouseCounts c = motion.move(at, now);
        t.x += c.dx;
        t.y += c.dy;
        if (c.dx != 0 || c.dy != 0)
            ++t.moves;
    }
    return t;
}

std::vector<Point> repeated(Point step, int times)
{
    return std::vector<Point>(static_cast<std::size_t>(times), step);
}

TEST(PointerMotion, CountsSumToTheMovementTimesSensitivityWhateverTheSteps)
{
    struct Case {
        const char* name;
        double sensX, sensY, pixelsPerUnit;
        std::vector<Point> steps;
        long x, y;
    };
    std::vector<Point> uneven;
    for (int i = 0; i < 30; ++i)
        uneven.push_back(Point{(i % 4), -(i % 3)}); // 43 px right, 30 px up in all
    uneven.push_back(Point{57, -70});               // 100 right, 100 up
    const Case cases[] = {
        {"100 units at 0.3 in one move", 0.3, 0.3, 1.0, {Point{100, 0}}, 30, 0},
        {"100 units at 0.3 in single pixels", 0.3, 0.3, 1.0, repeated(Point{1, 0}, 100), 30, 0},
        {"100 units at 0.3 leftwards in single pixels", 0.3, 0.3, 1.0, repeated(Point{-1, 0}, 100), -30, 0},
        {"there and back nets nothing", 0.3, 0.3, 1.0, {Point{5, 5}, Point{-5, -5}, Point{5, 5}, Point{-5, -5}}, 0, 0},
        {"uneven steps both ways", 0.3, 0.7, 1.0, uneven, 30, -70},
        {"per axis", 2.0, 0.5, 1.0, repeated(Point{3, 3}, 10), 60, 15},
        {"200 % screen: units of two pixels", 1.0, 1.0, 2.0, repeated(Point{1, -1}, 101), 50, -50},
        {"150 % screen", 0.3, 0.3, 1.5, repeated(Point{3, 0}, 50), 30, 0},
        {"tiny sensitivity rounds towards zero", 0.01, 0.01, 1.0, repeated(Point{-1, 1}, 150), -1, 1},
    };
    for (const Case& c : cases) {
        PointerMotionSettings s;
        s.sensitivityX = c.sensX;
        s.sensitivityY = c.sensY;
        s.pixelsPerUnit = c.pixelsPerUnit;
        PointerMotion motion(s);
        Totals t = swipe(motion, c.steps);
        EXPECT_EQ(t.x, c.x) << c.name;
        EXPECT_EQ(t.y, c.y) << c.name;
    }
}

TEST(PointerMotion, LandingMovesNothingAndALiftDropsWhatWasCarried)
{
    PointerMotionSettings s;
    s.sensitivityX = s.sensitivityY = 0.5;
    PointerMotion motion(s);
    // Nothing before a landing.
    EXPECT_EQ(motion.move(Point{50, 50}, 10), (MouseCounts{}));
    motion.land(Point{400, 300}, 100);
    EXPECT_TRUE(motion.down());
    // Moves count from the landing point, not from the screen's origin or the last finger.
    EXPECT_EQ(motion.move(Point{401, 300}, 110), (MouseCounts{})); // half a count carried
    motion.lift(120);
    EXPECT_FALSE(motion.down());
    motion.land(Point{10, 10}, 500);
    EXPECT_EQ(motion.move(Point{11, 10}, 510), (MouseCounts{})); // the old half was dropped
    EXPECT_EQ(motion.move(Point{12, 10}, 520), (MouseCounts{1, 0}));
}

TEST(PointerMotion, AccelerationGrowsTheFactorWithTheFingersSpeed)
{
    struct Case {
        const char* name;
        double acceleration;
        std::uint32_t stepMs;
        long x; // 10 moves of 10 px right
    };
    const Case cases[] = {
        {"none: the speed does not matter", 0.0, 1, 100},
        {"none, slow", 0.0, 50, 100},
        {"1 at 1 unit/ms: twice", 1.0, 10, 200},
        {"1 at 0.2 unit/ms", 1.0, 50, 120},
        {"0.5 at 1 unit/ms", 0.5, 10, 150},
        {"two moves in one millisecond count as one millisecond", 1.0, 0, 1100},
    };
    for (const Case& c : cases) {
        PointerMotionSettings s;
        s.acceleration = c.acceleration;
        PointerMotion motion(s);
        Totals t = swipe(motion, repeated(Point{10, 0}, 10), c.stepMs);
        EXPECT_EQ(t.x, c.x) << c.name;
        EXPECT_EQ(t.y, 0) << c.name;
    }
    // The speed is taken in units: a 200 % screen's pixels are half as fast.
    PointerMotionSettings s;
    s.acceleration = 1.0;
    s.pixelsPerUnit = 2.0;
    PointerMotion motion(s);
    EXPECT_EQ(swipe(motion, repeated(Point{20, 0}, 10), 10).x, 200);
}

TEST(PointerMotion, ATapIsShortAndStill)
{
    struct Case {
        const char* name;
        std::uint32_t heldMs;
        std::vector<Point> steps; // spread over the time held
        bool tap;
    };
    const Case cases[] = {
        {"no move, quick", 120, {}, true},
        {"199 ms", 199, {}, true},
        {"200 ms is too long", 200, {}, false},
        {"small wobble under 1/10 inch", 150, {Point{3, 0}, Point{-3, 0}, Point{0, 3}}, true},
        {"wobble summing past 1/10 inch, though back where it landed",
         150,
         {Point{4, 0}, Point{-4, 0}, Point{2, 0}, Point{-2, 0}},
         false},
        {"a quick flick", 80, {Point{20, 0}}, false},
    };
    for (const Case& c : cases) {
        PointerMotionSettings s; // 96 pixels an inch: the limit is 9.6 px
        PointerMotion motion(s);
        const std::uint32_t start = 0xFFFFFF00u; // across the clock's wrap
        swipe(motion, c.steps, c.steps.empty() ? 0 : c.heldMs / static_cast<std::uint32_t>(c.steps.size() + 1), start);
        EXPECT_EQ(motion.lift(start + c.heldMs), c.tap) << c.name;
    }
    // At 192 pixels an inch the limit is 19.2 px.
    PointerMotionSettings s;
    s.pixelsPerInch = 192.0;
    PointerMotion motion(s);
    swipe(motion, {Point{15, 0}}, 10);
    EXPECT_TRUE(motion.lift(1050));
    // A lift without a landing is no tap.
    EXPECT_FALSE(motion.lift(2000));
}

} // namespace
} // namespace padly
