// Lengths of the options file at the display's scale. With the display scale line at 1 a length of the file
// is 1/96 inch, and the program works in the primary display's pixels: DPI / 96 pixels per unit.
#pragma once

#include <cstdint>

namespace padly {

// The DPI at which a unit of the file is one pixel (100 % display scale).
constexpr std::int32_t BaseDpi = 96;

// A length of the file in pixels, and back: rounded to the nearest, halves away from zero, held to the
// 32-bit range. A DPI of 0 or less counts as BaseDpi. Above BaseDpi a length survives the way there and
// back unchanged, so a file written and read again never drifts.
std::int32_t lengthToPixels(std::int32_t length, std::int32_t dpi);
std::int32_t pixelsToLength(std::int32_t pixels, std::int32_t dpi);

} // namespace padly
