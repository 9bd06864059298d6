// Where a layout file's controls and their values stand in its bytes, as the TOML parser found them: what the
// writers change the text by.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace padly {

// The text of one value: bytes [begin, end) on line `line`; line 0 when the table has no such value.
struct ValueSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    int line = 0;
};

struct ControlPositions {
    bool isTable = false; // a [[control]] entry that is no table has nothing more
    bool isInline = false;
    // False when one of x, y, width, height is itself a table written with headers or dotted keys, whose text
    // no number can take the place of.
    bool spliceable = true;
    int headerLine = 0;
    // The last line that holds any of the table's keys or values.
    int lastLine = 0;
    // x, y, width, height.
    std::array<ValueSpan, 4> box;
    // Inline tables: just after the opening brace, and the end of the value that ends last (0 when none).
    std::size_t inlineOpen = 0;
    std::size_t lastValueEnd = 0;
    // Every key the table gives a value of its own (not one written as a table with headers or dotted keys),
    // in the parser's order, with that value's text.
    std::vector<std::pair<std::string, ValueSpan>> values;
    // The keys written as tables of their own ([control.key] or key.a = 1), which no value's text can replace.
    std::vector<std::string> tableKeys;
};

constexpr const char* BoxKeys[4] = {"x", "y", "width", "height"};

struct LayoutPositions {
    std::vector<ControlPositions> controls;
    // lineStarts[n] is the offset of line n (1-based); one more entry holds the size of the bytes.
    std::vector<std::size_t> lineStarts;
    // insideValue[n]: line n is a second or later line of a value written over several lines (a multi-line
    // string or array), so a "#" or "[" at its start is text, not a comment or a header.
    std::vector<bool> insideValue;
    // Whether a [[control]] table may be added at the end: the file has no "control" or only [[control]] tables.
    bool appendable = false;

    int lineCount() const { return static_cast<int>(lineStarts.size()) - 2; }
};

// False when the bytes are no TOML.
bool layoutPositions(const std::string& bytes, LayoutPositions& out);

// The line end a file uses: that of its first line, else a line feed.
std::string layoutLineEnd(const std::string& bytes);
// TOML's basic string of a text: quoted, quotes and backslashes escaped, control characters as \uXXXX.
std::string tomlBasicString(const std::string& text);

} // namespace padly
