#include "input/pointer_motion.h"

#include <cmath>

namespace padly {

namespace {

// The whole counts of a carried amount, towards zero; a value a rounding error short of a whole count counts
// as that count (0.1 + 0.2 is not quite 0.3 in binary).
int wholeCounts(double amount)
{
    constexpr double Slack = 1e-9;
    return static_cast<int>(amount < 0 ? std::ceil(amount - Slack) : std::floor(amount + Slack));
}

} // namespace

void PointerMotion::land(Point at, std::uint32_t timeMs)
{
    down_ = true;
    last_ = at;
    landedAt_ = timeMs;
    lastAt_ = timeMs;
    carryX_ = 0.0;
    carryY_ = 0.0;
    travelled_ = 0.0;
}

MouseCounts PointerMotion::move(Point to, std::uint32_t timeMs)
{
    if (!down_)
        return {};
    const double dx = static_cast<double>(to.x) - last_.x;
    const double dy = static_cast<double>(to.y) - last_.y;
    const std::uint32_t elapsed = timeMs - lastAt_; // unsigned: right across the clock's wrap
    last_ = to;
    lastAt_ = timeMs;
    const double length = std::hypot(dx, dy);
    travelled_ += length;

    double gain = 1.0;
    if (settings_.acceleration > 0.0) {
        const double speed = length / settings_.pixelsPerUnit / static_cast<double>(elapsed == 0 ? 1 : elapsed);
        gain += settings_.acceleration * speed;
    }
    carryX_ += dx / settings_.pixelsPerUnit * settings_.sensitivityX * gain;
    carryY_ += dy / settings_.pixelsPerUnit * settings_.sensitivityY * gain;
    MouseCounts out{wholeCounts(carryX_), wholeCounts(carryY_)};
    carryX_ -= out.dx;
    carryY_ -= out.dy;
    return out;
}

bool PointerMotion::lift(std::uint32_t timeMs)
{
    if (!down_)
        return false;
    down_ = false;
    carryX_ = 0.0;
    carryY_ = 0.0;
    return timeMs - landedAt_ < TapMilliseconds && travelled_ < settings_.pixelsPerInch / 10.0;
}

} // namespace padly
