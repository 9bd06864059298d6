#include "config/key_name_hints.h"
#include "config/key_name_table.h"
#include "config/options_file.h"
#include "options_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace padly::test {
namespace {

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    for (const UnknownKeyWord& w : unknownKeyWords(line))
        out.push_back(w.word + (w.meant.empty() ? "" : " -> " + w.meant));
    return out;
}

TEST(KeyNameHints, NamesEveryWordThatIsNoKeyNameWithTheNameMeant)
{
    struct Case {
        std::string line;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // A row of names, with any blanks and its line end, has nothing to warn of.
        {"SHIFT a    \n", {}},
        {"\tCTRL\tALT  DELETE\r\n", {}},
        {"- + * / . , ; @ [ | ] ^ COLON\n", {}},
        {"MULTIPLY ADD SUBTRACT DECIMAL DIVIDE SEPARATOR\n", {}},
        {"", {}},
        {"     \n", {}},
        // The case is wrong: the word gives no key, or other keys than meant.
        {"A\n", {"A -> a"}},
        {"shift\n", {"shift -> SHIFT"}},
        {"Enter f1 Num5\n", {"Enter -> ENTER", "f1 -> F1", "Num5 -> NUM5"}},
        {"add\n", {"add -> ADD"}},
        // Another program's name for the key, and the digits of the main block.
        {"ESC\n", {"ESC -> ESCAPE"}},
        {"return control pgup\n", {"return -> ENTER", "control -> CTRL", "pgup -> PRIOR"}},
        {"1 9\n", {"1 -> N1", "9 -> N9"}},
        // A close spelling of a longer name.
        {"ESCPAE\n", {"ESCPAE -> ESCAPE"}},
        {"SHFT a\n", {"SHFT -> SHIFT"}},
        {"SPCE\n", {"SPCE -> SPACE"}},
        {"ENTER,\n", {"ENTER, -> ENTER"}},
        // Names joined as other programs write a chord: Padly would add a keypad key.
        {"CTRL+a\n", {"CTRL+a -> CTRL a"}},
        {"shift-tab\n", {"shift-tab -> SHIFT TAB"}},
        // Nothing close: the word is named alone.
        {"jump\n", {"jump"}},
        {"ab\n", {"ab"}},
        {"SHIFT a # jump\n", {"#", "jump"}},
        // The row ends at a NUL byte, as it does for the keys.
        {std::string("UP\0A\n", 5), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(words(c.line), c.expected) << '"' << c.line << '"';
}

TEST(KeyNameHints, NoNameOfTheTableIsEverWarnedOf)
{
    const KeyNameEntry* entries = keyNameEntries();
    for (int i = 0; i < KeyNameCount; ++i) {
        EXPECT_TRUE(unknownKeyWords(std::string(entries[i].name) + "\n").empty()) << entries[i].name;
        if (entries[i].alternative) {
            EXPECT_TRUE(unknownKeyWords(entries[i].alternative).empty()) << entries[i].alternative;
        }
    }
}

TEST(KeyNameHints, ALineOfAnyLengthGivesAShortList)
{
    // A hand-edited row can be one endless line: the list stays short and so does each word shown, and a
    // word far longer than any name is not compared with the names at all.
    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += "jump" + std::to_string(i) + " ";
    const std::vector<UnknownKeyWord> list = unknownKeyWords(many + "\n");
    ASSERT_EQ(list.size(), MaxUnknownKeyWords);
    EXPECT_EQ(list.front().word, "jump0");
    EXPECT_EQ(list.back().word, "jump7");

    const std::string endless(1 << 20, 'X');
    const std::vector<UnknownKeyWord> one = unknownKeyWords("SHIFT " + endless + "\n");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].word, endless.substr(0, MaxShownWordLength) + "...");
    EXPECT_EQ(one[0].meant, "");
    // At the edge a word is still shown whole and guessed.
    const std::string edge = "SHIFT" + std::string(MaxShownWordLength - 5, 'T');
    EXPECT_EQ(unknownKeyWords(edge)[0].word, edge);
}

class KeyRowWarnings : public OptionsTest {};

TEST_F(KeyRowWarnings, TheReaderWarnsOfEachWordWithItsLineAmongTheValueWarningsInLineOrder)
{
    // Row 6 (line 39) in the wrong case, row 12 (line 51) a chord written with a plus, a value out of range
    // before and after them.
    load(shippedWith({{27, "1"}, {39, "A"}, {51, "CTRL+s"}, {63, "9"}}));
    std::vector<std::string> got;
    for (const auto& w : app.config.warnings)
        got.push_back(warningText(w));
    // The lines as an editor counts them, from 1.
    const std::vector<std::string> expected = {
        "line 28: padAlpha 1 is out of range, 255 used",
        "line 40 (key row 6): \"A\" is not a key name; did you mean \"a\"?",
        "line 52 (key row 12): \"CTRL+s\" is not a key name; did you mean \"CTRL s\"?",
        "line 64: skinIndex 9 is out of range, 0 used",
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(app.config.keyRows[6].key[1], 0) << "the upper-case letter still gives no key";
}

} // namespace
} // namespace padly::test
