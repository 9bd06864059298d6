// The values on the lines after the original 63: read with their default from files that lack them, clamped,
// and written back without touching anything else of an older file.
#include "config/options_table.h"
#include "options_fixture.h"

#include <string>
#include <vector>

namespace padly::test {
namespace {

class LaterOptions : public OptionsTest {
protected:
    // The shipped file as files were before the key labels: its first 64 lines.
    static std::string olderFile()
    {
        auto lines = shippedLines();
        lines.resize(64);
        return joinCrLf(lines);
    }
    // What an older file gains when written: the key labels on, the display scale at screen pixels, no toggle
    // or turbo buttons, and pads that never step aside by themselves.
    // Lines 76 and 77: no layout file.
    static std::string layoutLines() { return shippedLines()[76] + "\r\n\r\n"; }
    static std::string laterLines()
    {
        const auto shipped = shippedLines();
        std::string text = "Key labels on the buttons (1 on, 0 off)\r\n1\r\n"
                           "Lengths in 1/96 inch at the display's scale (1), or in screen pixels (0)\r\n0\r\n";
        for (int line = 68; line < 74; ++line)
            text += shipped[static_cast<std::size_t>(line)] + "\r\n";
        return text + shipped[74] + "\r\n0\r\n" + layoutLines();
    }
    std::vector<std::string> warnings() const
    {
        std::vector<std::string> out;
        for (const auto& w : app.config.warnings)
            out.push_back(std::to_string(w.line) + ": " + w.text);
        return out;
    }
};

TEST_F(LaterOptions, AnOlderFileReadsTheKeyLabelsOnInPixelsAndGainsTheLaterLinesWhenWritten)
{
    const std::string older = olderFile();
    load(older);
    EXPECT_EQ(settings.keyLabels, 1);
    EXPECT_TRUE(app.config.warnings.empty()) << "an older file lacks nothing it should have";
    closeMenu();
    EXPECT_EQ(fileBytes(), older + laterLines());
    EXPECT_EQ(settings.keyLabels, 1);
    EXPECT_EQ(settings.displayScale, 0);
    // Written once, the file stays as it is.
    const std::string once = fileBytes();
    closeMenu();
    EXPECT_EQ(fileBytes(), once);
}

TEST_F(LaterOptions, AnOlderFileWithoutFinalLineFeedKeepsItsLastLineWhole)
{
    std::string older = olderFile();
    older.resize(older.size() - 2);
    load(older);
    closeMenu();
    EXPECT_EQ(fileBytes(), olderFile() + laterLines());
}

TEST_F(LaterOptions, ReadsClampsAndWarnsOfTheKeyLabelsLine)
{
    struct Case {
        const char* text;
        std::int32_t expected;
        const char* warning; // null: none
    };
    const Case cases[] = {
        {"1", 1, nullptr},
        {"0", 0, nullptr},
        {"0 (off on this tablet)", 0, nullptr},
        {"2", 1, "65: keyLabels 2 is out of range, 1 used"},
        {"2147483647", 1, "65: keyLabels 2147483647 is out of range, 1 used"},
        {"-1", 0, "65: keyLabels -1 is out of range, 0 used"},
        // Older files may hold free text here: it reads as the default, not as 0.
        {"my own notes", 1, "65: keyLabels is not a number, 1 used"},
        {"", 1, "65: keyLabels is not a number, 1 used"}, // an empty line is a line
    };
    for (const auto& c : cases) {
        const std::string bytes = shippedWith({{65, c.text}});
        load(bytes);
        EXPECT_EQ(settings.keyLabels, c.expected) << '"' << c.text << '"';
        std::vector<std::string> expected;
        if (c.warning != nullptr)
            expected.push_back(c.warning);
        EXPECT_EQ(warnings(), expected) << '"' << c.text << '"';
        // Nobody changed the value: the line comes back as it was, clamped or not.
        closeMenu();
        EXPECT_EQ(fileBytes(), bytes) << '"' << c.text << '"';
        EXPECT_EQ(settings.keyLabels, c.expected) << '"' << c.text << '"';
    }
}

TEST_F(LaterOptions, ReadsClampsAndWarnsOfTheDisplayScaleLine)
{
    struct Case {
        const char* text;
        std::int32_t expected;
        const char* warning; // null: none
    };
    // Unlike the key labels, whatever is not a number reads as 0: such files were made for screen pixels.
    const Case cases[] = {
        {"1", 1, nullptr},
        {"0", 0, nullptr},
        {"1 (this tablet runs at 150 %)", 1, nullptr},
        {"2", 1, "67: displayScale 2 is out of range, 1 used"},
        {"-5", 0, "67: displayScale -5 is out of range, 0 used"},
        {"my own notes", 0, "67: displayScale is not a number, 0 used"},
    };
    for (const auto& c : cases) {
        const std::string bytes = shippedWith({{67, c.text}});
        load(bytes);
        EXPECT_EQ(settings.displayScale, c.expected) << '"' << c.text << '"';
        std::vector<std::string> expected;
        if (c.warning != nullptr)
            expected.push_back(c.warning);
        EXPECT_EQ(warnings(), expected) << '"' << c.text << '"';
        closeMenu();
        EXPECT_EQ(fileBytes(), bytes) << '"' << c.text << '"';
    }
    // A file that ends before the line reads it as 0, without a warning.
    auto lines = shippedLines();
    lines.resize(66);
    load(joinCrLf(lines));
    EXPECT_EQ(settings.displayScale, 0);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(LaterOptions, WritesAChangedValueOnItsLineAndNothingElse)
{
    const std::string shipped = joinCrLf(shippedLines());
    load(shippedWith({{65, "1 labels please"}, {66, "a note of mine"}}));
    edit(&Settings::keyLabels, 0);
    closeMenu();
    EXPECT_EQ(fileBytes(), shippedWith({{65, "0"}, {66, "a note of mine"}}));
    EXPECT_EQ(settings.keyLabels, 0);
}

TEST_F(LaterOptions, KeepsFreeTextOnTheLaterLinesOfAnOlderFile)
{
    // An older file of 76 lines with notes of its own from line 64 on.
    auto lines = shippedLines();
    lines.resize(64);
    for (int i = 64; i < 76; ++i)
        lines.push_back("note " + std::to_string(i));
    const std::string bytes = joinCrLf(lines);
    load(bytes);
    EXPECT_EQ(settings.keyLabels, 1);
    closeMenu();
    EXPECT_EQ(fileBytes(), bytes + layoutLines());
}

TEST_F(LaterOptions, ReadsTheListsOfToggleAndTurboRowsAndLeavesOutWhatIsNoButtonRow)
{
    struct Case {
        const char* text;
        std::int32_t rows;
        const char* warning; // null: none
    };
    const Case cases[] = {
        {"", 0, nullptr},
        {"13", 1 << 13, nullptr},
        {"13 5 6", (1 << 5) | (1 << 6) | (1 << 13), nullptr},
        {" 7\t9  ", (1 << 7) | (1 << 9), nullptr},
        {"8 8", 1 << 8, nullptr},
        {"05", 1 << 5, nullptr},
        {"4 14 R 12 -6 013", 1 << 12, "toggleButtons 4 14 R -6 013 left out: key rows 5 to 13 only"},
        {"my own notes", 0, "toggleButtons my own notes left out: key rows 5 to 13 only"},
    };
    for (const auto& c : cases) {
        const std::string bytes = shippedWith({{69, c.text}});
        load(bytes);
        EXPECT_EQ(settings.toggleButtons, c.rows) << '"' << c.text << '"';
        std::vector<std::string> expected;
        if (c.warning != nullptr)
            expected.push_back(std::string("69: ") + c.warning);
        EXPECT_EQ(warnings(), expected) << '"' << c.text << '"';
        // Nobody changed the rows: the line comes back as it was.
        closeMenu();
        EXPECT_EQ(fileBytes(), bytes) << '"' << c.text << '"';
    }
    // The turbo list reads the same way, on its own line.
    load(shippedWith({{71, "11 6"}}));
    EXPECT_EQ(settings.turboButtons, (1 << 6) | (1 << 11));
    EXPECT_EQ(settings.toggleButtons, 0);
}

TEST_F(LaterOptions, WritesChangedPlayModesInTheirOwnForm)
{
    load(joinCrLf(shippedLines()));
    EXPECT_EQ(settings.turboFrames, 3);
    EXPECT_EQ(settings.autoHide, 6);
    edit(&Settings::toggleButtons, (1 << 13) | (1 << 6));
    edit(&Settings::turboButtons, 1 << 6);
    edit(&Settings::autoHide, 1);
    closeMenu();
    EXPECT_EQ(fileBytes(), shippedWith({{69, "6 13"}, {71, "6"}, {75, "1"}}));
    EXPECT_EQ(settings.toggleButtons, (1 << 13) | (1 << 6));
    EXPECT_EQ(settings.autoHide, 1);
}

TEST_F(LaterOptions, ClampsTheTurboPeriodAndTheAutoHideSum)
{
    struct Case {
        int line;
        const char* text;
        std::int32_t Settings::*field;
        std::int32_t expected;
    };
    const Case cases[] = {
        {73, "0", &Settings::turboFrames, 1},
        {73, "101", &Settings::turboFrames, 100},
        {73, "2", &Settings::turboFrames, 2},
        {73, "often", &Settings::turboFrames, 3},
        {75, "8", &Settings::autoHide, 7},
        {75, "-1", &Settings::autoHide, 0},
        {75, "5 (keys, laptop)", &Settings::autoHide, 5},
        {75, "never", &Settings::autoHide, 0},
    };
    for (const auto& c : cases) {
        load(shippedWith({{c.line, c.text}}));
        EXPECT_EQ(settings.*c.field, c.expected) << c.line << " \"" << c.text << '"';
    }
}

TEST_F(LaterOptions, TheLayoutFileLineTakesAPlainFileNameAndKeepsWhatItCannotUse)
{
    struct Case {
        const char* line;
        const char* name; // as read: empty for none
        bool warned;
    };
    const Case cases[] = {
        {"example.toml", "example.toml", false},
        {"  My Layout.toml\t", "My Layout.toml", false}, // the blanks around it are left out
        {"", "", false},
        {"../example.toml", "", true},
        {"layouts/example.toml", "", true},
        {"sys\\layouts\\example.toml", "", true},
        {"C:example.toml", "", true},
        {"..", "", true},
        {".", "", true},
        {"a\x01b.toml", "", true},
    };
    for (const Case& c : cases) {
        const std::string bytes = shippedWith({{77, c.line}});
        load(bytes);
        EXPECT_EQ(settings.layoutFile, c.name) << c.line;
        const std::vector<std::string> got = warnings();
        if (c.warned) {
            ASSERT_EQ(got.size(), 1u) << c.line;
            EXPECT_EQ(got[0].rfind("77: layoutFile ", 0), 0u) << got[0];
            EXPECT_NE(got[0].find("is no file name in sys/layouts"), std::string::npos) << got[0];
        } else {
            EXPECT_TRUE(got.empty()) << c.line;
        }
        // The line is written back as it stands, whatever Padly made of it.
        closeMenu();
        EXPECT_EQ(fileBytes(), bytes) << c.line;
    }
}

} // namespace
} // namespace padly::test
