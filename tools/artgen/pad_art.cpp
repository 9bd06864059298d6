// The pad overlays and the images drawn over the pads. Overlays are opaque pure black outside the rounded
// pad plates (the windows' colour key makes that transparent) and only lightly tinted on the plate, so the
// skin shows through; black stays out of the plates so no touch on a control falls through to the program
// below. All images are drawn at twice or three times the design size so they scale cleanly.
#include "art.h"
#include "canvas.h"
#include "font.h"

#include <cmath>

namespace artgen {

namespace {

const Rgba Line = colour(104, 100, 96, 0.6);
const Rgba Tint = colour(120, 116, 112, 0.16);
const Rgba Glass = colour(255, 255, 255, 0.22);
const Rgba Mark = colour(92, 88, 84, 0.75);
const Rgba Light = colour(250, 248, 245, 0.92);

constexpr double OverlayScale = 2.0; // pixels per design unit of the overlays
constexpr double ImageScale = 3.0;   // pixels per design unit of the 40 x 40 images

Box everywhere()
{
    return Box{-1000, -1000, 1000, 1000};
}

void roundButton(Canvas& c, double cx, double cy, double r)
{
    c.fill(circle(cx, cy, r), Glass, around(cx, cy, r + 2));
    c.fill(ring(cx, cy, r, 1.1), Line, around(cx, cy, r + 2));
}

// A strip key button: a pill from left to right, r high either side of cy, wide enough to hold the key label the
// program draws in it.
void pillButton(Canvas& c, double left, double right, double cy, double r)
{
    const Box b{left - 2, cy - r - 2, right + 2, cy + r + 2};
    c.fill(capsule(left + r, cy, right - r, cy, r), Glass, b);
    c.fill(outline(capsule(left + r, cy, right - r, cy, r - 0.55), 0.55), Line, b);
}

// A triangle pointing along (dx, dy) from the centre, of the given length and half base.
void arrow(Canvas& c, double cx, double cy, double dx, double dy, double length, double halfBase, Rgba colour)
{
    double n = std::hypot(dx, dy);
    dx /= n;
    dy /= n;
    double px = -dy, py = dx;
    double tipX = cx + dx * length * 0.6, tipY = cy + dy * length * 0.6;
    double baseX = cx - dx * length * 0.4, baseY = cy - dy * length * 0.4;
    c.fill(polygon({{tipX, tipY},
                    {baseX + px * halfBase, baseY + py * halfBase},
                    {baseX - px * halfBase, baseY - py * halfBase}}),
           colour, around(cx, cy, length + halfBase));
}

void menuBars(Canvas& c, double cx, double cy, Rgba colour)
{
    for (double dy : {-6.0, 0.0, 6.0})
        c.fill(capsule(cx - 7, cy + dy, cx + 7, cy + dy, 1.6), colour, around(cx, cy, 12));
}

void mouseShape(Canvas& c, double cx, double cy, Rgba colour)
{
    c.fill(outline(roundedRect(cx - 6.5, cy - 10, cx + 6.5, cy + 10, 6.5), 1.3), colour, around(cx, cy, 13));
    c.fill(capsule(cx, cy - 8, cx, cy - 3, 1.2), colour, around(cx, cy, 13));
}

void chevron(Canvas& c, double cx, double cy, double direction, Rgba colour)
{
    // direction +1 points down, -1 up.
    c.fill(capsule(cx - 6, cy - 3 * direction, cx, cy + 3 * direction, 1.6), colour, around(cx, cy, 10));
    c.fill(capsule(cx, cy + 3 * direction, cx + 6, cy - 3 * direction, 1.6), colour, around(cx, cy, 10));
}

Canvas overlayCanvas(double padWidth)
{
    // The overlay covers the pad with a 2-unit margin on every side.
    Canvas c(static_cast<int>((padWidth + 4) * OverlayScale), static_cast<int>(254 * OverlayScale), OverlayScale, -2,
             -2);
    c.clear(colour(0, 0, 0, 1));
    c.replace(roundedRect(1, 1, padWidth - 1, 249, 18), colour(0, 0, 0, 0), everywhere());
    c.fill(outline(roundedRect(2.5, 2.5, padWidth - 2.5, 247.5, 16.5), 1.0), colour(120, 116, 112, 0.5), everywhere());
    return c;
}

Picture leftOverlay()
{
    Canvas c = overlayCanvas(200);
    // Strip: LbtButton, MenuButton, MouseModeButton, centred where their images go. The key buttons' letters
    // (or their keys) are drawn by the program, so a label takes the letter's place.
    pillButton(c, 17, 81, 24, 17);
    roundButton(c, 124, 24, 17);
    menuBars(c, 124, 24, Mark);
    roundButton(c, 174, 24, 17);
    mouseShape(c, 174, 24, Mark);
    c.fill(capsule(12, 50, 188, 50, 0.9), colour(120, 116, 112, 0.35), everywhere());

    // Direction ring around the pad's centre, with the four main and four diagonal arrows on it.
    const double cx = 100, cy = 150;
    c.fill(ring(cx, cy, 63, 27), Tint, around(cx, cy, 92));
    c.fill(ring(cx, cy, 90, 1.2), Line, around(cx, cy, 92));
    c.fill(ring(cx, cy, 36, 1.2), Line, around(cx, cy, 38));
    for (auto [dx, dy] : {std::pair{0.0, -1.0}, {0.0, 1.0}, {-1.0, 0.0}, {1.0, 0.0}})
        arrow(c, cx + dx * 63, cy + dy * 63, dx, dy, 18, 10, Mark);
    for (auto [dx, dy] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {-1.0, 1.0}, {1.0, 1.0}})
        arrow(c, cx + dx * 63 / std::sqrt(2.0), cy + dy * 63 / std::sqrt(2.0), dx, dy, 11, 6, Mark);
    c.fill(circle(cx, cy, 9), colour(120, 116, 112, 0.3), around(cx, cy, 10));
    return Picture{"sys/img/WL.png", encodePng(c.width(), c.height(), c.rgba8())};
}

Picture rightOverlay()
{
    Canvas c = overlayCanvas(240);
    roundButton(c, 16, 23, 13);
    chevron(c, 16, 23, 1, Mark);
    pillButton(c, 36, 76, 23, 17);
    pillButton(c, 115, 205, 23, 17);
    c.fill(capsule(12, 48, 228, 48, 0.9), colour(120, 116, 112, 0.35), everywhere());
    for (double cy : {98.0, 198.0})
        for (double cx : {41.0, 121.0, 201.0}) {
            // The button the size of its pressed image, inside a faint disc showing its reach.
            c.fill(circle(cx, cy, 33), colour(120, 116, 112, 0.08), around(cx, cy, 35));
            c.fill(ring(cx, cy, 33, 0.9), colour(104, 100, 96, 0.3), around(cx, cy, 35));
            roundButton(c, cx, cy, 19);
        }
    return Picture{"sys/img/WR.png", encodePng(c.width(), c.height(), c.rgba8())};
}

Canvas imageCanvas()
{
    Canvas c(static_cast<int>(40 * ImageScale), static_cast<int>(40 * ImageScale), ImageScale);
    c.clear(colour(0, 0, 0, 0));
    return c;
}

Picture encode(const std::string& name, const Canvas& c)
{
    return Picture{"sys/img/" + name + ".png", encodePng(c.width(), c.height(), c.rgba8())};
}

// A pressed key: the button darkened under the finger.
Canvas pressedDisc()
{
    Canvas c = imageCanvas();
    c.fill(circle(20, 20, 18.5), colour(70, 66, 62, 0.45), everywhere());
    c.fill(ring(20, 20, 17.6, 1.3), colour(48, 46, 44, 0.5), everywhere());
    c.fill(circle(20, 17, 9), colour(255, 255, 255, 0.08), everywhere());
    return c;
}

// A function switched on: the button lit in its own colour.
Canvas litDisc(Rgba accent)
{
    Canvas c = imageCanvas();
    c.fill(circle(20, 20, 18.5), accent, everywhere());
    c.fill(ring(20, 20, 17.6, 1.3), colour(255, 255, 255, 0.35), everywhere());
    return c;
}

} // namespace

std::vector<Picture> makePadImages()
{
    std::vector<Picture> out;
    out.push_back(leftOverlay());
    out.push_back(rightOverlay());

    const Rgba Orange = colour(226, 132, 44, 0.88);
    const Rgba Blue = colour(52, 116, 196, 0.88);
    {
        Canvas c = litDisc(Orange);
        mouseShape(c, 20, 20, Light);
        out.push_back(encode("PushDbt", c));
    }
    out.push_back(encode("PushLbt", pressedDisc()));
    {
        Canvas c = litDisc(Blue);
        menuBars(c, 20, 20, Light);
        out.push_back(encode("PushMN", c));
    }
    struct Direction {
        const char* name;
        double dx, dy;
    };
    const Direction directions[] = {
        {"PushA_1_1", -1, -1}, {"PushA_1_2", 0, -1}, {"PushA_1_3", 1, -1}, {"PushA_2_1", -1, 0},
        {"PushA_2_3", 1, 0},   {"PushA_3_1", -1, 1}, {"PushA_3_2", 0, 1},  {"PushA_3_3", 1, 1},
    };
    for (const Direction& d : directions) {
        Canvas c = pressedDisc();
        arrow(c, 20, 20, d.dx, d.dy, 20, 9, Light);
        out.push_back(encode(d.name, c));
    }
    {
        Canvas c = litDisc(Blue);
        chevron(c, 20, 20, -1, Light);
        out.push_back(encode("PushHbt", c));
    }
    for (const char* name :
         {"PushSbt", "PushRbt", "PushB_1_1", "PushB_1_2", "PushB_1_3", "PushB_2_1", "PushB_2_2", "PushB_2_3"})
        out.push_back(encode(name, pressedDisc()));
    return out;
}

} // namespace artgen
