// Small bitmap files of every kind LoadImageW reads, with the pixels each should give: 1-, 4-, 8-bit
// palettes, 16-bit 5-5-5 and bit fields, 24- and 32-bit, RLE8 and RLE4, the OS/2 core header and the V4 and
// V5 headers, bottom-up and top-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace padly::test {

enum class BmpKind {
    Bits1,
    Bits4,
    Bits8,
    Bits8TopDown,
    Bits8Core,   // BITMAPCOREHEADER: 12 bytes, 16-bit sides, a palette of 3-byte entries
    Bits16,      // 5-5-5, no masks
    Bits16Masks, // 5-6-5 in BI_BITFIELDS
    Bits24,
    Bits32,
    Bits32Masks, // BI_BITFIELDS with red and blue swapped
    Bits16V4,    // BITMAPV4HEADER: the 5-6-5 masks inside the header
    Bits24V5,    // BITMAPV5HEADER
    Rle8,
    Rle4,
};

struct BmpFixture {
    const char* name;
    const char* file; // a file name for it, without .bmp
    BmpKind kind;
};

inline const std::vector<BmpFixture>& bmpFixtures()
{
    static const std::vector<BmpFixture> all = {
        {"1-bit", "bits1", BmpKind::Bits1},
        {"4-bit", "bits4", BmpKind::Bits4},
        {"8-bit", "bits8", BmpKind::Bits8},
        {"8-bit top-down", "bits8-top-down", BmpKind::Bits8TopDown},
        {"8-bit OS/2 core header", "bits8-core", BmpKind::Bits8Core},
        {"16-bit 5-5-5", "bits16", BmpKind::Bits16},
        {"16-bit 5-6-5 bit fields", "bits16-masks", BmpKind::Bits16Masks},
        {"24-bit", "bits24", BmpKind::Bits24},
        {"32-bit", "bits32", BmpKind::Bits32},
        {"32-bit bit fields, blue high", "bits32-masks", BmpKind::Bits32Masks},
        {"16-bit V4 header", "bits16-v4", BmpKind::Bits16V4},
        {"24-bit V5 header", "bits24-v5", BmpKind::Bits24V5},
        {"RLE8", "rle8", BmpKind::Rle8},
        {"RLE4", "rle4", BmpKind::Rle4},
    };
    return all;
}

namespace bmpwriter {

inline void put16(std::string& s, std::uint32_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void put32(std::string& s, std::uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A palette of distinct colours: entry i is (i * 53, 255 - i * 29, i * 97 + 11), each modulo 256.
inline std::uint32_t paletteColour(int i)
{
    return static_cast<std::uint32_t>((i * 53) & 0xFF) << 16 | static_cast<std::uint32_t>((255 - i * 29) & 0xFF) << 8 |
           static_cast<std::uint32_t>((i * 97 + 11) & 0xFF);
}

// The pictures are 7 x 5: odd widths need row padding, and the RLE runs cross the nibble and byte bounds.
constexpr int Width = 7;
constexpr int Height = 5;

inline int indexAt(int x, int y, int colours)
{
    return (x * 3 + y * 5 + x * y) % colours;
}

// A true-colour pixel, 0xRRGGBB, whose channels are multiples of 8 (of 4 for green) with the top bits set
// as often as not, so that 5- and 6-bit channels hold them exactly.
inline std::uint32_t colourAt(int x, int y)
{
    const std::uint32_t r = static_cast<std::uint32_t>((x * 37 + y * 11) % 32) << 3;
    const std::uint32_t g = static_cast<std::uint32_t>((x * 13 + y * 41 + 5) % 64) << 2;
    const std::uint32_t b = static_cast<std::uint32_t>((x * 7 + y * 23 + 17) % 32) << 3;
    return r << 16 | g << 8 | b;
}

} // namespace bmpwriter

// The bytes of the file, and in pixels (Width x Height, rows top-down, 0xRRGGBB) what it shows.
inline std::string writeBmp(BmpKind kind, std::vector<std::uint32_t>* shows = nullptr)
{
    using namespace bmpwriter;
    int bits = 8, headerSize = 40, colours = 0;
    std::uint32_t compression = 0;
    bool topDown = false;
    std::vector<std::uint32_t> masks; // after a 40-byte header (BI_BITFIELDS) or inside a V4/V5 one
    switch (kind) {
    case BmpKind::Bits1:
        bits = 1, colours = 2;
        break;
    case BmpKind::Bits4:
        bits = 4, colours = 16;
        break;
    case BmpKind::Bits8:
        colours = 200;
        break;
    case BmpKind::Bits8TopDown:
        colours = 200, topDown = true;
        break;
    case BmpKind::Bits8Core:
        colours = 256, headerSize = 12;
        break;
    case BmpKind::Bits16:
        bits = 16;
        break;
    case BmpKind::Bits16Masks:
        bits = 16, compression = 3, masks = {0xF800, 0x07E0, 0x001F};
        break;
    case BmpKind::Bits24:
        bits = 24;
        break;
    case BmpKind::Bits32:
        bits = 32;
        break;
    case BmpKind::Bits32Masks:
        bits = 32, compression = 3, masks = {0x0000FF00, 0x00FF0000, 0xFF000000};
        break;
    case BmpKind::Bits16V4:
        bits = 16, compression = 3, headerSize = 108, masks = {0xF800, 0x07E0, 0x001F};
        break;
    case BmpKind::Bits24V5:
        bits = 24, headerSize = 124;
        break;
    case BmpKind::Rle8:
        colours = 100, compression = 1;
        break;
    case BmpKind::Rle4:
        bits = 4, colours = 16, compression = 2;
        break;
    }

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(Width) * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            pixels[static_cast<std::size_t>(y) * Width + x] =
                colours ? paletteColour(indexAt(x, y, colours)) : colourAt(x, y);

    std::string data;
    const std::uint32_t stride = (static_cast<std::uint32_t>(Width) * bits + 31) / 32 * 4;
    for (int row = 0; row < Height; ++row) {
        const int y = topDown ? row : Height - 1 - row;
        std::string line;
        if (compression == 1 || compression == 2) {
            // RLE: a run of three of index 1, then the rest of the row in absolute mode, then end of line.
            // The pixels follow what the runs say.
            const int run = 3;
            for (int x = 0; x < run; ++x)
                pixels[static_cast<std::size_t>(y) * Width + x] = paletteColour(1);
            line.push_back(static_cast<char>(run));
            line.push_back(static_cast<char>(compression == 1 ? 1 : 0x11));
            const int rest = Width - run; // 4: an absolute run needs at least 3
            line.push_back(0);
            line.push_back(static_cast<char>(rest));
            if (compression == 1) {
                for (int x = run; x < Width; ++x)
                    line.push_back(static_cast<char>(indexAt(x, y, colours)));
            } else {
                for (int x = run; x < Width; x += 2)
                    line.push_back(static_cast<char>(indexAt(x, y, colours) << 4 |
                                                     (x + 1 < Width ? indexAt(x + 1, y, colours) : 0)));
            }
            if (line.size() % 2)
                line.push_back(0); // absolute runs end on a 16-bit boundary
            line.push_back(0);
            line.push_back(static_cast<char>(row == Height - 1 ? 1 : 0)); // end of bitmap / of line
            data += line;
            continue;
        }
        std::uint32_t acc = 0;
        int accBits = 0;
        for (int x = 0; x < Width; ++x) {
            const std::uint32_t c = pixels[static_cast<std::size_t>(y) * Width + x];
            const std::uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
            if (colours) {
                acc = acc << bits | static_cast<std::uint32_t>(indexAt(x, y, colours));
                accBits += bits;
                if (accBits == 8) {
                    line.push_back(static_cast<char>(acc));
                    acc = 0, accBits = 0;
                }
            } else if (bits == 16) {
                const std::uint32_t v = masks.empty() ? (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)
                                                      : (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
                put16(line, v);
                if (masks.empty()) // 5-5-5 keeps 5 bits of green
                    pixels[static_cast<std::size_t>(y) * Width + x] = r << 16 | ((g >> 3) << 3) << 8 | b;
            } else if (bits == 24) {
                line.push_back(static_cast<char>(b));
                line.push_back(static_cast<char>(g));
                line.push_back(static_cast<char>(r));
            } else if (masks.empty()) {
                put32(line, c);
            } else {
                put32(line, r << 8 | g << 16 | b << 24); // the masks above: red in byte 1, blue in byte 3
            }
        }
        if (accBits)
            line.push_back(static_cast<char>(acc << (8 - accBits)));
        line.resize(stride, '\0');
        data += line;
    }

    std::string info;
    if (headerSize == 12) {
        put32(info, 12);
        put16(info, Width);
        put16(info, Height);
        put16(info, 1);
        put16(info, static_cast<std::uint32_t>(bits));
    } else {
        put32(info, static_cast<std::uint32_t>(headerSize));
        put32(info, Width);
        put32(info, static_cast<std::uint32_t>(topDown ? -Height : Height));
        put16(info, 1);
        put16(info, static_cast<std::uint32_t>(bits));
        put32(info, compression);
        put32(info, static_cast<std::uint32_t>(data.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, static_cast<std::uint32_t>(colours));
        put32(info, 0);
        if (headerSize > 40) {
            for (std::size_t i = 0; i < 3; ++i)
                put32(info, i < masks.size() ? masks[i] : 0);
            put32(info, 0);          // alpha mask
            put32(info, 0x73524742); // 'sRGB'
            info.resize(static_cast<std::size_t>(headerSize), '\0');
        } else {
            for (std::uint32_t m : masks)
                put32(info, m);
        }
    }
    for (int i = 0; i < colours; ++i) {
        const std::uint32_t c = paletteColour(i);
        info.push_back(static_cast<char>(c & 0xFF));
        info.push_back(static_cast<char>(c >> 8 & 0xFF));
        info.push_back(static_cast<char>(c >> 16 & 0xFF));
        if (headerSize != 12)
            info.push_back(0);
    }
    std::string file = "BM";
    put32(file, static_cast<std::uint32_t>(14 + info.size() + data.size()));
    put32(file, 0);
    put32(file, static_cast<std::uint32_t>(14 + info.size()));
    file += info + data;
    if (shows)
        *shows = pixels;
    return file;
}

// An uncompressed 24-bit file of pixels (width x height, rows top-down, 0xRRGGBB).
inline std::string writeBmp24(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    using namespace bmpwriter;
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    std::string s = "BM";
    put32(s, 54 + stride * static_cast<std::uint32_t>(height));
    put32(s, 0);
    put32(s, 54);
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(width));
    put32(s, static_cast<std::uint32_t>(height));
    put16(s, 1);
    put16(s, 24);
    for (int i = 0; i < 6; ++i)
        put32(s, 0);
    for (int y = height - 1; y >= 0; --y) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = pixels[static_cast<std::size_t>(y) * width + x];
            line.push_back(static_cast<char>(c & 0xFF));
            line.push_back(static_cast<char>(c >> 8 & 0xFF));
            line.push_back(static_cast<char>(c >> 16 & 0xFF));
        }
        line.resize(stride, '\0');
        s += line;
    }
    return s;
}

} // namespace padly::test
