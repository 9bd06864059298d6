// The words of a key row that are no key name, and the name the writer likely meant. A word in the wrong case
// or slightly misspelt is not a key: "A" gives no key at all and "shift" the letters f, h and i, so the reader
// of a row warns about each such word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace padly {

struct UnknownKeyWord {
    std::string word;
    // The name, or the names apart, that the word most likely stands for; empty when none is close.
    std::string meant;
};

// A line of any length gives a short list: at most this many words, each shown with at most this many
// characters (a longer one cut and marked "...", with no name guessed).
constexpr std::size_t MaxUnknownKeyWords = 8;
constexpr std::size_t MaxShownWordLength = 40;

// The first words of the line (runs of characters between blanks, up to a NUL byte) that are not exactly a key
// name or an accepted alternative name, in line order.
std::vector<UnknownKeyWord> unknownKeyWords(const std::string& line);

// The warning for one such word on key row `row`.
std::string unknownKeyWordText(int row, const UnknownKeyWord& w);

// The edits (insert, delete, change, swap of two neighbours) that turn one word into the other, letters compared
// without their case, or limit + 1 once there are more than limit. A word longer than MaxShownWordLength + 1
// counts as far from every other.
std::size_t spellingDistance(std::string_view a, std::string_view b, std::size_t limit);

} // namespace padly
