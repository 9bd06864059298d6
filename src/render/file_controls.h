// Drawing a layout file's controls, each into its own window: the body in its shape (round or square), lighter
// while pressed, and its label in the key labels' colours. A control is drawn again only when it is pressed or
// let go, or its window's content was lost.
#pragma once

#include "layout/layout.h"
#include "platform/types.h"

#include <cstdint>
#include <vector>

namespace padly {

class Drawing;

// What each file control's window shows, by its number from the layout's first file panel.
struct FileControlsDrawn {
    bool valid = false;
    std::vector<std::uint8_t> pressed;
    std::vector<Area> boxes;
    // The file control drawn outlined (selected in the layout editor), by the same number; -1 for none, and the
    // one so drawn now.
    int outlined = -1;
    int outlineDrawn = -1;
};

// The outline's colour.
constexpr Colour FileControlOutlineColour = rgb(255, 200, 40);

// The body colours: neither is pure black, the windows' transparent colour.
constexpr Colour FileControlColour = rgb(58, 54, 50);
constexpr Colour FileControlPressedColour = rgb(150, 144, 136);

// Draws the controls whose state changed into their windows (pads[i] for file panel i); pressed[i] says whether
// file panel i's control is pressed.
// A direction pad is drawn with the left pad's picture (padPicture, the ImageWL image; its body in the control
// colours when there is none), scaled so that the picture's direction pad fills its square.
void drawFileControls(Drawing& drawing, FileControlsDrawn& drawn, const Layout& layout,
                      const std::vector<WindowHandle>& pads, const std::vector<std::uint8_t>& pressed,
                      ImageHandle padPicture = 0);

// The ellipse in the box, one span of pixels a row.
void fillEllipse(Drawing& p, SurfaceHandle surface, const Rect& box, Colour colour);

} // namespace padly
