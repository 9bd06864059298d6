// Any bytes as a PNG file: decoding must never crash, read or write out of bounds, or allocate beyond what
// the sides allowed say; what decodes must be as large as its sides and scale to any size. The chunks' CRCs
// are not checked here, so that changed bytes reach the inflater and the pixel reading behind them.
#include "platform/image_scale.h"
#include "platform/png_decode.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    padly::DecodedImage image;
    if (!padly::pngdecode::decodeIgnoringCrcs(data, size, image))
        return 0;
    if (image.width <= 0 || image.height <= 0 || image.width > 2048 || image.height > 2048 ||
        image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        std::abort();
    // Shrunk, kept and enlarged, with the last input byte choosing the odd sizes.
    const int pick = size ? data[size - 1] : 0;
    // (Sides up to 300: the size of the pad pictures; a larger target only takes longer.)
    const int sizes[][2] = {{1, 1},
                            {image.width % 301, image.height % 301 + 1},
                            {image.width / 3 + 1, 2 * image.height % 97 + 1},
                            {pick % 61 + 1, pick % 13 + 1}};
    for (const auto& s : sizes) {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(s[0]) * static_cast<std::size_t>(s[1]));
        if (!padly::scaleImage(image, s[0], s[1], out.data()))
            std::abort();
        for (std::uint32_t p : out) {
            const std::uint32_t a = p >> 24;
            if ((p >> 16 & 0xFF) > a || (p >> 8 & 0xFF) > a || (p & 0xFF) > a)
                std::abort(); // premultiplied: no colour above its alpha
        }
    }
    return 0;
}
