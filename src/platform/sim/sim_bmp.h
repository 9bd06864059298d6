// The simulated platform's bitmap file reader: what LoadImageW reads (1-, 4- and 8-bit palettes, 16-, 24- and
// 32-bit pixels, RLE8 and RLE4, bit fields; the OS/2 core header and the V4 and V5 headers; bottom-up or
// top-down), read by SDL2's bitmap loader. The file header is checked first: what is not a bitmap, points
// its pixels outside the file or has a side above MaxBitmapSide is refused before anything is allocated,
// and so is what SDL cannot read (truncated or damaged data). The Windows build of the simulated platform
// (whose tools draw no pictures) has no SDL2 and reads no bitmaps.
#pragma once

#include "platform/sim/sim_platform.h"

#include <string>

namespace padly {

constexpr int MaxBitmapSide = 8192;

// Decodes the bytes of a .bmp file into out (argb with alpha 0xFF); false when they are not a bitmap we read.
bool decodeBmp(const std::string& bytes, SimImage& out);

} // namespace padly
