// The program's own PNG reader against libpng: pictures that libpng writes in every colour type, bit depth,
// filter and compression, interlaced or not, decode to the pixels libpng reads from them; broken files of
// every kind are refused; the shipped pictures decode as libpng decodes them.
#include "platform/png_decode.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace padly {
namespace {

// ---- writing and reading with libpng -------------------------------------------------------------------

struct PngSpec {
    // The order of these fields matters: the test of files cut short fills them by position. The
    // defaults make a valid 1 x 1 picture, so a test sets only what it varies.
    int width = 1;
    int height = 1;
    int colourType = PNG_COLOR_TYPE_RGBA;
    int depth = 8;
    bool interlaced = false;
    // One flag forces that filter on the rows; the full mask lets libpng choose a filter row by
    // row.
    int filters = PNG_ALL_FILTERS;
    int level = 6;    // zlib level: 0 gives stored blocks
    int strategy = 0; // zlib strategy: 4 (Z_FIXED) gives fixed Huffman blocks, 0 mostly dynamic ones
    // For a palette picture this must be from 1 to 2^depth, as writePng takes the indices modulo
    // it.
    int paletteSize = 0;
    // Not more than paletteSize. Palette entries beyond these have no alpha of their own and are
    // opaque.
    int alphaEntries = 0;   // tRNS entries of a palette
    bool colourKey = false; // tRNS of a grey or RGB picture
};

// libpng hands over the file in pieces of its own choosing, so each call has to add to the string
// it was given as its I/O pointer.
void appendToString(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A string has nothing to flush, but a null pointer here would make libpng fall back on its own
// flush, which takes the I/O pointer for a FILE.
void noFlush(png_structp) {}

// Samples per pixel. Grey and palette pictures share the default: one sample, a grey level or an
// index.
int channelsOf(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGBA:
        return 4;
    default:
        return 1;
    }
}

// A picture of pseudo-random samples (a fixed sequence, so that every run writes the same files), where a
// colour key or palette tRNS is used by about one pixel in four.
std::string writePng(const PngSpec& s, std::uint32_t seed)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here. The caller gets an empty string, which no
    // valid file can be.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &out, appendToString, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), s.depth,
                 s.colourType, s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, s.filters);
    png_set_compression_level(png, s.level);
    png_set_compression_strategy(png, s.strategy);

    // The multiplication spreads neighbouring seeds apart; the arithmetic wraps at 32 bits by
    // design, being unsigned.
    std::uint32_t state = seed * 2654435761u + 12345u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a short period, so the lowest eight are
        // dropped. Without that, samples of 1 or 2 bits would form a plain pattern.
        return state >> 8;
    };
    const int maxSample = (1 << s.depth) - 1;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (s.colourType == PNG_COLOR_TYPE_PALETTE) {
        // Braces evaluate their elements from left to right, so red, green and blue are drawn in a
        // fixed order and the file is the same with every compiler.
        for (int i = 0; i < s.paletteSize; ++i)
            palette.push_back(
                png_color{static_cast<png_byte>(next()), static_cast<png_byte>(next()), static_cast<png_byte>(next())});
        png_set_PLTE(png, info, palette.data(), s.paletteSize);
        // The first entry is always fully transparent, so even a tRNS of one entry changes
        // something that can be seen.
        for (int i = 0; i < s.alphaEntries; ++i)
            alphas.push_back(static_cast<png_byte>(i == 0 ? 0 : next()));
        if (s.alphaEntries)
            png_set_tRNS(png, info, alphas.data(), s.alphaEntries, nullptr);
    }
    png_color_16 key{};
    // The key is kept within the depth's range, or no sample could equal it. A grey picture uses
    // only the grey value, an RGB picture the other three.
    if (s.colourKey) {
        key.gray = static_cast<png_uint_16>(next() % (maxSample + 1));
        key.red = static_cast<png_uint_16>(next() % (maxSample + 1));
        key.green = static_cast<png_uint_16>(next() % (maxSample + 1));
        key.blue = static_cast<png_uint_16>(next() % (maxSample + 1));
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // This writes the chunks that stand before the image data, so the palette and tRNS have to be
    // set by now.
    png_write_info(png, info);

    const int channels = channelsOf(s.colourType);
    // Rows end on a whole byte: 33 grey pixels of 4 bits are 132 bits, which take 17 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(s.width) * channels * s.depth + 7) / 8;
    // The rows must start as zeros, since samples of less than 8 bits are ORed into them.
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(s.height), std::vector<png_byte>(rowBytes));
    for (auto& row : rows) {
        for (int x = 0; x < s.width; ++x) {
            std::uint32_t samples[4];
            // No number is drawn for pictures without a key, because the && stops first.
            const bool keyed = s.colourKey && next() % 4 == 0;
            for (int c = 0; c < channels; ++c)
                samples[c] = s.colourType == PNG_COLOR_TYPE_PALETTE
                                 ? next() % static_cast<std::uint32_t>(s.paletteSize)
                                 : next() % static_cast<std::uint32_t>(maxSample + 1);
            // A pixel is transparent only when all of its samples equal the key, so the whole
            // pixel is replaced, not a single channel.
            if (keyed && s.colourType == PNG_COLOR_TYPE_GRAY)
                samples[0] = key.gray;
            if (keyed && s.colourType == PNG_COLOR_TYPE_RGB) {
                samples[0] = key.red;
                samples[1] = key.green;
                samples[2] = key.blue;
            }
            for (int c = 0; c < channels; ++c) {
                // Counts samples along the row, not pixels: the green of pixel 2 in an RGB row is
                // sample 7.
                const std::size_t index = static_cast<std::size_t>(x) * channels + c;
                if (s.depth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    row[index * 2] = static_cast<png_byte>(samples[c] >> 8);
                    row[index * 2 + 1] = static_cast<png_byte>(samples[c]);
                } else if (s.depth == 8) {
                    row[index] = static_cast<png_byte>(samples[c]);
                } else {
                    const std::size_t bit = index * s.depth;
                    // The leftmost pixel sits in the highest bits. At depth 2, sample 1 begins at
                    // bit 2 and is shifted left by 8 - 2 - 2 = 4, into bits 5 and 4.
                    row[bit / 8] |= static_cast<png_byte>(samples[c] << (8 - s.depth - bit % 8));
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    // Whole rows are handed over even for an interlaced file; libpng splits them into the passes
    // itself.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A position in a string that libpng reads from. The position never passes the end, so the
// subtraction in readFromString cannot wrap.
struct Reading {
    const std::string* bytes;
    std::size_t at;
};

void readFromString(png_structp png, png_bytep data, png_size_t length)
{
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in readWithLibpng, so the copy below runs
    // only when enough bytes are left.
    if (r->bytes->size() - r->at < length)
        png_error(png, "past the end");
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
}

// libpng's reading of the file as 8-bit BGRA with straight alpha: palettes and low depths expanded, tRNS
// made alpha, 16-bit samples cut to their high byte, grey made RGB, opaque pictures given alpha 255.
bool readWithLibpng(const std::string& bytes, DecodedImage& out)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> pixels;
    // Every libpng error in the calls below ends here, including those raised by readFromString
    // and by the row size check.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    Reading reading{&bytes, 0};
    png_set_read_fn(png, &reading, readFromString);
    png_read_info(png, info);
    // The conversions have to be requested between png_read_info and png_read_update_info, which
    // works out the row layout that results from them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds the byte only where there is no alpha yet; alpha from the file or from its tRNS is
    // kept.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // The buffer and row pointers below assume four bytes a pixel. A wider row would be written
    // past its end, so any other layout stops here.
    if (png_get_rowbytes(png, info) != width * 4)
        png_error(png, "not BGRA");
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows;
    for (png_uint_32 y = 0; y < height; ++y)
        rows.push_back(&pixels[static_cast<std::size_t>(y) * width * 4]);
    png_read_image(png, rows.data());
    // Reads on through IEND, so that a file damaged after its image data counts as unreadable too.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // The result is filled in only once the whole file has been read; a failed reading leaves it
    // as it was.
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.argb.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < out.argb.size(); ++i) {
        const png_byte* p = &pixels[i * 4];
        // The bytes lie in memory as blue, green, red, alpha: 30 20 10 FF becomes 0xFF102030.
        out.argb[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
                      static_cast<std::uint32_t>(p[1]) << 8 | p[0];
    }
    return true;
}

// Both readings of the bytes, pixel for pixel.
void expectSameAsLibpng(const std::string& bytes)
{
    DecodedImage expected, decoded;
    // libpng goes first, so a file that is itself bad shows up here and is not blamed on the
    // decoder.
    ASSERT_TRUE(readWithLibpng(bytes, expected));
    ASSERT_TRUE(decodePngImage(bytes, decoded));
    ASSERT_EQ(decoded.width, expected.width);
    ASSERT_EQ(decoded.height, expected.height);
    // The sizes have to agree before the loop indexes both pictures with one counter.
    ASSERT_EQ(decoded.argb.size(), expected.argb.size());
    for (std::size_t i = 0; i < expected.argb.size(); ++i)
        ASSERT_EQ(decoded.argb[i], expected.argb[i])
            << "pixel " << i % expected.width << "," << i / expected.width << std::hex << " got " << decoded.argb[i]
            << " want " << expected.argb[i];
}

TEST(PngDecode, EveryColourTypeAndDepthDecodesAsLibpngReadsIt)
{
    struct Kind {
        int colourType;
        int depth;
    };
    // These are all fifteen pairs of colour type and depth that PNG allows.
    const Kind kinds[] = {
        {PNG_COLOR_TYPE_GRAY, 1},        {PNG_COLOR_TYPE_GRAY, 2},    {PNG_COLOR_TYPE_GRAY, 4},
        {PNG_COLOR_TYPE_GRAY, 8},        {PNG_COLOR_TYPE_GRAY, 16},   {PNG_COLOR_TYPE_RGB, 8},
        {PNG_COLOR_TYPE_RGB, 16},        {PNG_COLOR_TYPE_PALETTE, 1}, {PNG_COLOR_TYPE_PALETTE, 2},
        {PNG_COLOR_TYPE_PALETTE, 4},     {PNG_COLOR_TYPE_PALETTE, 8}, {PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 16}, {PNG_COLOR_TYPE_RGBA, 8},    {PNG_COLOR_TYPE_RGBA, 16},
    };
    struct Size {
        int width, height;
    };
    // A 1 x 1 picture leaves six of the seven interlace passes empty. Widths 3 and 33 make rows of
    // low depth end inside a byte: 33 pixels of 1 bit use one bit of the fifth byte.
    const Size sizes[] = {{1, 1}, {3, 7}, {33, 17}};
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    struct Compression {
        int level, strategy;
    };
    const Compression compressions[] = {{0, 0}, {6, 4}, {9, 0}, {9, 2}}; // stored, fixed, dynamic, Huffman only
    // Counts the files compared, and also serves as the seed and as the choice of compression.
    int cases = 0;
    for (const Kind& kind : kinds) {
        // Palettes: full and one entry short of full (a picture's indices stay inside its palette), with and
        // without tRNS; grey and RGB: with and without a colour key.
        for (int variant = 0; variant < 2; ++variant) {
            for (const Size& size : sizes) {
                for (bool interlaced : {false, true}) {
                    for (int filter : filters) {
                        PngSpec s;
                        s.width = size.width;
                        s.height = size.height;
                        s.colourType = kind.colourType;
                        s.depth = kind.depth;
                        s.interlaced = interlaced;
                        s.filters = filter;
                        // The four compressions take turns from file to file instead of
                        // multiplying the number of files by four.
                        const Compression& c = compressions[cases % 4];
                        s.level = c.level;
                        s.strategy = c.strategy;
                        if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
                            const int full = 1 << kind.depth;
                            // At depth 1 the shorter palette has a single entry, so every index is
                            // 0. At depth 8 it has 255 entries, 127 of them with alpha.
                            s.paletteSize = variant == 0 ? full : std::max(1, full - 1);
                            s.alphaEntries = variant == 0 ? 0 : std::max(1, s.paletteSize / 2);
                        } else if (kind.colourType == PNG_COLOR_TYPE_GRAY || kind.colourType == PNG_COLOR_TYPE_RGB) {
                            s.colourKey = variant == 1;
                        } else if (variant == 1) {
                            // Grey with alpha and RGBA have neither a palette nor a colour key, so
                            // a second variant would only repeat the first.
                            continue;
                        }
                        const std::string bytes = writePng(s, static_cast<std::uint32_t>(cases));
                        // The comparison fails inside a helper shared by all the files, so the
                        // trace is what tells which file it was.
                        SCOPED_TRACE("colour type " + std::to_string(s.colourType) + ", depth " +
                                     std::to_string(s.depth) + ", " + std::to_string(s.width) + " x " +
                                     std::to_string(s.height) + (interlaced ? ", interlaced" : "") + ", filters " +
                                     std::to_string(filter) + ", level " + std::to_string(s.level) + ", strategy " +
                                     std::to_string(s.strategy) + ", variant " + std::to_string(variant));
                        ASSERT_FALSE(bytes.empty());
                        expectSameAsLibpng(bytes);
                        ++cases;
                    }
                }
            }
        }
    }
    // Guards against a change to the loops that skips most of the files and still passes. As they
    // stand they make 936: 15 kinds once and 11 of them again, 36 files each time.
    EXPECT_GT(cases, 500);
}

TEST(PngDecode, TheShippedPicturesDecodeAsLibpngReadsThem)
{
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PADLY_SOURCE_DIR) + "/sys/img")) {
        if (entry.path().extension() != ".png")
            continue;
        // Binary mode keeps the bytes as they are; a text mode may translate line endings and
        // spoil the file.
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        SCOPED_TRACE(entry.path().filename().string());
        expectSameAsLibpng(bytes.str());
        ++pictures;
    }
    // A folder without pictures would otherwise pass. Being a lower bound, it lets more pictures
    // be added.
    EXPECT_GE(pictures, 21);
}

// ---- broken files --------------------------------------------------------------------------------------

std::uint32_t crcOf(const std::string& bytes)
{
    // The CRC-32 that PNG uses, worked out bit by bit, lowest bit first, with all bits inverted at
    // the start and at the end.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void putBe32(std::string& out, std::uint32_t v)
{
    // Highest byte first, as PNG stores its numbers: 2 becomes 00 00 00 02.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(v >> shift & 0xFF));
}

// The length counts the data alone, while the CRC covers the name and the data. An empty chunk
// therefore takes 12 bytes. Nothing is checked, so that broken chunks can be made as well.
std::string chunk(const std::string& type, const std::string& data)
{
    std::string out;
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    out += type + data;
    putBe32(out, crcOf(type + data));
    return out;
}

// Eight bytes; with the 25 of the IHDR chunk the next chunk starts at byte 33, the offset that the
// tests use to damage it.
const std::string Signature("\x89PNG\r\n\x1a\n", 8);

// The values go in unchecked, so impossible sizes, depths and colour types can be written with a
// correct CRC.
std::string ihdr(std::uint32_t width, std::uint32_t height, int depth = 8, int colourType = 6, int interlace = 0)
{
    std::string data;
    putBe32(data, width);
    putBe32(data, height);
    data += static_cast<char>(depth);
    data += static_cast<char>(colourType);
    // The compression and filter methods, both 0, the only ones PNG defines.
    data += std::string(2, '\0');
    data += static_cast<char>(interlace);
    return chunk("IHDR", data);
}

// The checksum that ends a zlib stream: one sum of the bytes starting at 1, and one sum of those
// sums. For "a" both are 98, giving 0x00620062.
std::uint32_t adler(const std::string& data)
{
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// Deflate data written bit by bit, first bit lowest, as the format packs it.
class Bits {
public:
    // Plain numbers go lowest bit first: put(2, 2) writes a 0 and then a 1.
    void put(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            bit(value >> i & 1);
    }
    // A Huffman code, packed from its first (highest) bit on.
    void code(std::uint32_t value, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            bit(value >> i & 1);
    }
    // The bits left over become a last byte padded with zeros. The object does not change, so more
    // bits could still follow.
    std::string bytes() const { return out_ + (used_ ? std::string(1, static_cast<char>(current_)) : ""); }

private:
    void bit(std::uint32_t b)
    {
        // The number of bits used is from 0 to 7 here, because a full byte is moved out at once.
        current_ |= b << used_;
        if (++used_ == 8) {
            out_.push_back(static_cast<char>(current_));
            current_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    std::uint32_t current_ = 0;
    int used_ = 0;
};

// A zlib stream of one stored block.
std::string zlibStored(const std::string& raw)
{
    // Two bytes of zlib header, then one byte for a last, stored block. The length follows, low
    // byte first, and then its complement; 16 bits limit the raw data to 65535 bytes.
    std::string z("\x78\x01\x01", 3);
    z.push_back(static_cast<char>(raw.size() & 0xFF));
    z.push_back(static_cast<char>(raw.size() >> 8));
    z.push_back(static_cast<char>(~raw.size() & 0xFF));
    z.push_back(static_cast<char>((~raw.size() >> 8) & 0xFF));
    // The raw bytes are appended before the call, so the checksum lands after them. Unlike the
    // block's length, it goes highest byte first.
    putBe32(z += raw, adler(raw));
    return z;
}

// A 2 x 2 RGBA picture whose image data is the given zlib stream.
std::string rgba2x2(const std::string& zlib)
{
    // The chunk CRCs are worked out from whatever stream is given, so a fault in the stream is not
    // hidden behind a CRC error.
    return Signature + ihdr(2, 2) + chunk("IDAT", zlib) + chunk("IEND", "");
}

// The filtered rows of a 2 x 2 RGBA picture: filter byte 0 and two pixels, twice.
const std::string Raw2x2 =
    std::string("\0\x10\x20\x30\xFF\x40\x50\x60\x80", 9) + std::string("\0\x01\x02\x03\x04\x05\x06\x07\x08", 9);

// Starts a single block with the fixed Huffman codes and lets the caller write its contents. Only
// lambdas without captures convert to this function pointer.
std::string deflateFixed(void (*write)(Bits&))
{
    Bits bits;
    bits.put(1, 1); // the last block
    bits.put(1, 2); // fixed codes
    write(bits);
    return std::string("\x78\x01", 2) + bits.bytes() + std::string(4, '\0');
}

std::string deflateDynamic(void (*write)(Bits&))
{
    Bits bits;
    bits.put(1, 1);
    // With the bit for the last block this makes the first byte end in binary 101; a fixed block
    // ends in 011.
    bits.put(2, 2); // dynamic codes
    write(bits);
    return std::string("\x78\x01", 2) + bits.bytes() + std::string(4, '\0');
}

// The same helpers build the broken files, so a mistake in them would show here first.
TEST(PngDecode, AGoodFileOfHandMadeChunksDecodesSoTheBrokenOnesBelowFailForTheirFaultAlone)
{
    DecodedImage image;
    ASSERT_TRUE(decodePngImage(rgba2x2(zlibStored(Raw2x2)), image));
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.argb[0], 0xFF102030u);
    // The alpha is straight: the colours 40 50 60 come through as written and are not multiplied
    // by 0x80.
    EXPECT_EQ(image.argb[1], 0x80405060u);
    EXPECT_EQ(image.argb[3], 0x08050607u);

    // Image data split over many IDAT chunks, and chunks the reader does not know but may skip.
    const std::string z = zlibStored(Raw2x2);
    // The explicit length keeps the zero byte inside the text. A lower-case first letter in a
    // chunk's name marks it as one a reader may skip.
    std::string split = Signature + ihdr(2, 2) + chunk("tEXt", std::string("Title\0pad", 9)) + chunk("zzZz", "x");
    // One chunk per byte makes 29 of them, so the breaks fall inside the zlib header, the block's
    // lengths, the pixels and the checksum.
    for (char c : z)
        split += chunk("IDAT", std::string(1, c));
    split += chunk("IEND", "");
    DecodedImage again;
    ASSERT_TRUE(decodePngImage(split, again));
    EXPECT_EQ(again.argb, image.argb);
}

TEST(PngDecode, BrokenFilesAreRefused)
{
    const std::string good = rgba2x2(zlibStored(Raw2x2));
    const std::string z = zlibStored(Raw2x2);
    std::string badCrc = good;
    badCrc[good.size() - 13] ^= 1; // the last byte of the IDAT's CRC (before IEND's 12 bytes)
    std::string pastTheEnd = good;
    // The length's low byte goes from 29 to 127, more than what is left of the 86-byte file.
    pastTheEnd[33 + 3] = static_cast<char>(0x7F); // the IDAT's length, just after the IHDR chunk

    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each entry changes one thing in a good file or builds one around a single fault, named in
    // its text.
    const Case cases[] = {
        {"empty", ""},
        {"no signature", good.substr(8)},
        {"bad zlib method", rgba2x2("\x79\x01" + z.substr(2))},
        {"bad zlib check bits", rgba2x2("\x78\x02" + z.substr(2))},
        {"zlib preset dictionary", rgba2x2("\x78\x20" + z.substr(2))},
        {"bad Adler-32", rgba2x2(z.substr(0, z.size() - 1) + static_cast<char>(z.back() ^ 1))},
        {"no Adler-32", rgba2x2(z.substr(0, z.size() - 4))},
        {"reserved block type", rgba2x2(deflateFixed([](Bits& b) { b.put(0, 0); }).replace(2, 1, "\x07"))},
        {"stored length and its complement disagree", rgba2x2(z.substr(0, 5) + "\x12" + z.substr(6))},
        {"image data one row short", rgba2x2(zlibStored(Raw2x2.substr(0, 9)))},
        {"image data one byte short", rgba2x2(zlibStored(Raw2x2.substr(0, 17)))},
        {"image data one row too long", rgba2x2(zlibStored(Raw2x2 + Raw2x2.substr(0, 9)))},
        {"filter type 5", rgba2x2(zlibStored("\x05" + Raw2x2.substr(1)))},
        {"a distance back past the start", rgba2x2(deflateFixed([](Bits& b) {
             // Fixed codes for literals 0 to 143 are 8 bits long and start at 0x30, so 'a' (0x61)
             // is written as 0x91.
             b.code(0x30 + 'a', 8); // literal 'a'
             b.code(1, 7);          // length 3
             b.code(1, 5);          // distance 2, one byte further back than there is
             b.code(0, 7);          // end of block
         }))},
        {"distance code 30", rgba2x2(deflateFixed([](Bits& b) {
             b.code(0x30 + 'a', 8);
             b.code(1, 7);
             // Fixed distance codes are 5 bits long, so 30 can be written, but the format gives it
             // no distance.
             b.code(30, 5);
         }))},
        {"length code 286", rgba2x2(deflateFixed([](Bits& b) { b.code(0xC0 + 6, 8); }))},
        {"more literals than the image holds", rgba2x2(deflateFixed([](Bits& b) {
             // The picture holds 18 bytes, two rows of a filter byte and eight colour bytes; this
             // is one more.
             for (int i = 0; i < 19; ++i)
                 b.code(0x30, 8);
             b.code(0, 7);
         }))},
        {"the code-length code over-subscribed", rgba2x2(deflateDynamic([](Bits& b) {
             // The header stores each count less its minimum: 257 literal codes, 1 distance code,
             // 4 code-length codes. So 0 means 257 and 15 means 19.
             b.put(0, 5);  // 257 literal codes
             b.put(0, 5);  // 1 distance code
             b.put(15, 4); // all 19 code-length codes
             // Only two codes of one bit can exist, and here all 19 symbols ask for one.
             for (int i = 0; i < 19; ++i)
                 b.put(1, 3);
         }))},
        {"a repeat of the previous length with none before it", rgba2x2(deflateDynamic([](Bits& b) {
             b.put(0, 5);
             b.put(0, 5);
             // The lengths of the code-length codes come in a fixed order that begins 16, 17, 18,
             // 0, so four are the fewest that can describe these symbols.
             b.put(0, 4);  // 4 code-length codes: for 16, 17, 18 and 0
             b.put(1, 3);  // 16: one bit
             b.put(0, 3);  // 17
             b.put(0, 3);  // 18
             b.put(1, 3);  // 0: one bit
             // Codes of equal length are given out in the order of their symbols: 0 gets code 0
             // and 16 gets code 1.
             b.code(1, 1); // 16 first: repeat what is not there
             // The two extra bits of symbol 16 give the repeat count less 3.
             b.put(0, 2);
         }))},
        {"no end-of-block code", rgba2x2(deflateDynamic([](Bits& b) {
             b.put(0, 5);
             b.put(0, 5);
             b.put(0, 4); // code lengths for 16, 17, 18 and 0: 0 is code 0, 18 code 1
             b.put(0, 3);
             b.put(0, 3);
             b.put(1, 3);
             b.put(1, 3);
             b.code(1, 1);
             // Symbol 18 repeats zero 11 times plus its 7 extra bits: 11 + 127 = 138.
             b.put(127, 7); // 138 zeros
             b.code(1, 1);
             // 138 + 120 is exactly the 257 + 1 lengths declared, so the counts are right and only
             // the missing code for symbol 256 is wrong.
             b.put(109, 7); // 120 zeros: all 258 lengths 0
         }))},
        {"repeated lengths past the last code", rgba2x2(deflateDynamic([](Bits& b) {
             b.put(0, 5);
             b.put(0, 5);
             b.put(0, 4);
             b.put(0, 3);
             b.put(0, 3);
             b.put(1, 3);
             b.put(1, 3);
             b.code(1, 1);
             b.put(127, 7);
             b.code(1, 1);
             // The same header as in the case above; only this second run is longer, and it passes
             // the end by 18.
             b.put(127, 7); // 276 of 258
         }))},
        {"literal code lengths over-subscribed", rgba2x2(deflateDynamic([](Bits& b) {
             b.put(0, 5);
             b.put(0, 5);
             b.put(14, 4); // 18 code-length codes: 1 is code 0, 0 code 10, 18 code 11
             // In the format's fixed order the third place is symbol 18, the fourth symbol 0 and
             // the eighteenth symbol 1. The shorter code goes to 1, then 0 comes before 18.
             const int lengths[18] = {0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
             for (int length : lengths)
                 b.put(static_cast<std::uint32_t>(length), 3);
             b.code(0, 1); // literals 0 and 1: one bit
             b.code(0, 1);
             b.code(3, 2);
             b.put(127, 7); // 138 zeros
             b.code(3, 2);
             // 2 + 138 + 116 = 256 lengths so far, so the next one belongs to symbol 256, the end
             // of a block.
             b.put(105, 7); // 116 zeros, up to 255
             b.code(0, 1);  // end of block: one bit too, a third code of one bit
             b.code(0, 1);  // the distance code
         }))},
        {"input ends inside a block", rgba2x2(deflateFixed([](Bits& b) { b.code(0x30, 8); }).substr(0, 3))},
        {"a chunk's length past the end", pastTheEnd},
        {"a chunk length above 2^31", good.substr(0, 33) + std::string("\x80\0\0\x10", 4) + good.substr(37)},
        {"critical chunk with a bad CRC", badCrc},
        {"unknown critical chunk", Signature + ihdr(2, 2) + chunk("ZZZZ", "") + chunk("IDAT", z) + chunk("IEND", "")},
        {"a chunk name that is not letters",
         Signature + ihdr(2, 2) + chunk("a1bc", "") + chunk("IDAT", z) + chunk("IEND", "")},
        {"no IEND", good.substr(0, good.size() - 12)},
        {"IEND before any image data", Signature + ihdr(2, 2) + chunk("IEND", "")},
        {"IHDR not first", Signature + chunk("tEXt", "a") + ihdr(2, 2) + chunk("IDAT", z) + chunk("IEND", "")},
        {"two IHDR", Signature + ihdr(2, 2) + ihdr(2, 2) + chunk("IDAT", z) + chunk("IEND", "")},
        {"IHDR of 12 bytes",
         Signature + chunk("IHDR", ihdr(2, 2).substr(8, 12)) + chunk("IDAT", z) + chunk("IEND", "")},
        {"IDAT chunks not one after the other", Signature + ihdr(2, 2) + chunk("IDAT", z.substr(0, 4)) +
                                                    chunk("tEXt", "a") + chunk("IDAT", z.substr(4)) +
                                                    chunk("IEND", "")},
        {"width 0", Signature + ihdr(0, 2) + chunk("IDAT", z) + chunk("IEND", "")},
        {"height 0", Signature + ihdr(2, 0) + chunk("IDAT", z) + chunk("IEND", "")},
        {"width 2049", Signature + ihdr(2049, 2) + chunk("IDAT", z) + chunk("IEND", "")},
        {"height 2049", Signature + ihdr(2, 2049) + chunk("IDAT", z) + chunk("IEND", "")},
        {"sides of 2^31 - 1", Signature + ihdr(0x7FFFFFFF, 0x7FFFFFFF) + chunk("IDAT", z) + chunk("IEND", "")},
        {"sides of 2^32 - 1", Signature + ihdr(0xFFFFFFFF, 0xFFFFFFFF) + chunk("IDAT", z) + chunk("IEND", "")},
        {"RGB of 4 bits", Signature + ihdr(2, 2, 4, 2) + chunk("IDAT", z) + chunk("IEND", "")},
        {"palette of 16 bits", Signature + ihdr(2, 2, 16, 3) + chunk("IDAT", z) + chunk("IEND", "")},
        {"colour type 5", Signature + ihdr(2, 2, 8, 5) + chunk("IDAT", z) + chunk("IEND", "")},
        {"interlace method 2", Signature + ihdr(2, 2, 8, 6, 2) + chunk("IDAT", z) + chunk("IEND", "")},
        {"palette picture without PLTE",
         Signature + ihdr(2, 2, 8, 3) + chunk("IDAT", zlibStored(std::string("\0\0\0\0\0\0", 6))) + chunk("IEND", "")},
        {"PLTE of 4 bytes", Signature + ihdr(2, 2, 8, 3) + chunk("PLTE", "abcd") +
                                chunk("IDAT", zlibStored(std::string("\0\0\0\0\0\0", 6))) + chunk("IEND", "")},
    };
    for (const Case& c : cases) {
        DecodedImage image;
        // A value that no case would give, to show that a refusal clears the image and does not
        // just leave it alone.
        image.width = 99;
        EXPECT_FALSE(decodePngImage(c.bytes, image)) << c.what;
        EXPECT_EQ(image.width, 0) << c.what;
        EXPECT_TRUE(image.argb.empty()) << c.what;
    }
}

TEST(PngDecode, AFileCutShortAnywhereIsRefused)
{
    // One plain RGBA picture, and one interlaced palette picture with 16 colours and 5 alpha
    // entries, so the cuts also fall inside PLTE and tRNS.
    for (const PngSpec& s : {PngSpec{33, 17, PNG_COLOR_TYPE_RGBA, 8, false},
                             PngSpec{33, 17, PNG_COLOR_TYPE_PALETTE, 4, true, PNG_ALL_FILTERS, 9, 0, 16, 5}}) {
        const std::string bytes = writePng(s, 7);
        ASSERT_GT(bytes.size(), 100u);
        DecodedImage image;
        // The whole file has to decode first; only then does a refusal below come from the cut.
        ASSERT_TRUE(decodePngImage(bytes, image));
        // Runs from the empty file to one that lacks just the last byte of IEND's CRC. Even with
        // every pixel present, the file must be complete.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
            ASSERT_FALSE(decodePngImage(bytes.substr(0, cut), image)) << "cut at " << cut << " of " << bytes.size();
    }
}

TEST(PngDecode, ADamagedAncillaryChunkIsIgnoredAndTheCrcCheckCanBeLeftOut)
{
    const std::string z = zlibStored(Raw2x2);
    std::string text = chunk("tEXt", "a");
    // Damages the CRC alone; the chunk's name, length and text stay right.
    text.back() ^= 1;
    DecodedImage image;
    EXPECT_TRUE(decodePngImage(Signature + ihdr(2, 2) + text + chunk("IDAT", z) + chunk("IEND", ""), image));
    EXPECT_EQ(image.argb[1], 0x80405060u);

    // A palette's tRNS with a bad CRC is ignored with it: every pixel stays opaque.
    std::string alphas = chunk("tRNS", std::string(1, '\0'));
    alphas.back() ^= 1;
    // The palette has one colour, and the image data below is index 0 throughout, so a single tRNS
    // entry decides the alpha of every pixel.
    const std::string palette = Signature + ihdr(2, 2, 8, 3) + chunk("PLTE", "\x10\x20\x30");
    // Two rows of three bytes each: the filter byte and two 8-bit indices.
    const std::string data = chunk("IDAT", zlibStored(std::string("\0\0\0\0\0\0", 6))) + chunk("IEND", "");
    ASSERT_TRUE(decodePngImage(palette + alphas + data, image));
    EXPECT_EQ(image.argb[0], 0xFF102030u);
    ASSERT_TRUE(decodePngImage(palette + chunk("tRNS", std::string(1, '\0')) + data, image));
    // The same chunk with a good CRC does make the pixel transparent, which shows that it was the
    // CRC that had it ignored above. The colour stays, as alpha is straight.
    EXPECT_EQ(image.argb[0], 0x00102030u);

    std::string badIdat = Signature + ihdr(2, 2) + chunk("IDAT", z) + chunk("IEND", "");
    // The last byte of the IDAT's CRC: 33 bytes before the chunk, 8 for its length and name, then
    // the data and three more.
    badIdat[33 + 8 + z.size() + 3] ^= 1;
    EXPECT_FALSE(decodePngImage(badIdat, image));
    // The zlib stream itself is untouched, so the picture can be decoded once the chunk CRCs are
    // left out of account. The same bytes are refused just above.
    EXPECT_TRUE(
        pngdecode::decodeIgnoringCrcs(reinterpret_cast<const std::uint8_t*>(badIdat.data()), badIdat.size(), image));
    EXPECT_EQ(image.argb[1], 0x80405060u);
}

} // namespace
} // namespace padly
