// The options file's bytes as the C runtime's text mode shows them to the program, and back. Done here
// rather than through the runtime so that every platform reads and writes the same bytes, and so that
// nothing of the user's file is lost: long lines stay whole, NUL bytes stay in their line, and what the
// program does not read (lines from 200 on, everything from a 0x1A byte on) is kept raw.
#include "config/options_file.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace padly {

namespace {

constexpr char EndOfText = '\x1A';

bool isCSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

void parseOptionsText(const std::string& bytes, OptionsFile& file)
{
    for (auto& slot : file.slots)
        slot.clear();
    file.tail.clear();

    std::size_t at = 0;
    std::size_t n = bytes.size();
    for (int slot = 0; slot < OptionsSlotCount && at < n && bytes[at] != EndOfText; ++slot) {
        std::string& line = file.slots[static_cast<std::size_t>(slot)];
        while (at < n && bytes[at] != EndOfText) {
            char c = bytes[at];
            if (c == '\r' && at + 1 < n && bytes[at + 1] == '\n') {
                ++at; // CR LF reads as LF; a lone CR stays
                continue;
            }
            line.push_back(c);
            ++at;
            if (c == '\n')
                break;
        }
    }
    file.tail.assign(bytes, at, std::string::npos);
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
            if (c == '\n')
                out.push_back('\r');
            out.push_back(c);
        }
    }
    out += file.tail;
    return out;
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
