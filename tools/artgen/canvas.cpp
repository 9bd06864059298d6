/*
 * Turns shapes given as signed distance functions into a buffer of premultiplied doubles, then
 * converts that buffer to bytes. The shape builders return closures that can be nested before they
 * reach fill or replace; both go through paint, which derives coverage from distance and leaves
 * the blending to a lambda. fillArea takes its coverage from the caller instead. Rounding waits
 * until rgba8 or rgb8Over, so it doesn't build up across layers.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Rounds and clamps before the cast, so a value slightly outside 0..255 lands on the limit instead
// of wrapping.
std::uint8_t byte(double v)
{
    long q = std::lround(v);
    return static_cast<std::uint8_t>(std::clamp(q, 0L, 255L));
}

} // namespace

Canvas::Canvas(int width, int height, double scale, double originX, double originY)
    : width_(width), height_(height), scale_(scale), originX_(originX), originY_(originY),
      px_(static_cast<std::size_t>(width) * height * 4, 0.0)
{
}

void Canvas::clear(Rgba c)
{
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

template <typename Blend> void Canvas::paint(const Sdf& shape, Box bounds, Blend blend)
{
    // The range is widened beyond the bounds to keep the soft edge, then limited to the canvas. At
    // scale 1 and origin 0, top 48 and bottom 52 give rows 47 to 53; anything farther out is not
    // drawn.
    int x0 = std::max(0, static_cast<int>(std::floor((bounds.left - originX_) * scale_)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor((bounds.top - originY_) * scale_)) - 1);
    int x1 = std::min(width_, static_cast<int>(std::ceil((bounds.right - originX_) * scale_)) + 2);
    int y1 = std::min(height_, static_cast<int>(std::ceil((bounds.bottom - originY_) * scale_)) + 2);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double ux = originX_ + (x + 0.5) / scale_;
            double uy = originY_ + (y + 0.5) / scale_;
            // Distance in pixels decides the coverage of this pixel: one pixel wide soft edge.
            double coverage = std::clamp(0.5 - shape(ux, uy) * scale_, 0.0, 1.0);
            if (coverage > 0)
                blend(&px_[(static_cast<std::size_t>(y) * width_ + x) * 4], coverage);
        }
}

// Source-over: 200 at half coverage over an opaque 100 gives 200 * 0.5 + 100 * 0.5 = 150, and
// alpha stays 1.
void Canvas::fill(const Sdf& shape, Rgba c, Box bounds)
{
    paint(shape, bounds, [&](double* p, double coverage) {
        double a = c.a * coverage;
        p[0] = c.r * a + p[0] * (1 - a);
        p[1] = c.g * a + p[1] * (1 - a);
        p[2] = c.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    });
}

void Canvas::fillArea(const std::function<double(const Box& pixel)>& coverageOf, Rgba c, Box bounds)
{
    int x0 = std::max(0, static_cast<int>(std::floor((bounds.left - originX_) * scale_)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor((bounds.top - originY_) * scale_)) - 1);
    int x1 = std::min(width_, static_cast<int>(std::ceil((bounds.right - originX_) * scale_)) + 2);
    int y1 = std::min(height_, static_cast<int>(std::ceil((bounds.bottom - originY_) * scale_)) + 2);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Box pixel{originX_ + x / scale_, originY_ + y / scale_, originX_ + (x + 1) / scale_,
                      originY_ + (y + 1) / scale_};
            double a = c.a * std::clamp(coverageOf(pixel), 0.0, 1.0);
            if (a <= 0)
                continue;
            double* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            p[0] = c.r * a + p[0] * (1 - a);
            p[1] = c.g * a + p[1] * (1 - a);
            p[2] = c.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
}

// Interpolates towards c, alpha included, so a transparent c erases where fill would change
// nothing.
void Canvas::replace(const Sdf& shape, Rgba c, Box bounds)
{
    paint(shape, bounds, [&](double* p, double coverage) {
        p[0] = c.r * c.a * coverage + p[0] * (1 - coverage);
        p[1] = c.g * c.a * coverage + p[1] * (1 - coverage);
        p[2] = c.b * c.a * coverage + p[2] * (1 - coverage);
        p[3] = c.a * coverage + p[3] * (1 - coverage);
    });
}

std::vector<std::uint8_t> Canvas::rgba8() const
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        double a = px_[i + 3];
        std::uint8_t a8 = byte(a * 255);
        out[i + 3] = a8;
        // No colour can be shown at zero alpha, and skipping here keeps the division below from
        // meeting a zero.
        if (a8 == 0) {
            out[i] = out[i + 1] = out[i + 2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k)
            out[i + k] = byte(px_[i + k] / a);
    }
    return out;
}

std::vector<std::uint8_t> Canvas::rgb8Over(Rgba background) const
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 3);
    const double bg[3] = {background.r, background.g, background.b};
    // Stored colour already carries its alpha, so only the background is weighted; background.a is
    // ignored.
    for (std::size_t i = 0, o = 0; i < px_.size(); i += 4, o += 3)
        for (int k = 0; k < 3; ++k)
            out[o + k] = byte(px_[i + k] + bg[k] * (1 - px_[i + 3]));
    return out;
}

Sdf circle(double cx, double cy, double r)
{
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf ring(double cx, double cy, double r, double halfWidth)
{
    return [=](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}

Sdf roundedRect(double left, double top, double right, double bottom, double radius)
{
    double cx = (left + right) / 2, cy = (top + bottom) / 2;
    // Half extents of an inner rectangle that is then grown by radius, which must not exceed half
    // the shorter side. For 0..10 with radius 2, hx is 3; at x = 10 on the centre line, qx is 2
    // and the distance 2 - 2 = 0.
    double hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    return [=](double x, double y) {
        double qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - radius;
    };
}

Sdf capsule(double x0, double y0, double x1, double y1, double halfWidth)
{
    return [=](double x, double y) {
        double dx = x1 - x0, dy = y1 - y0;
        double len2 = dx * dx + dy * dy;
        // Holding t to the segment's ends makes the round caps; equal end points give t = 0, hence
        // a circle.
        double t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - halfWidth;
    };
}

Sdf polygon(std::vector<std::pair<double, double>> v)
{
    return [v](double x, double y) {
        double d = 1e300;
        bool inside = false;
        // j starts at the last corner, which closes the polygon. Neighbouring corners must differ,
        // because the squared edge length is a divisor.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            double ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
            double wx = x - v[i].first, wy = y - v[i].second;
            double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            // An edge toggles inside when all three flags agree: all true for one vertical
            // direction, all false for the other, so winding doesn't matter. Pairing >= with <
            // keeps a shared corner from adding a false crossing.
            bool a = y >= v[i].second, b = y<v[j].second, c = ex * wy> ey * wx;
            if ((a && b && c) || (!a && !b && !c))
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

// The line straddles the shape's edge, reaching halfWidth to both sides.
Sdf outline(Sdf shape, double halfWidth)
{
    return [=](double x, double y) { return std::fabs(shape(x, y)) - halfWidth; };
}

Sdf unite(Sdf a, Sdf b)
{
    return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}

// Negating b turns it inside out; max then intersects it with a.
Sdf subtract(Sdf a, Sdf b)
{
    return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}

Box around(double cx, double cy, double r)
{
    return Box{cx - r, cy - r, cx + r, cy + r};
}

} // namespace artgen
