// The program icon: a rounded slate tile with a white direction ring, drawn anew at each size so the
// small ones stay crisp.
#include "art.h"
#include "canvas.h"

#include <array>

namespace artgen {

Picture makeIcon()
{
    std::vector<IconImage> images;
    for (int size : {48, 32, 16}) {
        // Design space is 48 x 48 units at every size.
        Canvas c(size, size, size / 48.0);
        c.clear(colour(0, 0, 0, 0));
        c.fill(roundedRect(1, 1, 47, 47, 9), colour(52, 92, 150), Box{0, 0, 48, 48});
        c.fill(ring(24, 24, 13.5, size >= 32 ? 3.2 : 4.0), colour(246, 244, 240), Box{0, 0, 48, 48});
        if (size >= 32) {
            for (auto [x0, y0, x1, y1, x2, y2] : {std::array<double, 6>{24, 2.5, 19, 8, 29, 8},
                                                  {24, 45.5, 19, 40, 29, 40},
                                                  {2.5, 24, 8, 19, 8, 29},
                                                  {45.5, 24, 40, 19, 40, 29}})
                c.fill(polygon({{x0, y0}, {x1, y1}, {x2, y2}}), colour(246, 244, 240), Box{0, 0, 48, 48});
        }
        c.fill(circle(24, 24, size >= 32 ? 4.5 : 5.5), colour(246, 244, 240), Box{0, 0, 48, 48});
        images.push_back(IconImage{size, c.rgba8()});
    }
    return Picture{"res/padly.ico", encodeIco(images)};
}

} // namespace artgen
