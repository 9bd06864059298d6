// Scales a decoded picture to the size it is drawn at, once, into the premultiplied 32-bit pixels that
// AlphaBlend copies. Each axis on its own: shrunk by the area average (every source pixel counts with the
// part of it a target pixel covers), kept or enlarged by bilinear interpolation between pixel centres, edges
// clamped. The work is done on premultiplied colours, so a transparent pixel's colour never bleeds into its
// neighbours (no dark fringe round the opaque parts).
#pragma once

#include "platform/png_decode.h"

#include <cstdint>

namespace padly {

// The largest side scaleImage makes.
constexpr int MaxScaledSide = 4096;

// Writes width x height pixels, rows top-down, as 0xAARRGGBB with premultiplied alpha (each colour at most
// its alpha) into out, which holds width * height values. False (out untouched) when the image is empty or
// a side is not in 1..MaxScaledSide.
bool scaleImage(const DecodedImage& image, int width, int height, std::uint32_t* out);

} // namespace padly
