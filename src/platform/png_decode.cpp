#include "platform/png_decode.h"

#include "platform/image_header.h"

#include <array>
#include <cstring>

namespace padly {

namespace {

// ---- inflate (zlib's deflate format): stored, fixed and dynamic Huffman blocks -------------------------

constexpr int MaxCodeBits = 15;
constexpr int MaxLiteralCodes = 286;
constexpr int MaxDistanceCodes = 30;
constexpr int FixedLiteralCodes = 288;

// Codes of up to this many bits are found with one look-up of the next bits; longer ones bit by bit.
constexpr int FastBits = 9;

// A canonical Huffman code: how many codes of each length, and the symbols in code order; and for each
// value of the next FastBits bits (first bit lowest), the symbol and length of the code they begin with, or
// length 0 when that code is longer (or no code).
struct Huffman {
    std::uint16_t count[MaxCodeBits + 1];
    std::uint16_t symbol[FixedLiteralCodes];
    std::uint16_t fast[1 << FastBits];
};

// Builds the code from the code lengths of n symbols. Negative: over-subscribed (no code); 0: complete;
// positive: incomplete (usable only when a single code is defined).
int buildHuffman(Huffman& h, const std::uint8_t* lengths, int n)
{
    std::memset(h.count, 0, sizeof h.count);
    for (int symbol = 0; symbol < n; ++symbol)
        ++h.count[lengths[symbol]];
    if (h.count[0] == n)
        return 0; // no codes: complete, and any decode with it fails
    int left = 1;
    for (int length = 1; length <= MaxCodeBits; ++length) {
        left <<= 1;
        left -= h.count[length];
        if (left < 0)
            return left;
    }
    std::uint16_t offsets[MaxCodeBits + 1];
    offsets[1] = 0;
    for (int length = 1; length < MaxCodeBits; ++length)
        offsets[length + 1] = static_cast<std::uint16_t>(offsets[length] + h.count[length]);
    for (int symbol = 0; symbol < n; ++symbol)
        if (lengths[symbol] != 0)
            h.symbol[offsets[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
    // The short codes in the look-up table: codes are numbered in order of length, then of symbol.
    std::memset(h.fast, 0, sizeof h.fast);
    int code = 0, index = 0;
    for (int length = 1; length <= FastBits; ++length) {
        for (int i = 0; i < h.count[length]; ++i, ++code, ++index) {
            int reversed = 0;
            for (int bit = 0; bit < length; ++bit)
                reversed |= ((code >> bit) & 1) << (length - 1 - bit);
            const std::uint16_t entry = static_cast<std::uint16_t>(h.symbol[index] << 4 | length);
            for (int fill = reversed; fill < (1 << FastBits); fill += 1 << length)
                h.fast[fill] = entry;
        }
        code <<= 1;
    }
    return left;
}

constexpr std::uint16_t LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t DistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                            33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Inflates one zlib stream into a buffer of the exact size expected: a stream that would write past its end
// or stops short of it fails. Reading past the input's end sets a flag that every loop checks.
class Inflater {
public:
    Inflater(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize)
        : in_(in), inSize_(inSize), out_(out), outSize_(outSize)
    {
    }

    bool run()
    {
        if (inSize_ < 2)
            return false;
        const unsigned cmf = in_[0], flg = in_[1];
        // Deflate with a window of at most 32 KB, the check bits right, no preset dictionary.
        if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flg) % 31 != 0 || (flg & 0x20) != 0)
            return false;
        inPos_ = 2;
        bool last = false;
        while (!last) {
            last = bits(1) != 0;
            const std::uint32_t type = bits(2);
            if (failed_)
                return false;
            bool ok = false;
            if (type == 0)
                ok = stored();
            else if (type == 1)
                ok = fixed();
            else if (type == 2)
                ok = dynamic();
            if (!ok || failed_)
                return false;
        }
        if (outPos_ != outSize_)
            return false;
        // The Adler-32 of the data, big-endian, from the next whole byte on.
        alignToByte();
        if (inSize_ - inPos_ < 4)
            return false;
        const std::uint32_t stored = static_cast<std::uint32_t>(in_[inPos_]) << 24 |
                                     static_cast<std::uint32_t>(in_[inPos_ + 1]) << 16 |
                                     static_cast<std::uint32_t>(in_[inPos_ + 2]) << 8 | in_[inPos_ + 3];
        return stored == adler32();
    }

private:
    const std::uint8_t* in_;
    std::size_t inSize_;
    std::size_t inPos_ = 0;
    std::uint8_t* out_;
    std::size_t outSize_;
    std::size_t outPos_ = 0;
    // Bits taken from the input and not yet used, the first one lowest (at most 20).
    std::uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
    bool failed_ = false;
    bool haveFixed_ = false;
    Huffman fixedLiterals_{};
    Huffman fixedDistances_{};

    std::uint32_t bits(int need)
    {
        std::uint32_t value = bitBuffer_;
        while (bitCount_ < need) {
            if (inPos_ >= inSize_) {
                failed_ = true;
                return 0;
            }
            value |= static_cast<std::uint32_t>(in_[inPos_++]) << bitCount_;
            bitCount_ += 8;
        }
        bitBuffer_ = value >> need;
        bitCount_ -= need;
        return value & ((1u << need) - 1);
    }

    // Back to the start of the next whole byte: bytes taken into the bit buffer and not used are given back.
    void alignToByte()
    {
        inPos_ -= static_cast<std::size_t>(bitCount_ >> 3);
        bitBuffer_ = 0;
        bitCount_ = 0;
    }

    // The next symbol of the code, or -1 (input ended, or bits that are no code).
    int decode(const Huffman& h)
    {
        while (bitCount_ < FastBits && inPos_ < inSize_) {
            bitBuffer_ |= static_cast<std::uint32_t>(in_[inPos_++]) << bitCount_;
            bitCount_ += 8;
        }
        const std::uint16_t entry = h.fast[bitBuffer_ & ((1u << FastBits) - 1)];
        const int length = entry & 15;
        if (length != 0 && length <= bitCount_) {
            bitBuffer_ >>= length;
            bitCount_ -= length;
            return entry >> 4;
        }
        int code = 0, first = 0, index = 0;
        for (int length = 1; length <= MaxCodeBits; ++length) {
            if (bitCount_ == 0) {
                if (inPos_ >= inSize_) {
                    failed_ = true;
                    return -1;
                }
                bitBuffer_ = in_[inPos_++];
                bitCount_ = 8;
            }
            code |= static_cast<int>(bitBuffer_ & 1);
            bitBuffer_ >>= 1;
            --bitCount_;
            const int count = h.count[length];
            if (code - count < first)
                return h.symbol[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        return -1;
    }

    bool stored()
    {
        alignToByte();
        if (inSize_ - inPos_ < 4)
            return false;
        const std::size_t length = in_[inPos_] | static_cast<std::size_t>(in_[inPos_ + 1]) << 8;
        const std::size_t check = in_[inPos_ + 2] | static_cast<std::size_t>(in_[inPos_ + 3]) << 8;
        inPos_ += 4;
        if (length != (~check & 0xFFFF) || inSize_ - inPos_ < length || outSize_ - outPos_ < length)
            return false;
        std::memcpy(out_ + outPos_, in_ + inPos_, length);
        inPos_ += length;
        outPos_ += length;
        return true;
    }

    bool fixed()
    {
        if (!haveFixed_) {
            std::uint8_t lengths[FixedLiteralCodes];
            int symbol = 0;
            for (; symbol < 144; ++symbol)
                lengths[symbol] = 8;
            for (; symbol < 256; ++symbol)
                lengths[symbol] = 9;
            for (; symbol < 280; ++symbol)
                lengths[symbol] = 7;
            for (; symbol < FixedLiteralCodes; ++symbol)
                lengths[symbol] = 8;
            buildHuffman(fixedLiterals_, lengths, FixedLiteralCodes);
            for (symbol = 0; symbol < MaxDistanceCodes; ++symbol)
                lengths[symbol] = 5;
            buildHuffman(fixedDistances_, lengths, MaxDistanceCodes);
            haveFixed_ = true;
        }
        return codes(fixedLiterals_, fixedDistances_);
    }

    bool dynamic()
    {
        static constexpr std::uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        const int literalCount = static_cast<int>(bits(5)) + 257;
        const int distanceCount = static_cast<int>(bits(5)) + 1;
        const int lengthCodeCount = static_cast<int>(bits(4)) + 4;
        if (failed_ || literalCount > MaxLiteralCodes || distanceCount > MaxDistanceCodes)
            return false;
        std::uint8_t lengths[MaxLiteralCodes + MaxDistanceCodes] = {};
        for (int i = 0; i < lengthCodeCount; ++i)
            lengths[order[i]] = static_cast<std::uint8_t>(bits(3));
        if (failed_)
            return false;
        Huffman lengthCode;
        if (buildHuffman(lengthCode, lengths, 19) != 0)
            return false; // the code of the code lengths must be complete
        const int total = literalCount + distanceCount;
        int index = 0;
        while (index < total) {
            int symbol = decode(lengthCode);
            if (symbol < 0)
                return false;
            if (symbol < 16) {
                lengths[index++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            int times = 0;
            if (symbol == 16) {
                if (index == 0)
                    return false; // nothing to repeat
                repeated = lengths[index - 1];
                times = 3 + static_cast<int>(bits(2));
            } else if (symbol == 17) {
                times = 3 + static_cast<int>(bits(3));
            } else {
                times = 11 + static_cast<int>(bits(7));
            }
            if (failed_ || index + times > total)
                return false;
            while (times-- > 0)
                lengths[index++] = repeated;
        }
        if (lengths[256] == 0)
            return false; // no end-of-block code
        Huffman literals, distances;
        int left = buildHuffman(literals, lengths, literalCount);
        if (left < 0 || (left > 0 && literalCount - literals.count[0] != 1))
            return false;
        left = buildHuffman(distances, lengths + literalCount, distanceCount);
        if (left < 0 || (left > 0 && distanceCount - distances.count[0] != 1))
            return false;
        return codes(literals, distances);
    }

    bool codes(const Huffman& literals, const Huffman& distances)
    {
        for (;;) {
            int symbol = decode(literals);
            if (symbol < 0)
                return false;
            if (symbol < 256) {
                if (outPos_ >= outSize_)
                    return false;
                out_[outPos_++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            if (symbol == 256)
                return true;
            symbol -= 257;
            if (symbol >= 29)
                return false;
            const std::size_t length = LengthBase[symbol] + bits(LengthExtra[symbol]);
            const int distanceSymbol = decode(distances);
            if (distanceSymbol < 0 || distanceSymbol >= MaxDistanceCodes)
                return false;
            const std::size_t distance = DistanceBase[distanceSymbol] + bits(DistanceExtra[distanceSymbol]);
            if (failed_ || distance > outPos_ || length > outSize_ - outPos_)
                return false;
            const std::uint8_t* from = out_ + outPos_ - distance;
            std::uint8_t* to = out_ + outPos_;
            if (distance >= length)
                std::memcpy(to, from, length);
            else
                for (std::size_t i = 0; i < length; ++i)
                    to[i] = from[i]; // byte by byte: the copy overlaps what it writes
            outPos_ += length;
        }
    }

    std::uint32_t adler32() const
    {
        std::uint32_t a = 1, b = 0;
        std::size_t i = 0;
        while (i < outPos_) {
            const std::size_t end = i + 5552 < outPos_ ? i + 5552 : outPos_;
            for (; i < end; ++i) {
                a += out_[i];
                b += a;
            }
            a %= 65521;
            b %= 65521;
        }
        return b << 16 | a;
    }
};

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

const std::array<std::uint32_t, 256>& crcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t crc32(const std::uint8_t* p, std::size_t n)
{
    const auto& table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i)
        c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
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

bool decode(const std::uint8_t* p, std::size_t n, DecodedImage& out, bool checkCrcs)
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
        if (checkCrcs && crc32(type, length + 4) != be32(data + length)) {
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
            compressed.insert(compressed.end(), data, data + length);
        } else if (chunkIs(type, "IEND")) {
            if (!sawData)
                return false;
            break;
        } else if (critical) {
            return false; // a chunk this reader does not know and may not skip
        }
    }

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
    Inflater inflater(compressed.data(), compressed.size(), raw.data(), raw.size());
    if (!inflater.run())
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

namespace pngdecode {
bool decodeIgnoringCrcs(const std::uint8_t* bytes, std::size_t size, DecodedImage& out)
{
    return decode(bytes, size, out, false);
}
} // namespace pngdecode

} // namespace padly
