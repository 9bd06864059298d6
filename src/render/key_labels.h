// Labels on the key buttons: the short name of the key each button sends, drawn into the pad backgrounds
// when those are built, so that a composition costs nothing more for them.
#pragma once

#include "config/settings.h"
#include "platform/types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace padly {

struct RenderView;

// What the labels in the backgrounds were drawn from; a change of keys or of the setting draws them again.
struct KeyLabelsDrawn {
    bool valid = false;
    std::int32_t enabled = 0;
    std::int32_t padSize = 0;
    // The rows of the labelled controls, in the layout's order, and their keys.
    std::vector<int> rows;
    std::vector<KeySlots> keys;
};

// No label is set smaller than this many pixels of character height.
constexpr int MinLabelHeight = 10;
// The label colours: light text with a dark edge. Neither is pure black, the pads' transparent colour.
constexpr Colour LabelTextColour = rgb(250, 248, 244);
constexpr Colour LabelEdgeColour = rgb(44, 40, 38);
// A strip button's letter when it shows no label: the colour of the pads' other marks.
constexpr Colour StripLetterColour = rgb(96, 92, 88);

struct LabelFit {
    std::string text; // empty: no label
    int height = 0;   // character height in pixels
};

// The text and size of one label: the first key's short name at the largest size up to fullHeight that
// fits boxWidth; a chord's names joined with "+" at three quarters of that when it fits at MinLabelHeight or
// more, the first key alone otherwise. widthOf(text, height) is the drawn width in pixels.
LabelFit fitKeyLabel(const KeySlots& keys, int fullHeight, int boxWidth,
                     const std::function<int(const std::string&, int)>& widthOf);

// Draws the labels of the layout's key buttons onto the pad backgrounds (when the setting is on) and notes what
// they were drawn from.
void drawKeyLabels(const RenderView& v);
// False when the keys, the setting or the pad size changed since the labels were last drawn.
bool keyLabelsCurrent(const RenderView& v);

} // namespace padly
