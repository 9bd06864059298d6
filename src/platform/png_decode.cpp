#include "platform/png_decode.h"

#include "platform/image_header.h"

#include <zlib.h>

#include <cstring>

namespace padly {

namespace {

// Inflates one zlib stream into a buffer of the exact size expected: a stream that would write past its end
// or stops short of it fails, as does one whose header or Adler-32 zlib refuses.
bool inflateExactly(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(in);
    stream.next_out = out;
    // zlib counts in 32 bits: both sides are handed over in pieces of at most 1 GB.
    constexpr std::size_t Piece = 1u << 30;
    std::size_t inLeft = inSize, outLeft = outSize;
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.avail_in == 0 && inLeft) {
            stream.avail_in = static_cast<uInt>(inLeft < Piece ? inLeft : Piece);
            inLeft -= stream.avail_in;
        }
        if (stream.avail_out == 0 && outLeft) {
            stream.avail_out = static_cast<uInt>(outLeft < Piece ? outLeft : Piece);
            outLeft -= stream.avail_out;
        }
        // Z_OK after progress; Z_BUF_ERROR (no progress: the input ended, or there is no room left to write)
        // and every other error end the loop.
        status = inflate(&stream, Z_NO_FLUSH);
    }
    const bool whole = status == Z_STREAM_END && stream.avail_out == 0 && outLeft == 0;
    inflateEnd(&stream);
    return whole;
}

// ---- the PNG file ---------------------------------------------------------------------------------------

std::uint32_t be32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::uint32_t be16(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 8 | p[1];
}

std::uint32_t crc32Of(const std::uint8_t* p, std::size_t n)
{
    return static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), p, static_cast<uInt>(n)));
}

bool chunkIs(const std::uint8_t* type, const char* name)
{
    return std::memcmp(type, name, 4) == 0;
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned depth = 0;
    unsigned colourType = 0;
    bool interlaced = false;
    unsigned channels = 0;
};

bool readHeader(const std::uint8_t* data, Header& h)
{
    h.width = be32(data);
    h.height = be32(data + 4);
    h.depth = data[8];
    h.colourType = data[9];
    if (h.width == 0 || h.height == 0 || h.width > MaxImageSide || h.height > MaxImageSide)
        return false;
    if (data[10] != 0 || data[11] != 0 || data[12] > 1)
        return false; // compression, filter method, interlace method
    h.interlaced = data[12] == 1;
    const unsigned d = h.depth;
    const bool eightOrSixteen = d == 8 || d == 16;
    switch (h.colourType) {
    case 0:
        h.channels = 1;
        return d == 1 || d == 2 || d == 4 || eightOrSixteen;
    case 2:
        h.channels = 3;
        return eightOrSixteen;
    case 3:
        h.channels = 1;
        return d == 1 || d == 2 || d == 4 || d == 8;
    case 4:
        h.channels = 2;
        return eightOrSixteen;
    case 6:
        h.channels = 4;
        return eightOrSixteen;
    default:
        return false;
    }
}

// The seven passes of Adam7; a file without interlacing has one pass of step 1.
struct Pass {
    unsigned x0, y0, dx, dy;
};
constexpr Pass Adam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr Pass WholeImage = {0, 0, 1, 1};

std::size_t passSide(std::uint32_t side, unsigned start, unsigned step)
{
    return side > start ? (side - start + step - 1) / step : 0;
}

std::size_t rowBytes(std::size_t width, const Header& h)
{
    return (width * h.channels * h.depth + 7) / 8;
}

int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// The Up filter's sums; the row above never overlaps the row (a filter byte lies between them).
void addRowAbove(std::uint8_t* __restrict__ line, const std::uint8_t* __restrict__ prior, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        line[i] = static_cast<std::uint8_t>(line[i] + prior[i]);
}

// The Sub filter's sums for 4-byte pixels, a pixel at a time: four byte sums in one 32-bit word.
void addLeftPixels(std::uint8_t* line, std::size_t bytes)
{
    std::uint32_t left;
    std::memcpy(&left, line, 4);
    for (std::size_t i = 4; i + 4 <= bytes; i += 4) {
        std::uint32_t here;
        std::memcpy(&here, line + i, 4);
        here = ((here & 0x7F7F7F7Fu) + (left & 0x7F7F7F7Fu)) ^ ((here ^ left) & 0x80808080u);
        std::memcpy(line + i, &here, 4);
        left = here;
    }
}

// Undoes the filters of a pass's rows in place (each row: its filter byte, then its bytes).
bool unfilter(std::uint8_t* rows, std::size_t height, std::size_t bytes, std::size_t pixelBytes)
{
    const std::uint8_t* prior = nullptr;
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = rows + y * (bytes + 1);
        const unsigned filter = row[0];
        std::uint8_t* line = row + 1;
        switch (filter) {
        case 0:
            break;
        case 1:
            if (pixelBytes == 4) {
                addLeftPixels(line, bytes);
                break;
            }
            for (std::size_t i = pixelBytes; i < bytes; ++i)
                line[i] = static_cast<std::uint8_t>(line[i] + line[i - pixelBytes]);
            break;
        case 2:
            if (prior)
                addRowAbove(line, prior, bytes);
            break;
        case 3:
            // The first pixel has nothing to its left, and the first row nothing above it.
            for (std::size_t i = 0; i < pixelBytes && i < bytes; ++i)
                line[i] = static_cast<std::uint8_t>(line[i] + (prior ? prior[i] >> 1 : 0));
            if (prior)
                for (std::size_t i = pixelBytes; i < bytes; ++i)
                    line[i] = static_cast<std::uint8_t>(line[i] + ((line[i - pixelBytes] + prior[i]) >> 1));
            else
                for (std::size_t i = pixelBytes; i < bytes; ++i)
                    line[i] = static_cast<std::uint8_t>(line[i] + (line[i - pixelBytes] >> 1));
            break;
        case 4:
            // Without a row above, the predictor is the left byte; without a left one, the byte above.
            for (std::size_t i = 0; i < pixelBytes && i < bytes; ++i)
                line[i] = static_cast<std::uint8_t>(line[i] + (prior ? prior[i] : 0));
            if (prior)
                for (std::size_t i = pixelBytes; i < bytes; ++i)
                    line[i] = static_cast<std::uint8_t>(line[i] +
                                                        paeth(line[i - pixelBytes], prior[i], prior[i - pixelBytes]));
            else
                for (std::size_t i = pixelBytes; i < bytes; ++i)
                    line[i] = static_cast<std::uint8_t>(line[i] + line[i - pixelBytes]);
            break;
        default:
            return false;
        }
        prior = line;
    }
    return true;
}

struct Colours {
    // The palette as 0xAARRGGBB; entries past the palette's end stay opaque black.
    std::uint32_t palette[256];
    bool haveKey = false; // tRNS for grey or RGB: the one colour that is fully transparent
    std::uint32_t keyGrey = 0, keyRed = 0, keyGreen = 0, keyBlue = 0;
};

// One sample of a row at the file's bit depth (16-bit samples whole).
std::uint32_t sampleAt(const std::uint8_t* line, std::size_t index, unsigned depth)
{
    if (depth == 8)
        return line[index];
    if (depth == 16)
        return be16(line + 2 * index);
    const std::size_t bit = index * depth;
    const unsigned shift = 8 - depth - static_cast<unsigned>(bit & 7);
    return (line[bit >> 3] >> shift) & ((1u << depth) - 1);
}

// A sample scaled to 8 bits: low depths by repeating their bits, 16 bits by their high byte.
std::uint32_t to8(std::uint32_t sample, unsigned depth)
{
    switch (depth) {
    case 1:
        return sample * 255;
    case 2:
        return sample * 85;
    case 4:
        return sample * 17;
    case 16:
        return sample >> 8;
    default:
        return sample;
    }
}

std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

void emitRow(const std::uint8_t* line, std::size_t width, const Header& h, const Colours& c, std::uint32_t* out,
             std::size_t step)
{
    const unsigned d = h.depth;
    if (d == 8 && h.colourType == 6) { // the common case, and that of the shipped pictures
        for (std::size_t i = 0; i < width; ++i, out += step, line += 4)
            *out = argb(line[3], line[0], line[1], line[2]);
        return;
    }
    if (d == 8 && h.colourType == 2 && !c.haveKey) {
        for (std::size_t i = 0; i < width; ++i, out += step, line += 3)
            *out = argb(255, line[0], line[1], line[2]);
        return;
    }
    for (std::size_t i = 0; i < width; ++i, out += step) {
        switch (h.colourType) {
        case 0: {
            const std::uint32_t v = sampleAt(line, i, d), grey = to8(v, d);
            *out = argb(c.haveKey && v == c.keyGrey ? 0 : 255, grey, grey, grey);
            break;
        }
        case 2: {
            const std::uint32_t r = sampleAt(line, 3 * i, d), g = sampleAt(line, 3 * i + 1, d),
                                b = sampleAt(line, 3 * i + 2, d);
            const bool key = c.haveKey && r == c.keyRed && g == c.keyGreen && b == c.keyBlue;
            *out = argb(key ? 0 : 255, to8(r, d), to8(g, d), to8(b, d));
            break;
        }
        case 3:
            *out = c.palette[sampleAt(line, i, d)];
            break;
        case 4: {
            const std::uint32_t grey = to8(sampleAt(line, 2 * i, d), d);
            *out = argb(to8(sampleAt(line, 2 * i + 1, d), d), grey, grey, grey);
            break;
        }
        default:
            *out = argb(to8(sampleAt(line, 4 * i + 3, d), d), to8(sampleAt(line, 4 * i, d), d),
                        to8(sampleAt(line, 4 * i + 1, d), d), to8(sampleAt(line, 4 * i + 2, d), d));
            break;
        }
    }
}

// With chunksOnly, what the chunks say is checked and the image data is left compressed: true when only the
// data itself can still fail.
bool decode(const std::uint8_t* p, std::size_t n, DecodedImage& out, bool checkCrcs, bool chunksOnly = false)
{
    out = DecodedImage{};
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!p || n < 8 || std::memcmp(p, signature, 8) != 0)
        return false;

    Header h;
    Colours colours;
    for (std::uint32_t& entry : colours.palette)
        entry = 0xFF000000u;
    bool haveHeader = false, havePalette = false, haveAlphas = false, sawData = false, dataDone = false;
    int paletteSize = 0;
    std::vector<std::uint8_t> compressed;

    std::size_t pos = 8;
    for (;;) {
        if (n - pos < 12)
            return false; // no IEND
        const std::uint32_t length = be32(p + pos);
        if (length > 0x7FFFFFFFu || length > n - pos - 12)
            return false;
        const std::uint8_t* type = p + pos + 4;
        const std::uint8_t* data = type + 4;
        pos += 12 + static_cast<std::size_t>(length);
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t letter = type[i] & 0xDF; // upper case
            if (letter < 'A' || letter > 'Z')
                return false;
        }
        const bool critical = (type[0] & 0x20) == 0;
        if (checkCrcs && crc32Of(type, length + 4) != be32(data + length)) {
            if (critical)
                return false;
            continue; // a damaged ancillary chunk is ignored
        }
        if (!haveHeader && !chunkIs(type, "IHDR"))
            return false;
        if (sawData && !chunkIs(type, "IDAT"))
            dataDone = true;

        if (chunkIs(type, "IHDR")) {
            if (haveHeader || length != 13 || !readHeader(data, h))
                return false;
            haveHeader = true;
        } else if (chunkIs(type, "PLTE")) {
            if (havePalette || sawData)
                return false;
            havePalette = true;
            if (h.colourType != 3)
                continue; // a suggested palette for a true-colour picture, or none allowed: not used
            if (length == 0 || length % 3 != 0 || length > 3 * 256)
                return false;
            // Entries beyond what the bit depth can index are never used.
            paletteSize = static_cast<int>(length / 3);
            if (paletteSize > (1 << h.depth))
                paletteSize = 1 << h.depth;
            for (int i = 0; i < paletteSize; ++i)
                colours.palette[i] = argb(255, data[3 * i], data[3 * i + 1], data[3 * i + 2]);
        } else if (chunkIs(type, "tRNS")) {
            // Out of place, repeated or of the wrong size: ignored, as decoders commonly do.
            if (haveAlphas || sawData)
                continue;
            const std::uint32_t mask = h.depth == 16 ? 0xFFFF : (1u << h.depth) - 1;
            if (h.colourType == 3 && havePalette && length >= 1 && length <= static_cast<std::uint32_t>(paletteSize)) {
                for (std::uint32_t i = 0; i < length; ++i)
                    colours.palette[i] = (colours.palette[i] & 0x00FFFFFF) | static_cast<std::uint32_t>(data[i]) << 24;
                haveAlphas = true;
            } else if (h.colourType == 0 && length == 2) {
                colours.keyGrey = be16(data) & mask;
                colours.haveKey = haveAlphas = true;
            } else if (h.colourType == 2 && length == 6) {
                colours.keyRed = be16(data) & mask;
                colours.keyGreen = be16(data + 2) & mask;
                colours.keyBlue = be16(data + 4) & mask;
                colours.haveKey = haveAlphas = true;
            }
        } else if (chunkIs(type, "IDAT")) {
            if (dataDone || (h.colourType == 3 && !havePalette))
                return false;
            sawData = true;
            if (!chunksOnly)
                compressed.insert(compressed.end(), data, data + length);
        } else if (chunkIs(type, "IEND")) {
            if (!sawData)
                return false;
            break;
        } else if (critical) {
            return false; // a chunk this reader does not know and may not skip
        }
    }

    if (chunksOnly)
        return true;
    // The filtered rows of every pass, each row its filter byte and its bytes. At most 2048 rows of
    // 1 + 16384 bytes (RGBA, 16 bits) plus the interlaced passes' rounding: well inside a size_t.
    const Pass* passes = h.interlaced ? Adam7 : &WholeImage;
    const int passCount = h.interlaced ? 7 : 1;
    std::size_t rawSize = 0;
    for (int i = 0; i < passCount; ++i) {
        const std::size_t w = passSide(h.width, passes[i].x0, passes[i].dx);
        const std::size_t rows = passSide(h.height, passes[i].y0, passes[i].dy);
        if (w && rows)
            rawSize += rows * (1 + rowBytes(w, h));
    }
    std::vector<std::uint8_t> raw(rawSize);
    if (!inflateExactly(compressed.data(), compressed.size(), raw.data(), raw.size()))
        return false;
    compressed = std::vector<std::uint8_t>();

    const std::size_t pixelBytes = (h.channels * h.depth + 7) / 8;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(h.width) * h.height);
    std::uint8_t* at = raw.data();
    for (int i = 0; i < passCount; ++i) {
        const Pass& pass = passes[i];
        const std::size_t w = passSide(h.width, pass.x0, pass.dx);
        const std::size_t rows = passSide(h.height, pass.y0, pass.dy);
        if (!w || !rows)
            continue;
        const std::size_t bytes = rowBytes(w, h);
        if (!unfilter(at, rows, bytes, pixelBytes))
            return false;
        for (std::size_t y = 0; y < rows; ++y) {
            std::uint32_t* target = &pixels[(pass.y0 + y * pass.dy) * h.width + pass.x0];
            emitRow(at + y * (bytes + 1) + 1, w, h, colours, target, pass.dx);
        }
        at += rows * (bytes + 1);
    }
    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(h.height);
    out.argb = std::move(pixels);
    return true;
}

} // namespace

bool decodePngImage(const std::uint8_t* bytes, std::size_t size, DecodedImage& out)
{
    return decode(bytes, size, out, true);
}

bool decodePngImage(const std::string& bytes, DecodedImage& out)
{
    return decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out, true);
}

bool pngChunksSound(const std::string& bytes)
{
    DecodedImage unused;
    return decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), unused, true, true);
}

namespace pngdecode {
bool decodeIgnoringCrcs(const std::uint8_t* bytes, std::size_t size, DecodedImage& out)
{
    return decode(bytes, size, out, false);
}
} // namespace pngdecode

} // namespace padly
