/*
 * Checks both directions between key codes and the names in a key row: keyName gives the text of a
 * code, parseKeyName finds a code in a line. parseRow and writtenRow wrap the two so that a whole
 * row of three keys can be compared at once. The loops over keyNameEntries send the table's own
 * entries through both, so a new entry is covered there at once, while the lists of cases pin
 * exact codes.
 */
#include "config/key_name_table.h"
#include "config/key_names.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace padly {
namespace {

// Gives the keys of a row in rising code order, with 0 for a free place. Each call has to be told
// the codes found before it, or it would report the lowest one again: for "SHIFT a" the calls give
// 16, then 65 with 16 skipped, then 0 with both skipped.
std::array<int, 3> parseRow(const std::string& line)
{
    int k1 = parseKeyName(line, 0, 0);
    int k2 = parseKeyName(line, k1, 0);
    int k3 = parseKeyName(line, k1, k2);
    return {k1, k2, k3};
}

std::string writtenRow(int a, int b, int c)
{
    // Code 0 prints as a blank, so the row for 65, 0, 0 is an "a", four blanks and the line feed.
    return std::string(keyName(a)) + " " + keyName(b) + " " + keyName(c) + "\n";
}

TEST(KeyNames, PrintsTheNameOfEveryNamedCodeAndASpaceForAllOthers)
{
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {0, " "},           {1, "LBUTTON"}, {7, " "},     {13, "ENTER"}, {16, "SHIFT"}, {27, "ESCAPE"},
        {29, "NONCONVERT"}, {38, "UP"},     {48, "N0"},   {57, "N9"},    {58, " "},     {65, "a"},
        {90, "z"},          {94, " "},      {96, "NUM0"}, {106, "*"},    {107, "+"},    {108, "SEPARATOR"},
        {109, "-"},         {110, "."},     {111, "/"},   {112, "F1"},   {135, "F24"},  {136, " "},
        {185, " "},         {186, "COLON"}, {187, ";"},   {188, ","},    {189, " "},    {192, "@"},
        {193, " "},         {219, "["},     {220, "|"},   {222, "^"},    {223, " "},    {255, " "},
        {-1, " "},          {256, " "},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(keyName(c.code), c.name) << "code " << c.code;

    std::set<int> named;
    for (int code = 0; code < 256; ++code) {
        if (std::string(keyName(code)) != " ")
            named.insert(code);
    }
    // A fixed number: giving a name to one more code means raising it here too.
    EXPECT_EQ(named.size(), 128u);
}

TEST(KeyNames, EveryNameReadsBackAsItsOwnCodeAlone)
{
    for (int i = 0; i < KeyNameCount; ++i) {
        const KeyNameEntry& e = keyNameEntries()[i];
        // The two zeros also prove that no shorter name inside this one is reported, such as N1
        // (49) in XBUTTON1 (5).
        EXPECT_EQ(parseRow(writtenRow(e.code, 0, 0)), (std::array<int, 3>{e.code, 0, 0})) << e.name;
        if (e.alternative) {
            EXPECT_EQ(parseRow(std::string(e.alternative) + "\n"), (std::array<int, 3>{e.code, 0, 0})) << e.alternative;
        }
    }
}

TEST(KeyNames, EveryWrittenPairOfKeysReadsBackAsTheSamePairInCodeOrder)
{
    for (int i = 0; i < KeyNameCount; ++i) {
        for (int j = 0; j < KeyNameCount; ++j) {
            if (i == j)
                continue;
            int a = keyNameEntries()[i].code;
            int b = keyNameEntries()[j].code;
            // The parser reports the lower code first whatever the order in the text: "a SHIFT" is
            // written from 65, 16 and read as 16, 65.
            std::array<int, 3> expected{std::min(a, b), std::max(a, b), 0};
            ASSERT_EQ(parseRow(writtenRow(a, b, 0)), expected) << writtenRow(a, b, 0);
        }
    }
}

TEST(KeyNames, ReadsARowByTheRulesOfTheTable)
{
    struct Case {
        const char* line;
        std::array<int, 3> keys;
    };
    const Case cases[] = {
        {"", {0, 0, 0}},
        {"     \n", {0, 0, 0}},
        {"ABC 123 !?\n", {0, 0, 0}},
        {"SHIFT a\n", {16, 65, 0}},
        {"a SHIFT\n", {16, 65, 0}},
        {"aSHIFT\n", {16, 65, 0}}, // no separator is needed
        {"a a\n", {65, 0, 0}},     // the same key twice counts once
        {"F10\n", {121, 0, 0}},    // F1 inside F10 is not F1
        {"F1 F10\n", {112, 121, 0}},
        {"F21\n", {132, 0, 0}},    // F2 inside F21 is not F2
        {"XBUTTON1\n", {5, 0, 0}}, // N1 inside XBUTTON1 is not N1
        {"XBUTTON2 N2\n", {6, 50, 0}},
        {"NONCONVERT\n", {29, 0, 0}}, // CONVERT inside NONCONVERT is not CONVERT
        {"NONCONVERT CONVERT\n", {28, 29, 0}},
        {"SPACE a b c\n", {32, 65, 66}}, // four keys: the three lowest codes
        {"CTRL+a\n", {17, 65, 107}},     // a "+" joining keys is the keypad plus key
        {"CTRL-a\n", {17, 65, 109}},
        {"-\n", {109, 0, 0}},
        {"shift\n", {70, 72, 73}}, // lower-case words are letters
        {"enter\n", {69, 78, 82}},
        {"A\n", {0, 0, 0}},                // an upper-case letter alone is no name
        {"ADD SUBTRACT\n", {107, 109, 0}}, // the keypad words
        {"MULTIPLY DECIMAL DIVIDE\n", {106, 110, 111}},
        {"NUM1\n", {97, 0, 0}},
        {"SEPARATOR\n", {108, 0, 0}},
        {"UP\n", {38, 0, 0}},
        {"COLON ; , @ [ | ] ^\n", {186, 187, 188}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseRow(c.line), c.keys) << '"' << c.line << '"';
}

TEST(KeyNames, ReadsARowOnlyUpToANulByte)
{
    // The length is given because a string made from the bare literal would end at the NUL, and
    // the keys after it would never reach the parser.
    EXPECT_EQ(parseRow(std::string("a\0b c\n", 6)), (std::array<int, 3>{65, 0, 0}));
    EXPECT_EQ(parseRow(std::string("\0UP\n", 4)), (std::array<int, 3>{0, 0, 0}));
}

TEST(KeyNames, SkipsTheKeysAlreadyFound)
{
    EXPECT_EQ(parseKeyName("SHIFT CTRL ALT\n", 16, 17), 18);
    EXPECT_EQ(parseKeyName("SHIFT CTRL\n", 16, 17), 0);
    EXPECT_EQ(parseKeyName("F10\n", 121, 0), 0); // F1 inside the F10 already found is still not F1
}

} // namespace
} // namespace padly
