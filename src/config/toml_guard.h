// Text that the TOML parser (toml++ 3.3, as Debian ships it) must not be given. It asks whether a character is
// white space by a table that reaches undefined behaviour for some characters beyond ASCII (its issues 190 and
// 295, mended after that release): any such character where the parser skips white space, that is outside a
// text in quotes and a comment, or right after a backslash in a """ text. Outside quotes and comments such a
// character is no TOML anyway; after a backslash in a """ text it is rare. Both are refused before the parser
// sees them, by a scan that follows TOML's quotes and comments as the parser does.
#pragma once

#include <string>

namespace padly {

// True when the parser may read the bytes; else false, with the line (1-based) and what is wrong.
bool tomlParserMayRead(const std::string& bytes, int& line, std::string& why);

} // namespace padly
