// A small vector canvas for the generated artwork: shapes are signed distance functions in design units,
// drawn with one pixel of anti-aliasing and composited "over" in premultiplied float RGBA. Everything is
// plain double arithmetic so the same build always writes the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0; // straight colour 0..255, alpha 0..1
};

inline Rgba colour(int r, int g, int b, double a = 1.0)
{
    return Rgba{double(r), double(g), double(b), a};
}

// Signed distance in design units: negative inside the shape.
using Sdf = std::function<double(double x, double y)>;

struct Box {
    double left, top, right, bottom;
};

class Canvas {
public:
    // width x height pixels; pixel (0,0) shows design point (originX, originY); scale pixels per unit.
    Canvas(int width, int height, double scale, double originX = 0, double originY = 0);

    int width() const { return width_; }
    int height() const { return height_; }

    void clear(Rgba c);
    // Composites the shape in colour c over the canvas; bounds limit the work (design units).
    void fill(const Sdf& shape, Rgba c, Box bounds);
    // Composites c with the coverage the function gives for each pixel's square (design units).
    void fillArea(const std::function<double(const Box& pixel)>& coverage, Rgba c, Box bounds);
    // Replaces the canvas by c inside the shape (anti-aliased edge blends the two).
    void replace(const Sdf& shape, Rgba c, Box bounds);

    // Straight-alpha 8-bit RGBA, row-major, top row first.
    std::vector<std::uint8_t> rgba8() const;
    // 8-bit RGB over an opaque background colour.
    std::vector<std::uint8_t> rgb8Over(Rgba background) const;

private:
    int width_, height_;
    double scale_, originX_, originY_;
    std::vector<double> px_; // premultiplied r, g, b, a per pixel (colour 0..255, alpha 0..1)

    template <typename Blend> void paint(const Sdf& shape, Box bounds, Blend blend);
};

// Shapes.
Sdf circle(double cx, double cy, double r);
Sdf ring(double cx, double cy, double r, double halfWidth);
Sdf roundedRect(double left, double top, double right, double bottom, double radius);
Sdf capsule(double x0, double y0, double x1, double y1, double halfWidth);
// A polygon given by its corners in order (any winding).
Sdf polygon(std::vector<std::pair<double, double>> points);
Sdf outline(Sdf shape, double halfWidth);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);

Box around(double cx, double cy, double r);

} // namespace artgen
