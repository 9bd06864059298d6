#include "config/toml_guard.h"

#include <cstdint>
#include <vector>

namespace padly {

namespace {

// The stand-ins, of two and of three bytes: characters the parser's table answers for without fault.
constexpr char ShortStandIn[] = "\xDF\xBF";    // U+07FF
constexpr char LongStandIn[] = "\xEE\x80\x80"; // U+E000

bool continuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The character of a well-formed two- or three-byte sequence at `at`, and its length; 0 for any other.
std::uint32_t decoded(const std::string& bytes, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const std::size_t left = bytes.size() - at;
    if (byte(0) >= 0xC2 && byte(0) <= 0xDF && left >= 2 && continuation(byte(1))) {
        length = 2;
        return (static_cast<std::uint32_t>(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    }
    if (byte(0) >= 0xE0 && byte(0) <= 0xEF && left >= 3 && continuation(byte(1)) && continuation(byte(2))) {
        // Neither a longer form of a shorter character nor a surrogate.
        if ((byte(0) == 0xE0 && byte(1) < 0xA0) || (byte(0) == 0xED && byte(1) >= 0xA0))
            return 0;
        length = 3;
        return (static_cast<std::uint32_t>(byte(0) & 0x0F) << 12) | (static_cast<std::uint32_t>(byte(1) & 0x3F) << 6) |
               (byte(2) & 0x3F);
    }
    return 0;
}

// The characters for which the parser's white space table reaches its "unreachable" branch: those of its
// blocks 0, 11 and 63 of 0x3FA characters from U+00A0 but for the three it names. The stand-ins themselves are
// replaced too, so that each one in a parsed text stands for a character of the file.
bool replaced(std::uint32_t c)
{
    if (c == 0x07FF || c == 0xE000)
        return true;
    if (c < 0xA0 || c > 0xFEFF || c == 0xA0 || c == 0x3000 || c == 0xFEFF)
        return false;
    const std::uint32_t block = (c - 0xA0) / 0x3FA;
    return block == 0 || block == 11 || block == 63;
}

} // namespace

std::string tomlParserText(const std::string& bytes)
{
    std::string out = bytes;
    for (std::size_t i = 0; i < out.size();) {
        std::size_t length = 1;
        const std::uint32_t c = static_cast<unsigned char>(out[i]) >= 0x80 ? decoded(bytes, i, length) : 0;
        if (c != 0 && replaced(c))
            out.replace(i, length, length == 2 ? ShortStandIn : LongStandIn);
        i += length;
    }
    return out;
}

std::string withOriginalCharacters(const std::string& parsed, const std::string& bytes, std::size_t begin,
                                   std::size_t end)
{
    std::vector<std::string> shortOnes, longOnes;
    for (std::size_t i = begin; i < end && i < bytes.size();) {
        std::size_t length = 1;
        const std::uint32_t c = static_cast<unsigned char>(bytes[i]) >= 0x80 ? decoded(bytes, i, length) : 0;
        if (c != 0 && replaced(c))
            (length == 2 ? shortOnes : longOnes).push_back(bytes.substr(i, length));
        i += length;
    }
    if (shortOnes.empty() && longOnes.empty())
        return parsed;
    std::string out;
    std::size_t nextShort = 0, nextLong = 0;
    for (std::size_t i = 0; i < parsed.size();) {
        if (parsed.compare(i, 2, ShortStandIn) == 0) {
            if (nextShort == shortOnes.size())
                return parsed;
            out += shortOnes[nextShort++];
            i += 2;
        } else if (parsed.compare(i, 3, LongStandIn) == 0) {
            if (nextLong == longOnes.size())
                return parsed;
            out += longOnes[nextLong++];
            i += 3;
        } else {
            out += parsed[i++];
        }
    }
    return nextShort == shortOnes.size() && nextLong == longOnes.size() ? out : parsed;
}

} // namespace padly
