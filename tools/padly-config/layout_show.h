// The layout file an options file names, for padly-config: read beside that options file, its controls listed
// with their boxes in pixels for a screen, its warnings with their lines, and its boxes drawn into a preview.
#pragma once

#include "config/config_state.h"
#include "platform/types.h"

#include <string>

namespace padly {
class SimPlatform;
}

namespace padly::tool {

// The folder that holds sys/ for an options file: two levels up from a file inside a sys folder, three from a
// profile (sys/profiles/*.txt), else the current folder. The layout files are in its sys/layouts.
std::string layoutRoot(const std::string& optionsFile);
// Reads the layout file config's settings name, from the sys/layouts beside the options file.
void readToolLayout(const std::string& optionsFile, ConfigState& config);
// The screen the layout's lengths are measured against: the file's unit is 1/96 inch with the display scale
// on, else a pixel.
LayoutScreen layoutScreen(const ConfigState& config, int width, int height, int dpi);

// "layoutFile NAME" (the name alone; bare for none), then a line for each control:
// "control TABLE line LINE KIND ANCHOR box LEFT TOP WIDTH HEIGHT keys CODES label TEXT".
void printLayout(const ConfigState& config, const LayoutScreen& screen);
// A warning line for each of the layout's warnings and each control moved onto the screen:
// "warning: sys/layouts/NAME line N: TEXT" (without "line N" for the file as a whole).
void printLayoutWarnings(const ConfigState& config, const LayoutScreen& screen);
// Each control's box outlined on the screen's surface, its label in the middle.
void drawLayout(SimPlatform& sim, SurfaceHandle screen, const ConfigState& config, const LayoutScreen& layout);

} // namespace padly::tool
