// A finger's movement on a touchpad zone turned into relative mouse counts, and the tap that clicks.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace padly {

struct PointerMotionSettings {
    // Mouse counts per unit of the layout file's length, per axis.
    double sensitivityX = 1.0;
    double sensitivityY = 1.0;
    // 0: none. Otherwise the factor grows with the finger's speed (see PointerMotion::move).
    double acceleration = 0.0;
    // Screen pixels in one unit of the file's length (displayScale × dpi / 96; 1 with displayScale 0).
    double pixelsPerUnit = 1.0;
    // Screen pixels in an inch (the tap's limit of 1/10 inch).
    double pixelsPerInch = 96.0;
};

struct MouseCounts {
    int dx = 0;
    int dy = 0;
    friend bool operator==(const MouseCounts& a, const MouseCounts& b) { return a.dx == b.dx && a.dy == b.dy; }
};

// One finger from landing to lift. Times are the clock's milliseconds (timeGetTime, wrapping).
//
// Each move of dx, dy pixels adds dx / pixelsPerUnit × sensitivityX × gain counts on x (y likewise), where
//     gain = 1 + acceleration × speed,   speed = the move's length in units / the milliseconds since the last
// event of the finger (at least 1). The whole counts are sent; the fraction left, of either sign, is carried to
// the next move, so that without acceleration the counts of a swipe sum to its movement × sensitivity, rounded
// towards zero, however it was cut into moves.
class PointerMotion {
public:
    explicit PointerMotion(const PointerMotionSettings& settings) : settings_(settings) {}

    // The landing moves nothing.
    void land(Point at, std::uint32_t timeMs);
    // The counts to send for the finger's new position (often 0, 0 for a small move: carried).
    MouseCounts move(Point to, std::uint32_t timeMs);
    // The lift, after its last move: true when the touch was a tap (shorter than TapMilliseconds, moved less
    // than 1/10 inch in all, summed over its moves). What was carried is dropped.
    bool lift(std::uint32_t timeMs);

    bool down() const { return down_; }

    static constexpr std::uint32_t TapMilliseconds = 200;

private:
    PointerMotionSettings settings_;
    bool down_ = false;
    Point last_{};
    std::uint32_t landedAt_ = 0;
    std::uint32_t lastAt_ = 0;
    double carryX_ = 0.0;
    double carryY_ = 0.0;
    double travelled_ = 0.0; // pixels, summed over the moves
};

} // namespace padly
