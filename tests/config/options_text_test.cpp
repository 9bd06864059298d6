/*
 * Checks how options text is cut into slots, written out again and read as numbers.
 * parseOptionsText fills the slots and the tail of an OptionsFile, a test may replace a slot, and
 * renderOptionsText puts the bytes together. Slots end their lines with a bare LF, while the
 * file's encoding and a CR-only line end are remembered beside them for the way back. The first
 * 200 lines get slots; the rest, like all from a 0x1A on, goes to the tail.
 */
#include "config/options_file.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace padly {
namespace {

std::string lines(int count, const std::string& end)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "line " + std::to_string(i) + end;
    return out;
}

std::string allHighBytes()
{
    std::string out;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and never end the
    // loop.
    for (int b = 0x80; b <= 0xFF; ++b)
        out.push_back(static_cast<char>(b));
    return out + "\r\n";
}

TEST(OptionsText, FilesWithCrLfLineEndsComeBackByteForByte)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Text with a NUL needs its length given, or the string would stop there. The LF without a CR
    // in the last case survives only because it lies behind the 0x1A, in the tail; before it, it
    // would come back as CR LF.
    const Case cases[] = {
        {"empty", ""},
        {"CR LF lines", "one\r\ntwo\r\nthree\r\n"},
        {"no final line feed", "one\r\ntwo"},
        {"300-character line", std::string(300, 'x') + "\r\n12\r\n"},
        {"250 lines", lines(250, "\r\n")},
        {"250 lines, the last without line feed", lines(250, "\r\n") + "last"},
        {"NUL byte inside a line", std::string("ab\0cd\r\n5\r\n", 10)},
        {"0x1A with lines after it", "one\r\n\x1A two\r\nthree\r\n"},
        {"0x1A inside a line", "one\r\ntw\x1Ao\r\n"},
        {"0x1A after 250 lines", lines(250, "\r\n") + "\x1A tail"},
        {"bytes 0x80 to 0xFF", allHighBytes()},
        {"lone CRs", "a\rb\r\nc\r\r\nd\r"},
        {"CR before 0x1A", "a\r\x1A\n"},
    };
    for (const auto& c : cases) {
        OptionsFile file;
        parseOptionsText(c.bytes, file);
        EXPECT_EQ(renderOptionsText(file), c.bytes) << c.name;
    }
}

TEST(OptionsText, ReadsLinesAsTextModeShowsThem)
{
    struct Case {
        const char* name;
        std::string bytes;
        int slot;
        std::string text;
    };
    const std::string longLine(300, 'x');
    // An LF takes one CR right before it along; the other CRs here are text. A line cut short by
    // the end of the file or by 0x1A has no LF in its slot, hence "tw" and not "tw" with an LF.
    const Case cases[] = {
        {"CR LF reads as LF", "one\r\ntwo\r\n", 1, "two\n"},
        {"LF alone", "one\ntwo\n", 1, "two\n"},
        {"lone CR stays", "a\rb\r\nc\n", 0, "a\rb\n"},
        {"CR CR LF keeps the first CR", "a\r\r\nb\n", 0, "a\r\n"},
        {"last line without line feed", "one\r\ntwo", 1, "two"},
        {"a long line stays one line", longLine + "\r\n12\r\n", 0, longLine + "\n"},
        {"the line after a long line", longLine + "\r\n12\r\n", 1, "12\n"},
        {"NUL kept in the line", std::string("a\0b\r\n", 5), 0, std::string("a\0b\n", 4)},
        {"0x1A ends the text", "one\r\n\x1Atwo\r\n", 1, ""},
        {"0x1A cuts its line", "one\r\ntw\x1Ao\r\n", 1, "tw"},
        {"beyond the end", "one\r\n", 2, ""},
        {"line 199 is held", lines(250, "\r\n"), 199, "line 199\n"},
    };
    for (const auto& c : cases) {
        OptionsFile file;
        parseOptionsText(c.bytes, file);
        EXPECT_EQ(file.slots[static_cast<std::size_t>(c.slot)], c.text) << c.name;
    }
}

TEST(OptionsText, KeepsWhatIsNotReadRawInTheTail)
{
    OptionsFile file;
    parseOptionsText(lines(250, "\r\n"), file);
    EXPECT_EQ(file.tail, lines(250, "\r\n").substr(lines(200, "\r\n").size()));

    parseOptionsText("one\r\n\x1Atwo\ntail\r\n", file);
    // The 0x1A itself is kept, and the bare LF behind it is not turned into CR LF.
    EXPECT_EQ(file.tail, "\x1Atwo\ntail\r\n");
    EXPECT_EQ(file.slots[0], "one\n");

    // A fresh parse forgets the previous file entirely.
    parseOptionsText("x", file);
    EXPECT_EQ(file.tail, "");
    EXPECT_EQ(file.slots[1], "");
}

// The LF in a slot is what makes the writer put out a line end: "three" has none and gets none. A
// new value must therefore bring its own, or the next line would run on behind it.
TEST(OptionsText, WritesEveryLineFeedAsCrLf)
{
    OptionsFile file;
    parseOptionsText("one\ntwo\r\nthree", file);
    EXPECT_EQ(renderOptionsText(file), "one\r\ntwo\r\nthree");
    file.slots[1] = "12\n";
    EXPECT_EQ(renderOptionsText(file), "one\r\n12\r\nthree");
}

TEST(OptionsText, ReadsNumbersAsTheCRuntimeDoes)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // Reading skips white space, takes one sign directly before the digits and stops at the first
    // other character: "48 pixels" gives 48, "1e3" gives 1 and "- 5" gives 0. Too large a number
    // stops at the int32 limit, even one too long for 64 bits.
    const Case cases[] = {
        {"48\n", 48},
        {"48 pixels\n", 48},
        {"  \t\v\f\r-17\n", -17},
        {"+5\n", 5},
        {"007\n", 7},
        {"-0\n", 0},
        {"\n", 0},
        {"", 0},
        {"abc\n", 0},
        {"- 5\n", 0},
        {"+-5\n", 0},
        {"--5\n", 0},
        {"\xA0"
         "5\n",
         0}, // only the C locale's white space is skipped
        {"2147483647\n", max},
        {"2147483648\n", max},
        {"99999999999999999999999\n", max},
        {"-2147483648\n", min},
        {"-2147483649\n", min},
        {"-99999999999999999999999\n", min},
        {std::string("12\0"
                     "34\n",
                     6),
         12},
        {std::string("\0"
                     "34\n",
                     4),
         0},
        {"0x1F\n", 0},
        {"1e3\n", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(OptionsText, FixtureFilesComeBackByteForByte)
{
    auto folder = test::sourceDir() / "tests" / "config" / "fixtures";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        OptionsFile file;
        parseOptionsText(s.str(), file);
        EXPECT_EQ(renderOptionsText(file), s.str()) << entry.path();
        ++seen;
    }
    // Guards against a folder that is empty or nearly so, where the loop would pass without a
    // check.
    EXPECT_GE(seen, 3);
}

} // namespace
} // namespace padly

namespace padly {
namespace {

TEST(OptionsText, UnicodeAndCrOnlyFilesReadAsTheirTextAndComeBackByteForByte)
{
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        bool crLineEnds;
        std::string line1; // slot 1 as read
    };
    // Literals are split where a digit follows \0, since "\02" would be read as a single octal
    // escape.
    const std::string le("\xFF\xFE"
                         "a\0\r\0\n\0"
                         "1\0"
                         "2\0\r\0\n\0",
                         16);
    const std::string be("\xFE\xFF"
                         "\0a\0\r\0\n"
                         "\0"
                         "1\0"
                         "2\0\r\0\n",
                         16);
    // A Japanese note (U+8A2D U+5B9A), a character beyond the 16-bit plane (U+1F3AE) and a lone surrogate
    // (D800) in free text, a 0x1A and what follows it.
    const std::string rich("\xFF\xFE"
                           "\x2D\x8A\x9A\x5B\r\0\n\0"
                           "\x3C\xD8\xAE\xDF\0\xD8\r\0\n\0"
                           "7\0\x1A\0z\0",
                           26);
    // The pair D83C DFAE becomes the four UTF-8 bytes of one character. The lone surrogate is held
    // as the three bytes ED A0 80, so that it can be written back as D800.
    const Case cases[] = {
        {"UTF-16 LE", le, TextEncoding::Utf16Le, false, "12\n"},
        {"UTF-16 BE", be, TextEncoding::Utf16Be, false, "12\n"},
        {"UTF-16 LE beyond ASCII", rich, TextEncoding::Utf16Le, false, "\xF0\x9F\x8E\xAE\xED\xA0\x80\n"},
        {"CR-only", "one\rtwo\r", TextEncoding::Bytes, true, "two\n"},
        {"CR-only after a UTF-8 BOM", "\xEF\xBB\xBFone\r12\r", TextEncoding::Bytes, true, "12\n"},
        {"CR-only, the last line without one", "one\rtwo", TextEncoding::Bytes, true, "two"},
        {"CR LF stays CR LF", "one\r\ntwo\r\n", TextEncoding::Bytes, false, "two\n"},
    };
    for (const Case& c : cases) {
        OptionsFile file;
        ASSERT_TRUE(parseOptionsText(c.bytes, file)) << c.name;
        EXPECT_EQ(file.encoding, c.encoding) << c.name;
        EXPECT_EQ(file.crLineEnds, c.crLineEnds) << c.name;
        EXPECT_EQ(file.slots[1], c.line1) << c.name;
        EXPECT_EQ(renderOptionsText(file) == c.bytes, true) << c.name;
    }
    OptionsFile file;
    ASSERT_TRUE(parseOptionsText(rich, file));
    EXPECT_EQ(file.slots[0], "\xE8\xA8\xAD\xE5\xAE\x9A\n");
    EXPECT_EQ(readNumber(file.slots[2]), 7);
    // The tail of a UTF-16 file is held converted like the slots: two bytes here for four in the
    // file.
    EXPECT_EQ(file.tail, "\x1Az");
    // A value written into a UTF-16 file is UTF-16 too.
    ASSERT_TRUE(parseOptionsText(le, file));
    file.slots[1] = "34\n";
    EXPECT_EQ(renderOptionsText(file) == std::string("\xFF\xFE"
                                                     "a\0\r\0\n\0"
                                                     "3\0"
                                                     "4\0\r\0\n\0",
                                                     16),
              true);
}

TEST(OptionsText, AFileInAnEncodingThatIsNotReadLeavesTheLinesAsTheyWere)
{
    // The UTF-32 LE mark starts with the same two bytes as the UTF-16 LE mark, so looking at two
    // bytes is not enough. The last case has three bytes after its mark, one and a half UTF-16
    // units.
    const std::string cases[] = {
        std::string("\xFF\xFE\0\0"
                    "1\0\0\0",
                    8), // UTF-32 LE
        std::string("\0\0\xFE\xFF"
                    "\0\0\0"
                    "1",
                    8), // UTF-32 BE
        std::string("\xFF\xFE"
                    "1\0\r",
                    5), // UTF-16 cut off
    };
    for (const std::string& bytes : cases) {
        OptionsFile file;
        // Filled beforehand, so that a parse that clears the slots before refusing the text would
        // show.
        file.slots[1] = "12\n";
        EXPECT_FALSE(parseOptionsText(bytes, file));
        EXPECT_NE(unreadEncoding(bytes), nullptr);
        EXPECT_EQ(file.slots[1], "12\n");
    }
    EXPECT_EQ(unreadEncoding("\xEF\xBB\xBF"
                             "1\r\n"),
              nullptr)
        << "UTF-8 with its BOM is read as it always was";
}

} // namespace
} // namespace padly
