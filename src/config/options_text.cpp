// The options file's bytes as the C runtime's text mode shows them to the program, and back. Done here
// rather than through the runtime so that every platform reads and writes the same bytes, and so that
// nothing of the user's file is lost: long lines stay whole, NUL bytes stay in their line, and what the
// program does not read (lines from 200 on, everything from a 0x1A byte on) is kept raw. A file saved as
// UTF-16 (Notepad's "Unicode") is read as the text it holds, and a file of CR-only line ends as lines; both
// are written back as they came.
#include "config/options_file.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace padly {

namespace {

constexpr char EndOfText = '\x1A';

bool isCSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool startsWith(const std::string& bytes, const char* prefix, std::size_t length)
{
    return bytes.size() >= length && std::memcmp(bytes.data(), prefix, length) == 0;
}

TextEncoding encodingOf(const std::string& bytes)
{
    if (startsWith(bytes, "\xFF\xFE", 2))
        return TextEncoding::Utf16Le;
    if (startsWith(bytes, "\xFE\xFF", 2))
        return TextEncoding::Utf16Be;
    return TextEncoding::Bytes;
}

void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its BOM as UTF-8. A surrogate without its partner becomes the three bytes of its own code, so
// that it is written back as it was.
std::string fromUtf16(const std::string& bytes, bool bigEnd)
{
    std::string text;
    text.reserve(bytes.size());
    auto unit = [&](std::size_t at) {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<std::uint32_t>(bigEnd ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        std::uint32_t c = unit(at);
        if (c >= 0xD800 && c < 0xDC00 && at + 3 < bytes.size()) {
            const std::uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        appendUtf8(text, c);
    }
    return text;
}

std::string toUtf16(const std::string& text, bool bigEnd)
{
    std::string out = bigEnd ? "\xFE\xFF" : "\xFF\xFE";
    out.reserve(2 + 2 * text.size());
    auto unit = [&](std::uint32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEnd ? high : low;
        out += bigEnd ? low : high;
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::uint32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        bool whole = length == 1 || at + length <= text.size();
        for (std::size_t i = 1; whole && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (c > 0x10FFFF)
            whole = false;
        if (!whole) {
            // Never made by the reading; a byte of another encoding stands for the character of its value.
            c = lead;
            at += 1;
        } else {
            at += length;
        }
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

} // namespace

const char* unreadEncoding(const std::string& bytes)
{
    if (startsWith(bytes, "\xFF\xFE\0\0", 4) || startsWith(bytes, "\0\0\xFE\xFF", 4))
        return "UTF-32";
    if (encodingOf(bytes) != TextEncoding::Bytes && bytes.size() % 2 != 0)
        return "UTF-16 cut off in the middle of a character";
    return nullptr;
}

bool parseOptionsText(const std::string& bytes, OptionsFile& file)
{
    if (unreadEncoding(bytes) != nullptr)
        return false;
    const TextEncoding encoding = encodingOf(bytes);
    const std::string decoded =
        encoding == TextEncoding::Bytes ? std::string() : fromUtf16(bytes, encoding == TextEncoding::Utf16Be);
    const std::string& text = encoding == TextEncoding::Bytes ? bytes : decoded;
    for (auto& slot : file.slots)
        slot.clear();
    file.tail.clear();
    file.encoding = encoding;
    // CR alone ends the lines only of a file that has no LF at all (the old Mac's line ends); elsewhere a lone
    // CR is a character of its line, as the C runtime reads it.
    const std::size_t end = text.find(EndOfText);
    const std::string_view read(text.data(), end == std::string::npos ? text.size() : end);
    file.crLineEnds = read.find('\n') == std::string_view::npos && read.find('\r') != std::string_view::npos;

    std::size_t at = 0;
    std::size_t n = text.size();
    for (int slot = 0; slot < OptionsSlotCount && at < n && text[at] != EndOfText; ++slot) {
        std::string& line = file.slots[static_cast<std::size_t>(slot)];
        while (at < n && text[at] != EndOfText) {
            char c = text[at];
            if (c == '\r' && file.crLineEnds) {
                c = '\n';
            } else if (c == '\r' && at + 1 < n && text[at + 1] == '\n') {
                ++at; // CR LF reads as LF; a lone CR stays
                continue;
            }
            line.push_back(c);
            ++at;
            if (c == '\n')
                break;
        }
    }
    file.tail.assign(text, at, std::string::npos);
    return true;
}

std::string renderOptionsText(const OptionsFile& file)
{
    std::string out;
    std::size_t size = file.tail.size();
    for (const auto& slot : file.slots)
        size += slot.size() + 2;
    out.reserve(size);
    for (const auto& slot : file.slots) {
        for (char c : slot) {
            if (c == '\n' && file.crLineEnds) {
                c = '\r';
            } else if (c == '\n') {
                out.push_back('\r');
            }
            out.push_back(c);
        }
    }
    out += file.tail;
    if (file.encoding == TextEncoding::Bytes)
        return out;
    return toUtf16(out, file.encoding == TextEncoding::Utf16Be);
}

std::int32_t readNumber(const std::string& line)
{
    // The C runtime sees the line up to its first NUL.
    const char* p = line.c_str();
    while (isCSpace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Accumulate toward the sign's own limit, so -2147483648 is read exactly; beyond it, saturate.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > limit)
            value = limit; // keep reading the digits: they are all part of the number
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace padly
