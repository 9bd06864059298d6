// Any bytes as a bitmap file, read as the simulated platform reads skins and the menu picture: reading must
// never crash, read or write out of bounds, or allocate beyond what the sides allowed say; what reads must be
// as large as its sides, every pixel opaque.
#include "platform/sim/sim_bmp.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    padly::SimImage image;
    if (!padly::decodeBmp(std::string(reinterpret_cast<const char*>(data), size), image))
        return 0;
    if (image.width <= 0 || image.height <= 0 || image.width > padly::MaxBitmapSide ||
        image.height > padly::MaxBitmapSide ||
        image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        std::abort();
    for (std::uint32_t p : image.argb)
        if (p >> 24 != 0xFF)
            std::abort();
    return 0;
}
