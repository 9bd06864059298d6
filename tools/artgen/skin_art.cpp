// The built-in skin: a pale grey-white picture with soft, slightly darker bands that outline the strips
// and the button cells of both pads. Left part columns 0..199, right part columns 200..439.
#include "art.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

struct Band {
    double x0, y0, x1, y1; // a segment in skin pixels
};

double segmentDistance(const Band& b, double x, double y)
{
    double dx = b.x1 - b.x0, dy = b.y1 - b.y0;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((x - b.x0) * dx + (y - b.y0) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (b.x0 + t * dx), y - (b.y0 + t * dy));
}

} // namespace

Picture makeSkin()
{
    const int width = 440, height = 250;
    // Bands end a few pixels short of the pad edges so they fade out instead of running into the rim.
    const Band bands[] = {
        {6, 50, 194, 50},     // left: under the button strip
        {150, 6, 150, 44},    // left: divider inside the strip
        {206, 48, 434, 48},   // right: under the button strip
        {206, 148, 434, 148}, // right: between the two grid rows
        {281, 6, 281, 244},   // right: column 81, strip and grid
        {361, 54, 361, 244},  // right: column 161, grid only
    };
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double px = x + 0.5, py = y + 0.5;
            // Each part is shaded on its own: a faint darkening towards its edges.
            double partLeft = x < 200 ? 0 : 200, partRight = x < 200 ? 200 : 440;
            double edge = std::min({px - partLeft, partRight - px, py, height - py});
            double shade = 6.0 * std::exp(-edge / 10.0);
            double band = 0;
            for (const Band& b : bands) {
                double d = segmentDistance(b, px, py);
                band = std::max(band, 20.0 * std::exp(-(d * d) / (2 * 2.6 * 2.6)));
            }
            double dark = shade + band;
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(std::lround(247 - dark));
            p[1] = static_cast<std::uint8_t>(std::lround(244 - dark));
            p[2] = static_cast<std::uint8_t>(std::lround(242 - dark * 0.95));
        }
    return Picture{"res/skin.bmp", encodeBmp24(width, height, rgb)};
}

} // namespace artgen
