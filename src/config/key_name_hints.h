// The words of a key row that are no key name, and the name the writer likely meant. A word in the wrong case
// or slightly misspelt is not a key: "A" gives no key at all and "shift" the letters f, h and i, so the reader
// of a row warns about each such word.
#pragma once

#include <string>
#include <vector>

namespace padly {

struct UnknownKeyWord {
    std::string word;
    // The name, or the names apart, that the word most likely stands for; empty when none is close.
    std::string meant;
};

// Every word of the line (runs of characters between blanks, up to a NUL byte) that is not exactly a key name
// or an accepted alternative name, in line order.
std::vector<UnknownKeyWord> unknownKeyWords(const std::string& line);

// The warning for one such word on key row `row`.
std::string unknownKeyWordText(int row, const UnknownKeyWord& w);

} // namespace padly
