// What the TOML parser (toml++ 3.3, as Debian ships it) is given in place of a file's bytes. It asks whether a
// character is white space by a table that reaches undefined behaviour for some characters beyond ASCII (among
// them most of Latin-1, Greek and Cyrillic; its issues 190 and 295, mended after that release) wherever it
// skips white space or looks for the end of a value. Those characters stand only in texts and comments of a
// good file, so each is given to the parser as a stand-in of the same length in bytes (so that every line,
// column and offset stays the same), and the texts the reader uses get theirs back.
#pragma once

#include <cstddef>
#include <string>

namespace padly {

// The bytes with every such character as its stand-in; bytes that are no UTF-8 stay as they are (the parser
// refuses them).
std::string tomlParserText(const std::string& bytes);

// A text the parser read from bytes [begin, end) of the file, with the characters the stand-ins took the place
// of; as it is when they cannot be told apart (a stand-in the file wrote as an escape).
std::string withOriginalCharacters(const std::string& parsed, const std::string& bytes, std::size_t begin,
                                   std::size_t end);

} // namespace padly
