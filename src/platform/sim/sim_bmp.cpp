#include "platform/sim/sim_bmp.h"

#include <cstdint>

namespace padly {

namespace {

std::uint32_t le16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

std::uint32_t le32(const std::string& b, std::size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;

} // namespace

bool decodeBmp(const std::string& bytes, SimImage& out)
{
    // File header (14 bytes) and at least the 40-byte BITMAPINFOHEADER; the larger V4/V5 headers begin alike.
    if (bytes.size() < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t pixelOffset = le32(bytes, 10);
    const std::uint32_t headerSize = le32(bytes, 14);
    if (headerSize < 40 || headerSize > bytes.size() - 14)
        return false;
    const std::int32_t width = static_cast<std::int32_t>(le32(bytes, 18));
    const std::int32_t rawHeight = static_cast<std::int32_t>(le32(bytes, 22));
    const std::uint32_t planes = le16(bytes, 26);
    const std::uint32_t bits = le16(bytes, 28);
    const std::uint32_t compression = le32(bytes, 30);
    if (planes != 1 || (bits != 24 && bits != 32))
        return false;
    // 32-bit files may state their masks; we read only the usual 8-8-8 layout.
    if (compression != BiRgb && !(compression == BiBitfields && bits == 32))
        return false;
    if (compression == BiBitfields) {
        // The three masks follow the 40-byte header, whether they belong to it (V2 and later) or not.
        const std::size_t masks = 14 + 40;
        if (masks + 12 > bytes.size() || le32(bytes, masks) != 0xFF0000 || le32(bytes, masks + 4) != 0xFF00 ||
            le32(bytes, masks + 8) != 0xFF)
            return false;
    }
    // A negative height is a top-down bitmap; compare in 64 bits so that INT32_MIN cannot overflow.
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    if (width <= 0 || height <= 0 || width > MaxBitmapSide || height > MaxBitmapSide)
        return false;
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    if (pixelOffset < 14 + headerSize || pixelOffset > bytes.size() ||
        stride * static_cast<std::uint64_t>(height) > bytes.size() - pixelOffset)
        return false;

    out.width = width;
    out.height = static_cast<int>(height);
    out.argb.assign(static_cast<std::size_t>(width) * out.height, 0);
    const std::size_t step = bits / 8;
    for (int row = 0; row < out.height; ++row) {
        const int y = topDown ? row : out.height - 1 - row;
        const unsigned char* p =
            reinterpret_cast<const unsigned char*>(bytes.data()) + pixelOffset + row * static_cast<std::size_t>(stride);
        std::uint32_t* dst = &out.argb[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x, p += step)
            dst[x] =
                0xFF000000u | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
    }
    return true;
}

} // namespace padly
