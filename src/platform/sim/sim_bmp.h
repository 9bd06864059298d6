// The simulated platform's bitmap file reader: uncompressed 24- and 32-bit BMP files, bottom-up or top-down,
// as LoadImageW reads them. Anything else (bad headers, truncated pixel data, sides above MaxBitmapSide)
// is refused.
#pragma once

#include "platform/sim/sim_platform.h"

#include <string>

namespace padly {

constexpr int MaxBitmapSide = 8192;

// Decodes the bytes of a .bmp file into out (argb with alpha 0xFF); false when they are not a bitmap we read.
bool decodeBmp(const std::string& bytes, SimImage& out);

} // namespace padly
