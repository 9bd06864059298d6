#include "config/toml_guard.h"

#include <cstddef>

namespace padly {

namespace {

bool ascii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

} // namespace

bool tomlParserMayRead(const std::string& bytes, int& line, std::string& why)
{
    enum class In { Nothing, Comment, Basic, Literal, LongBasic, LongLiteral };
    In in = In::Nothing;
    line = 1;
    const std::size_t size = bytes.size();
    // A byte order mark at the start is not read as text.
    std::size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // The length of the run of `quote` characters at `at`.
    const auto run = [&](std::size_t at, char quote) {
        std::size_t n = 0;
        while (at + n < size && bytes[at + n] == quote)
            ++n;
        return n;
    };
    while (i < size) {
        const char c = bytes[i];
        if (c == '\n')
            ++line;
        switch (in) {
        case In::Nothing:
            if (!ascii(c)) {
                why = "a character beyond ASCII outside a text in quotes and a comment";
                return false;
            }
            if (c == '#') {
                in = In::Comment;
            } else if (c == '"' || c == '\'') {
                const bool longText = run(i, c) >= 3;
                in = c == '"' ? (longText ? In::LongBasic : In::Basic) : (longText ? In::LongLiteral : In::Literal);
                i += longText ? 3 : 1;
                continue;
            }
            break;
        case In::Comment:
            if (c == '\n')
                in = In::Nothing;
            break;
        case In::Basic:
            if (c == '\\' && i + 1 < size && bytes[i + 1] != '\n') {
                i += 2; // the escaped character, whatever it is
                continue;
            }
            if (c == '"' || c == '\n')
                in = In::Nothing;
            break;
        case In::Literal:
            if (c == '\'' || c == '\n')
                in = In::Nothing;
            break;
        case In::LongBasic:
            if (c == '\\') {
                // An escape, or a line-ending backslash and the white space and line ends after it.
                std::size_t next = i + 1;
                while (next < size &&
                       (bytes[next] == ' ' || bytes[next] == '\t' || bytes[next] == '\r' || bytes[next] == '\n')) {
                    if (bytes[next] == '\n')
                        ++line;
                    ++next;
                }
                if (next < size && !ascii(bytes[next])) {
                    why = "a character beyond ASCII right after a backslash in a \"\"\" text";
                    return false;
                }
                i = next == i + 1 ? next + 1 : next;
                continue;
            }
            [[fallthrough]];
        case In::LongLiteral:
            if (c == (in == In::LongBasic ? '"' : '\'')) {
                // Up to two quotes before the closing three belong to the text.
                const std::size_t n = run(i, c);
                if (n >= 3) {
                    in = In::Nothing;
                    i += n < 5 ? n : 5;
                    continue;
                }
                i += n;
                continue;
            }
            break;
        }
        ++i;
    }
    return true;
}

} // namespace padly
