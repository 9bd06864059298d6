// The key labels of a preview in a smooth bold face with a dark edge, as Windows draws them for the program
// (an antialiased bold sans serif, drawn in the edge colour at every offset of up to the edge's width, then in
// the text colour on top). FreeType with DejaVu Sans Bold stands in for the system's face; without them the
// simulated platform's pixel font draws the labels.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace padly::tool {

class LabelFace {
public:
    LabelFace();
    ~LabelFace();
    LabelFace(const LabelFace&) = delete;
    LabelFace& operator=(const LabelFace&) = delete;

    // A face was found and opened.
    bool ready() const;
    // The width in pixels of one line of UTF-8 text at the em height.
    int textWidth(const std::string& text, int height);
    // The text centred in the rectangle (not clipped to it), onto 0x00RRGGBB pixels.
    void drawOutlined(std::vector<std::uint32_t>& pixels, int width, int height, const std::string& text,
                      const Rect& rect, int emHeight, Colour textColour, Colour edgeColour, int edgeWidth);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace padly::tool
