#include "config/key_name_hints.h"

#include "config/key_name_table.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace padly {

namespace {

// Names from other programs and keyboards for keys the table names otherwise.
struct Alias {
    const char* word; // upper case
    const char* name;
};
constexpr Alias Aliases[] = {
    {"ESC", "ESCAPE"},       {"RETURN", "ENTER"}, {"CONTROL", "CTRL"},     {"LCTRL", "CTRL"},
    {"RCTRL", "CTRL"},       {"LSHIFT", "SHIFT"}, {"RSHIFT", "SHIFT"},     {"LALT", "ALT"},
    {"RALT", "ALT"},         {"MENU", "ALT"},     {"BACKSPACE", "BACK"},   {"BKSP", "BACK"},
    {"DEL", "DELETE"},       {"INS", "INSERT"},   {"PAGEUP", "PRIOR"},     {"PGUP", "PRIOR"},
    {"PAGEDOWN", "NEXT"},    {"PGDN", "NEXT"},    {"CAPSLOCK", "CAPITAL"}, {"CAPS", "CAPITAL"},
    {"SPACEBAR", "SPACE"},   {"WIN", "LWIN"},     {"WINDOWS", "LWIN"},     {"PRINTSCREEN", "SNAPSHOT"},
    {"PRTSC", "SNAPSHOT"},   {"ARROWUP", "UP"},   {"ARROWDOWN", "DOWN"},   {"ARROWLEFT", "LEFT"},
    {"ARROWRIGHT", "RIGHT"},
};

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char upperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperCase(c);
    return out;
}

// Are the two the same but for the case of their letters?
bool sameButCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperCase(a[i]) != upperCase(b[i]))
            return false;
    }
    return true;
}

bool isName(std::string_view word)
{
    const KeyNameEntry* entries = keyNameEntries();
    for (int i = 0; i < KeyNameCount; ++i) {
        if (word == entries[i].name || (entries[i].alternative && word == entries[i].alternative))
            return true;
    }
    return false;
}

// Edits (insert, delete, change, swap of two neighbours) that turn a into b, on the upper case of both, or
// limit + 1 once they are sure to be more than limit. Words and names are short (a word is at most
// MaxShownWordLength characters when it comes here): three rows on the stack serve.
std::size_t distance(std::string_view a, std::string_view b, std::size_t limit)
{
    constexpr std::size_t Longest = MaxShownWordLength + 1;
    if (a.size() > Longest || b.size() > Longest)
        return Longest;
    std::size_t before[Longest + 1] = {}, previous[Longest + 1] = {}, row[Longest + 1] = {};
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = upperCase(a[i - 1]) == upperCase(b[j - 1]) ? 0 : 1;
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + change});
            if (i > 1 && j > 1 && upperCase(a[i - 1]) == upperCase(b[j - 2]) &&
                upperCase(a[i - 2]) == upperCase(b[j - 1]))
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        // No row's least value is below the one before it's, so once a row is past the limit the distance is.
        if (*std::min_element(row, row + b.size() + 1) > limit)
            return limit + 1;
        std::copy(previous, previous + b.size() + 1, before);
        std::copy(row, row + b.size() + 1, previous);
    }
    return previous[b.size()];
}

// The name a word stands for when only its case is wrong, when another program's name for the key is used,
// or when it is one or two letters off a longer name.
std::string nameMeant(std::string_view word)
{
    const std::string key = upper(word);
    const KeyNameEntry* entries = keyNameEntries();
    for (int i = 0; i < KeyNameCount; ++i) {
        for (const char* name : {entries[i].name, entries[i].alternative}) {
            if (name && sameButCase(name, key))
                return name;
        }
    }
    for (const Alias& a : Aliases) {
        if (key == a.word)
            return a.name;
    }
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
        return "N" + key; // the digit keys of the main block
    // A close spelling: one edit off a name of three or more letters, two off one of six or more; the
    // closest wins, the first in the table among equals. Short words and names are too close to each other
    // to guess.
    if (key.size() < 3)
        return "";
    std::string best;
    std::size_t bestDistance = 3;
    for (int i = 0; i < KeyNameCount; ++i) {
        for (const char* name : {entries[i].name, entries[i].alternative}) {
            if (!name || std::strlen(name) < 3)
                continue;
            const std::size_t length = std::strlen(name);
            const std::size_t allowed = length >= 6 ? 2 : 1;
            // Each edit changes the length by at most one: a name whose length is further off is never close.
            if (key.size() > length + allowed || length > key.size() + allowed)
                continue;
            const std::size_t d = distance(key, name, allowed);
            if (d <= allowed && d < bestDistance) {
                best = name;
                bestDistance = d;
            }
        }
    }
    return best;
}

// "CTRL+a" or "SHIFT-TAB": names joined as other programs write a chord. Padly reads the "+" or "-" as a
// keypad key; the names apart are meant.
std::string namesApart(std::string_view word)
{
    if (word.find_first_of("+-") == std::string_view::npos)
        return "";
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= word.size(); ++i) {
        if (i == word.size() || word[i] == '+' || word[i] == '-') {
            if (i == start)
                return "";
            const std::string_view part = word.substr(start, i - start);
            std::string name = isName(part) ? std::string(part) : nameMeant(part);
            if (name.empty())
                return "";
            parts.push_back(name);
            start = i + 1;
        }
    }
    if (parts.size() < 2)
        return "";
    std::string out = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i)
        out += " " + parts[i];
    return out;
}

} // namespace

std::vector<UnknownKeyWord> unknownKeyWords(const std::string& line)
{
    const std::string_view text(line.c_str(), std::strlen(line.c_str()));
    std::vector<UnknownKeyWord> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        std::size_t end = i;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        if (end > i) {
            const std::string_view word = text.substr(i, end - i);
            if (!isName(word)) {
                if (out.size() == MaxUnknownKeyWords)
                    break;
                // No name is near this long; such a word is shown cut, and nothing is guessed for it.
                const bool tooLong = word.size() > MaxShownWordLength;
                std::string meant = tooLong ? "" : namesApart(word);
                if (meant.empty() && !tooLong)
                    meant = nameMeant(word);
                out.push_back(
                    {tooLong ? std::string(word.substr(0, MaxShownWordLength)) + "..." : std::string(word), meant});
            }
        }
        i = end;
    }
    return out;
}

std::string unknownKeyWordText(int row, const UnknownKeyWord& w)
{
    std::string text = "key row " + std::to_string(row) + ": \"" + w.word + "\" is not a key name";
    if (!w.meant.empty())
        text += "; did you mean \"" + w.meant + "\"?";
    return text;
}

std::size_t spellingDistance(std::string_view a, std::string_view b, std::size_t limit)
{
    return distance(a, b, limit);
}

} // namespace padly
