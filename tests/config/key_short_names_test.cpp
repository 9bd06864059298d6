/*
 * Checks the short labels that keyShortName gives for key codes. One test pins exact labels, and
 * the other two split the codes 0 to 255 by the name table: a code in it needs a label that is
 * unique, one to five characters long and free of blanks and lower case, and a code outside it
 * must give an empty string.
 */
#include "config/key_name_table.h"
#include "config/key_names.h"
#include "config/key_short_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace padly {
namespace {

// Characters, not bytes: the arrows take three bytes each.
std::size_t characters(const std::string& text)
{
    std::size_t n = 0;
    // In UTF-8 the bytes after the first of a character have 10 as their top bits, so they are
    // left out. The arrow U+2190 is E2 86 90: only E2 counts, which makes one character.
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

TEST(KeyShortNames, ShowsWhatTheKeyCapSaysInShortForm)
{
    struct Case {
        int code;
        const char* shortName;
    };
    const Case cases[] = {
        {0, ""},       {7, ""},       {-1, ""},      {256, ""},      {1, "LMB"},     {8, "BS"},      {9, "TAB"},
        {13, "ENTER"}, {16, "SHIFT"}, {17, "CTRL"},  {18, "ALT"},    {20, "CAPS"},   {27, "ESC"},    {29, "NCONV"},
        {32, "SPACE"}, {33, "PGUP"},  {34, "PGDN"},  {37, "\u2190"}, {38, "\u2191"}, {39, "\u2192"}, {40, "\u2193"},
        {44, "PRTSC"}, {46, "DEL"},   {48, "0"},     {57, "9"},      {65, "A"},      {90, "Z"},      {96, "NUM0"},
        {105, "NUM9"}, {106, "NUM*"}, {107, "NUM+"}, {108, "SEP"},   {111, "NUM/"},  {112, "F1"},    {123, "F12"},
        {135, "F24"},  {186, ":"},    {187, ";"},    {188, ","},     {192, "@"},     {219, "["},     {220, "|"},
        {222, "^"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyShortName(c.code), c.shortName) << "code " << c.code;
}

TEST(KeyShortNames, EveryNamedKeyHasADistinctShortNameThatFitsAButton)
{
    std::set<std::string> seen;
    const KeyNameEntry* entries = keyNameEntries();
    for (int i = 0; i < KeyNameCount; ++i) {
        const int code = entries[i].code;
        const std::string text = keyShortName(code);
        SCOPED_TRACE(std::string("code ") + std::to_string(code) + " " + entries[i].name);
        EXPECT_GE(characters(text), 1u);
        EXPECT_LE(characters(text), 5u);
        // Lower case would make "a" and "A" read as different keys; blanks would make a label look empty.
        for (unsigned char c : text) {
            // The loop variable is an unsigned char because these functions are undefined for
            // negative values, which the bytes of the arrows would be where char is signed.
            EXPECT_FALSE(std::islower(c));
            EXPECT_FALSE(std::isspace(c));
        }
        EXPECT_TRUE(seen.insert(text).second) << "short name " << text << " used twice";
    }
    // Fails also if two table entries share a code, since both would give the same label.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(KeyNameCount));
}

TEST(KeyShortNames, CodesWithoutANameHaveNoShortName)
{
    std::set<int> named;
    const KeyNameEntry* entries = keyNameEntries();
    for (int i = 0; i < KeyNameCount; ++i)
        named.insert(entries[i].code);
    // Codes outside this range, -1 and 256, are among the cases of the first test.
    for (int code = 0; code < 256; ++code) {
        if (!named.count(code)) {
            EXPECT_EQ(keyShortName(code), "") << "code " << code;
        }
    }
}

} // namespace
} // namespace padly
