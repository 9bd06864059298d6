// The pictures the program ships, each made from code.
#pragma once

#include "writers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Picture {
    std::string path; // relative to the output folder
    std::string bytes;
};

// The built-in skin (res/skin.bmp), 440 x 250, 24-bit.
Picture makeSkin();
// The program icon (res/padly.ico) at 48, 32 and 16 pixels.
Picture makeIcon();
// The pad overlays, the pressed-button and state images (sys/img/*.png).
std::vector<Picture> makePadImages();
// The settings menu picture (sys/img/Menu.bmp), 650 x 650, 24-bit.
Picture makeMenuPicture();

} // namespace artgen
