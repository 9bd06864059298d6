// The free-text lines 0, 2, ... 62 of the shipped options file, put back when a short or missing file is
// written so that every value keeps its own line. A test holds them equal to sys/options.txt.
#include "config/option_labels.h"

namespace padly {

namespace {

constexpr const char* labels[OptionLabelCount] = {
    "Main loop: sleep 1 ms once every this many passes (1 to 50; 1 uses the least CPU)\n",
    "Milliseconds between two looks at the fingers (1 to 1000)\n",
    "Held buttons: 0 or 1 sends the key again every frame, 2 to 100 sends it once per press\n",
    "Pads are redrawn once every this many frames plus one (0 to 100)\n",
    "Side of the direction pad in pixels (20 or more; the right pad is 6/5 as wide)\n",
    "Dead zone of the direction pad (0 to 20; higher gives more diagonals)\n",
    "Centre of the direction pad that presses nothing, in pixels (0 to half the pad size)\n",
    "Overlap of neighbouring grid buttons in pixels (at most half the pad size; negative leaves gaps)\n",
    "Guard margin around the pads in pixels (0 to half the pad size)\n",
    "Left pad: distance from the left screen edge in pixels (0 to screen width)\n",
    "Left pad: lift above the bottom screen edge in pixels (minus pad size to screen height)\n",
    "Right pad: distance from the right screen edge in pixels (0 to screen width)\n",
    "Right pad: lift above the bottom screen edge in pixels (minus pad window height to screen height)\n",
    "Opacity of the pads (2 to 254; 255 is opaque)\n",
    "Up direction: up to three key names\n",
    "Down direction: up to three key names\n",
    "Left direction: up to three key names\n",
    "Right direction: up to three key names\n",
    "Left strip button (Lbt): up to three key names\n",
    "Grid button top left: up to three key names\n",
    "Grid button bottom left: up to three key names\n",
    "Grid button top middle: up to three key names\n",
    "Grid button bottom middle: up to three key names\n",
    "Grid button top right: up to three key names\n",
    "Grid button bottom right: up to three key names\n",
    "Right strip first button (Sbt): up to three key names\n",
    "Right strip second button (Rbt): up to three key names\n",
    "Keep the pads above other windows (0 no, 1 yes)\n",
    "Switch the focused program's input method off now and then (0 no, 1 yes)\n",
    "How keys are sent (0 virtual key, 1 with scan code, 2 scan code only, 3 with PS/2 scan code)\n",
    "Side of the settings menu in pixels (at least 300 and 66 percent of the shorter screen side)\n",
    "Skin (0 built-in, n the n-th .bmp file in sys/skin)\n",
};

} // namespace

const char* optionLabel(int line)
{
    // With 32 labels the bound is 64, so 62 is the last line accepted; 63 is refused as odd and 64
    // as too large. Odd lines hold values, which have no label here.
    if (line < 0 || line >= 2 * OptionLabelCount || line % 2 != 0)
        return nullptr;
    return labels[line / 2];
}

} // namespace padly
