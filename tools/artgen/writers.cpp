/*
 * Packs raw pixel arrays into PNG, BMP and ICO files built in memory as byte strings, and puts
 * such a string on disk. The encoders append field by field through small helpers: big-endian
 * numbers and checksummed chunks for PNG, little-endian numbers for BMP and ICO, which also share
 * one DIB header. Nothing is kept between calls, and the encoders take the pixel array to be as
 * large as the stated size needs.
 */
#include "writers.h"

#include <zlib.h>

#include <cstdio>

namespace artgen {

namespace {

// Highest byte first, as PNG wants it: 440 becomes 00 00 01 B8.
void put32be(std::string& s, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Bits above the lowest 16 are dropped.
void put16le(std::string& s, std::uint32_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32le(std::string& s, std::uint32_t v)
{
    put16le(s, v & 0xFFFF);
    put16le(s, v >> 16);
}

// The type must have at least four characters, of which the first four are taken. The length
// counts the data alone, while the CRC covers type and data, which is why the two are joined
// before it is computed.
void chunk(std::string& png, const char* type, const std::string& data)
{
    put32be(png, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    put32be(png, static_cast<std::uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// The BITMAPINFOHEADER of a 24- or 32-bit bottom-up DIB.
void infoHeader(std::string& s, int width, int height, int bits, std::uint32_t imageSize)
{
    put32le(s, 40);
    put32le(s, static_cast<std::uint32_t>(width));
    // A positive height marks the rows as bottom-up, so callers must append the lowest row first.
    put32le(s, static_cast<std::uint32_t>(height));
    put16le(s, 1);
    put16le(s, static_cast<std::uint32_t>(bits));
    put32le(s, 0); // BI_RGB
    put32le(s, imageSize);
    put32le(s, 2835); // 72 dpi
    put32le(s, 2835);
    put32le(s, 0);
    put32le(s, 0);
}

} // namespace

std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    // Each row gets the Sub filter, which suits the smooth shapes of our art.
    std::string raw;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    raw.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        // Filter type 1, Sub, stands before the row's bytes.
        raw.push_back(1);
        const std::uint8_t* row = &rgba[y * stride];
        // Each byte is stored as its difference from the same channel of the pixel to the left;
        // the first pixel has none and is stored as it is. The difference wraps at 256: 10 after
        // 250 gives 16, and a reader gets 250 + 16 = 266, which is 10 again.
        for (std::size_t i = 0; i < stride; ++i)
            raw.push_back(static_cast<char>(row[i] - (i >= 4 ? row[i - 4] : 0)));
    }
    // compressBound gives the largest size the result can have; compress2 then puts the real
    // length into packedSize, and the buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32be(header, static_cast<std::uint32_t>(width));
    put32be(header, static_cast<std::uint32_t>(height));
    // The explicit length is needed because the text holds zero bytes, at which a plain conversion
    // would stop.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

std::string encodeBmp24(int width, int height, const std::vector<std::uint8_t>& rgb)
{
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 16,
    // while 440 pixels take 1320 and need no padding.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
    std::string s = "BM";
    put32le(s, 14 + 40 + imageSize);
    put32le(s, 0);
    // Where the pixels start: after the 14-byte file header and the 40-byte info header.
    put32le(s, 14 + 40);
    infoHeader(s, width, height, 24, imageSize);
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            // DIB pixels are stored blue, green, red.
            row.push_back(static_cast<char>(p[2]));
            row.push_back(static_cast<char>(p[1]));
            row.push_back(static_cast<char>(p[0]));
        }
        row.resize(stride, '\0');
        s += row;
    }
    return s;
}

// The images are encoded first, since the directory in front of them states their sizes and
// offsets.
std::string encodeIco(const std::vector<IconImage>& images)
{
    std::vector<std::string> entries;
    for (const IconImage& image : images) {
        const int n = image.size;
        // The mask has one bit per pixel, in rows padded to 32 bits: 16 pixels take 4 bytes, 48
        // pixels take 8.
        const std::uint32_t maskStride = ((static_cast<std::uint32_t>(n) + 31) / 32) * 4;
        std::string e;
        // An icon DIB states twice its height: the colour image followed by the AND mask.
        infoHeader(e, n, n * 2, 32, static_cast<std::uint32_t>(n * n * 4) + maskStride * n);
        for (int y = n - 1; y >= 0; --y)
            for (int x = 0; x < n; ++x) {
                const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
                e.push_back(static_cast<char>(p[2]));
                e.push_back(static_cast<char>(p[1]));
                e.push_back(static_cast<char>(p[0]));
                e.push_back(static_cast<char>(p[3]));
            }
        // A set mask bit leaves the background showing, so it is set where alpha is 0. The
        // leftmost pixel is the highest bit of its byte.
        for (int y = n - 1; y >= 0; --y) {
            std::string row(maskStride, '\0');
            for (int x = 0; x < n; ++x)
                if (image.rgba[(static_cast<std::size_t>(y) * n + x) * 4 + 3] == 0)
                    row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            e += row;
        }
        entries.push_back(e);
    }
    std::string s;
    put16le(s, 0);
    put16le(s, 1); // icon
    put16le(s, static_cast<std::uint32_t>(images.size()));
    // The first image follows the 6-byte header and the 16-byte directory entries; with three
    // images that is 6 + 48 = 54.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The field is one byte wide, and 0 in it stands for 256.
        s.push_back(static_cast<char>(images[i].size >= 256 ? 0 : images[i].size));
        s.push_back(static_cast<char>(images[i].size >= 256 ? 0 : images[i].size));
        s.push_back(0); // no palette
        s.push_back(0);
        put16le(s, 1);  // planes
        put16le(s, 32); // bits
        put32le(s, static_cast<std::uint32_t>(entries[i].size()));
        put32le(s, offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const std::string& e : entries)
        s += e;
    return s;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps Windows from turning line feed bytes into two.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed after a short write too. Its
    // result counts because buffered bytes may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

} // namespace artgen
