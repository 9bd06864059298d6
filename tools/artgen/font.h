// A tiny 5 x 7 bitmap font for the labels of the generated artwork (capitals, digits, a few signs), so no
// font file is needed and the pictures come out the same everywhere.
#pragma once

#include "canvas.h"

#include <string>

namespace artgen {

// Width in design units of text drawn with cells of the given size (6 cells a character, less the last gap).
double textWidth(const std::string& text, double cell);
// Draws text with its top-left corner at x, y; each font pixel is a cell x cell square.
void drawText(Canvas& canvas, const std::string& text, double x, double y, double cell, Rgba c);
// Draws text centred on cx, cy.
void drawTextCentred(Canvas& canvas, const std::string& text, double cx, double cy, double cell, Rgba c);

} // namespace artgen
