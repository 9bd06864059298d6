// The simulated platform's one font: 5 x 7 pixel glyphs of capitals, digits, the signs of the key names and
// the four arrows, scaled to the height asked for, so that drawn text has real glyph pixels a test can find.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace padly {

// Metrics of the font at an em height of h pixels: a glyph pixel is h / 10 pixels, capitals are 7 glyph
// pixels high and every character advances by 6.
bool simFontHasGlyph(char32_t c);
int simTextWidth(const std::string& utf8, int height);
int simCapHeight(int height);
// Draws text with its glyph box's top-left corner at x, y, clipped to the pixel buffer. A character without
// a glyph is drawn as a filled box, as a system font shows a character it lacks.
void simDrawText(std::vector<std::uint32_t>& pixels, int width, int rows, const std::string& utf8, int x, int y,
                 int height, std::uint32_t pixel);

} // namespace padly
