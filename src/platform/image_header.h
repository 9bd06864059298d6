// The size an image file declares in its header, read before anything is decoded. The pictures are drawn
// at a few hundred pixels at most; a file that declares sides far beyond that would take gigabytes once
// decoded, so both backends skip it like a missing file.
#pragma once

#include <cstdint>
#include <string>

namespace padly {

constexpr std::int64_t MaxImageSide = 2048;
// Enough of a file's start for either header.
constexpr std::size_t ImageHeaderBytes = 26;

namespace imageheader {

inline std::uint32_t byteAt(const std::string& b, std::size_t at)
{
    return static_cast<unsigned char>(b[at]);
}
inline std::uint32_t be32(const std::string& b, std::size_t at)
{
    return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 | byteAt(b, at + 3);
}
inline std::uint32_t le16(const std::string& b, std::size_t at)
{
    return byteAt(b, at) | byteAt(b, at + 1) << 8;
}
inline std::uint32_t le32(const std::string& b, std::size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

} // namespace imageheader

// The width and height of a PNG file's IHDR chunk; false when the bytes do not begin a PNG file.
inline bool declaredPngSize(const std::string& head, std::int64_t& width, std::int64_t& height)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (head.size() < 24 || head.compare(0, 8, signature, 8) != 0 || head.compare(12, 4, "IHDR") != 0)
        return false;
    width = imageheader::be32(head, 16);
    height = imageheader::be32(head, 20);
    return true;
}

// The width and height (a top-down bitmap's negative height made positive) of a BMP file's info header;
// false when the bytes do not begin a bitmap file.
inline bool declaredBmpSize(const std::string& head, std::int64_t& width, std::int64_t& height)
{
    if (head.size() < 18 || head[0] != 'B' || head[1] != 'M')
        return false;
    const std::uint32_t headerSize = imageheader::le32(head, 14);
    if (headerSize == 12 && head.size() >= 22) { // BITMAPCOREHEADER: 16-bit sides
        width = imageheader::le16(head, 18);
        height = imageheader::le16(head, 20);
        return true;
    }
    if (headerSize < 40 || head.size() < 26)
        return false;
    width = static_cast<std::int32_t>(imageheader::le32(head, 18));
    height = static_cast<std::int32_t>(imageheader::le32(head, 22));
    if (width < 0)
        width = -width;
    if (height < 0)
        height = -height;
    return true;
}

// Does the file's start declare a PNG or BMP picture with a side above MaxImageSide?
inline bool declaresOversizedImage(const std::string& head)
{
    std::int64_t width = 0, height = 0;
    if (!declaredPngSize(head, width, height) && !declaredBmpSize(head, width, height))
        return false;
    return width > MaxImageSide || height > MaxImageSide;
}

} // namespace padly
