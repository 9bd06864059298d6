/*
 * Checks that an options file survives a trip through memory: read into settings, key rows and
 * line slots, written out, read back. Lines are counted from 0, with labels on even lines and
 * values on odd ones. Most tests load bytes through the fixture, change settings as the menu
 * would, close the menu, then compare the bytes on disk and the values in memory. Closing the menu
 * both writes and reads, so a value checked after it has normally come back from the file. The
 * last two tests check the shipped file itself against the options table and the expected keys.
 */
#include "config/key_names.h"
#include "config/options_file.h"
#include "config/options_table.h"
#include "options_fixture.h"

#include <string>

namespace padly::test {
namespace {

// Every setting and key of a program, one per line, so that two reads can be compared with a readable diff.
std::string describe(const App& app)
{
    const Settings& s = app.config.settings;
    std::string out;
    // Walks the fields by member pointer, so a field added to settingsFields() is compared without
    // a change here. A value outside that walk and the key rows shows up in a comparison only if
    // it is added by hand.
    for (const auto& f : padly::settingsFields())
        out += std::to_string(s.*f.field) + "\n";
    out += std::to_string(s.menuScale) + "\n";
    for (int row = FirstRow; row <= LastRow; ++row) {
        for (std::int32_t k : app.config.keyRows[static_cast<std::size_t>(row)].key)
            out += std::to_string(k) + " ";
        out += "\n";
    }
    return out;
}

class WriteOptions : public OptionsTest {
protected:
    // The file on disk as lines, split at CR LF.
    std::vector<std::string> fileLines() const
    {
        std::vector<std::string> out;
        std::string bytes = fileBytes();
        std::size_t at = 0;
        // A CR LF at the very end adds no empty last line, but an empty line in the middle is
        // kept: "a\r\n\r\nb" gives "a", "", "b". A lone LF does not split and stays inside its
        // line.
        while (at < bytes.size()) {
            std::size_t end = bytes.find("\r\n", at);
            // Text after the last CR LF still counts as a line, so a file without a final line end
            // loses nothing here.
            if (end == std::string::npos) {
                out.push_back(bytes.substr(at));
                break;
            }
            out.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }
};

// With no edit, closing the menu still rewrites the file, so each regenerated value must come out
// exactly as shipped, trailing spaces of the key rows included.
TEST_F(WriteOptions, GivesTheShippedFileBackByteForByte)
{
    const std::string shipped = joinCrLf(shippedLines());
    load(shipped);
    closeMenu();
    EXPECT_EQ(fileBytes(), shipped);
}

TEST_F(WriteOptions, RegeneratesTheMenuValuesAndKeepsEverythingElseAsRead)
{
    load(shippedWith({{0, "My own label"},
                      {1, "3 passes"},
                      {9, "48 pixels"},
                      {29, "UP  w"},
                      {37, "ESCAPE"},
                      {76, "a note of mine"}}));
    edit(&Settings::padAlpha, 99);
    edit(&Settings::menuSize, 800);
    editKeys(13, {16, 65, 0});
    editKeys(6, {0, 0, 0});
    closeMenu();

    auto lines = fileLines();
    ASSERT_EQ(lines.size(), 78u);
    EXPECT_EQ(lines[0], "My own label");
    EXPECT_EQ(lines[1], "3 passes"); // the timing lines keep their trailing text
    EXPECT_EQ(lines[9], "48");       // a regenerated line holds the number alone
    EXPECT_EQ(lines[27], "99");
    EXPECT_EQ(lines[29], "UP  w"); // direction rows are as read
    // The three slots of a row are joined by single spaces, and an empty slot is itself one space.
    // ESCAPE with two empty slots thus ends in four spaces, a row without keys is five spaces, and
    // {16, 65, 0} gives "SHIFT a" and two spaces.
    EXPECT_EQ(lines[37], "ESCAPE    ");
    EXPECT_EQ(lines[39], "     ");
    EXPECT_EQ(lines[53], "SHIFT a  ");
    EXPECT_EQ(lines[61], "800");
    EXPECT_EQ(lines[76], "a note of mine");
    EXPECT_EQ(settings.padAlpha, 99);
    EXPECT_EQ(app.config.keyRows[13].key, (KeySlots{16, 65, 0}));
}

TEST_F(WriteOptions, KeepsEveryLineOfTheUsersFile)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    auto lines = shippedLines();
    auto longLabel = lines;
    longLabel[2] = std::string(300, '*');
    auto manyLines = lines;
    for (int i = 64; i < 250; ++i)
        manyLines.push_back("note " + std::to_string(i));
    std::string noFinalLineFeed = joinCrLf(manyLines);
    // Takes off the CR and the LF together; taking one byte would leave a stray CR in the last
    // line.
    noFinalLineFeed.resize(noFinalLineFeed.size() - 2);
    auto nul = lines;
    // The length is given because a string built from the bare literal would end at the NUL. Four
    // letters, the NUL and eight more characters make 13; the value below counts 1 + 1 + 7 = 9.
    nul[4] = std::string("Held\0 buttons", 13);
    nul[5] = std::string("2\0 old: 7", 9);
    auto high = lines;
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, \x83 and the b after it would be read as a single escape.
    high[6] = "\x83"
              "p\x83"
              "b\x83"
              "h \xE9\xFF\x80";
    std::string endOfText = joinCrLf(manyLines);
    // manyLines begins with the lines of the shipped file, so their joined size is the offset at
    // which the first added note starts. The byte therefore opens a line of its own and has whole
    // lines on both sides.
    endOfText.insert(joinCrLf(lines).size(), "\x1A after the end of text\r\n");

    const Case cases[] = {
        {"a 300-character label", joinCrLf(longLabel)},
        {"250 lines", joinCrLf(manyLines)},
        {"250 lines, the last without line feed", noFinalLineFeed},
        {"NUL bytes", joinCrLf(nul)},
        {"bytes 0x80 to 0xFF", joinCrLf(high)},
        {"an end-of-text byte after line 63", endOfText},
    };
    for (const auto& c : cases) {
        load(c.bytes);
        // Taken after the load and before the close, so that the second comparison catches a value
        // that only the write and the read back would change, even where the bytes agree.
        std::string before = describe(app);
        closeMenu();
        EXPECT_EQ(fileBytes(), c.bytes) << c.name;
        EXPECT_EQ(describe(app), before) << c.name;
    }
}

TEST_F(WriteOptions, PutsEveryValueOnItsOwnLineWhenTheFileWasShortOrMissing)
{
    struct Case {
        const char* name;
        int lines; // lines of the shipped file kept; -1: no file at all
        bool finalLineFeed;
    };
    const Case cases[] = {
        {"no file", -1, true},
        {"empty file", 0, true},
        {"one line", 1, true},
        {"ten lines", 10, true},
        {"ten lines, the last without line feed", 10, false},
        {"31 lines, the last a label without line feed", 31, false},
        {"63 lines", 63, true},
        {"64 lines, as files were before the key labels", 64, true},
    };
    const auto shipped = shippedLines();
    for (const auto& c : cases) {
        // Each case gets its own directory, platform and program, since values or slots left from
        // the case before could stand in for lines this file lacks. The directory is declared
        // first and so is destroyed last.
        TempDir fresh;
        SimPlatform sim2;
        sim2.root = fresh.path();
        App app2(sim2);
        buildProgram(sim2, app2, ProgramOptions{ProgramWindows::None});
        if (c.lines >= 0) {
            std::vector<std::string> kept(shipped.begin(), shipped.begin() + c.lines);
            std::string bytes = joinCrLf(kept);
            // The check for empty bytes matters: size() is unsigned, and 0 - 2 would wrap to a
            // huge length.
            if (!c.finalLineFeed && !bytes.empty())
                bytes.resize(bytes.size() - 2);
            fresh.write(OptionsPath, bytes);
        }
        readOptions(app2);
        // The values that the short file gives, defaults included, are the reference: writing them
        // out in full must not change what the next read makes of them.
        std::string first = describe(app2);
        writeOptions(app2);
        readOptions(app2);

        EXPECT_EQ(describe(app2), first) << c.name;
        const OptionsFile& file = app2.config.optionsFile;
        for (int line = 0; line <= lastOptionLine(); ++line) {
            const std::string& slot = file.slots[static_cast<std::size_t>(line)];
            // An assertion that stops the test, because back() on an empty string in the next
            // check is undefined.
            ASSERT_FALSE(slot.empty()) << c.name << " line " << line;
            EXPECT_EQ(slot.back(), '\n') << c.name << " line " << line;
            // Labels are in place; the values the file held stay as they were.
            if (line % 2 == 0 || line < c.lines) {
                EXPECT_EQ(slot, shipped[static_cast<std::size_t>(line)] + "\n") << c.name << " line " << line;
            }
        }
        // The slot after the last known line must stay empty: filling up a short file adds nothing
        // beyond the table.
        EXPECT_EQ(file.slots[static_cast<std::size_t>(lastOptionLine() + 1)], "") << c.name;
    }
}

TEST_F(WriteOptions, NamingALayoutFileChangesOnlyItsLineOrFillsTheLinesAShortFileLacks)
{
    // A whole file: line 77 alone changes, the other lines as they stand (text after a number included).
    const std::string whole = shippedWith({{1, "3 passes"}, {27, "99"}, {76, "my own label"}});
    load(whole);
    // Parsed apart from app.config, so naming the layout file works on this copy of the lines,
    // while app.config supplies the values for lines the copy lacks.
    OptionsFile lines;
    ASSERT_TRUE(parseOptionsText(whole, lines));
    nameLayoutFile(lines, app.config, "game.exe.toml");
    EXPECT_EQ(renderOptionsText(lines),
              shippedWith({{1, "3 passes"}, {27, "99"}, {76, "my own label"}, {77, "game.exe.toml"}}));

    // A file of 20 lines (saved shorter since it was read): the lines it lacks as a write makes them.
    auto shorter = shippedLines();
    shorter.resize(20);
    OptionsFile short20;
    ASSERT_TRUE(parseOptionsText(joinCrLf(shorter), short20));
    nameLayoutFile(short20, app.config, "game.exe.toml");
    writeFile(renderOptionsText(short20));
    const auto written = fileLines();
    ASSERT_EQ(written.size(), 78u);
    EXPECT_EQ(written[1], "1");   // as the short file has it
    EXPECT_EQ(written[27], "99"); // the opacity in use
    EXPECT_EQ(written[76], shippedLines()[76]);
    EXPECT_EQ(written[77], "game.exe.toml");
}

TEST_F(WriteOptions, WritesTheValuesThatWereNotInAShortFile)
{
    auto lines = shippedLines();
    lines.resize(20);
    load(joinCrLf(lines));
    closeMenu();
    auto written = fileLines();
    ASSERT_EQ(written.size(), 78u);
    EXPECT_EQ(written[19], "20");    // leftPadX was in the file
    EXPECT_EQ(written[21], "0");     // leftPadY was not: read as 0
    EXPECT_EQ(written[29], "     "); // an empty direction row
    EXPECT_EQ(written[28], shippedLines()[28]);
    EXPECT_EQ(written[61], "300"); // the least menu: 712 is only what this screen holds it to
    EXPECT_EQ(written[64], "Key labels on the buttons (1 on, 0 off)");
    EXPECT_EQ(written[65], "1");
    EXPECT_EQ(written[67], "0"); // a file without the display scale keeps its pixels
    EXPECT_EQ(written[69], "");  // no toggle buttons
    EXPECT_EQ(written[73], "3");
    EXPECT_EQ(written[75], "0"); // a file without the line never steps aside by itself
}

TEST_F(WriteOptions, LeavesTheOldFileWholeWhenItCannotBeWrittenAndReadsItBack)
{
    const std::string shipped = joinCrLf(shippedLines());
    load(shipped);
    edit(&Settings::padSize, 500);
    sim.failFileWrites = true;
    closeMenu();
    EXPECT_EQ(fileBytes(), shipped);
    // Back to 300, not 500: after the failed write, the close reads the old file, and its value
    // replaces the edit.
    EXPECT_EQ(settings.padSize, 300);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "sys" / "options.txt.new"));
}

TEST_F(WriteOptions, KeepsTheMenusChangesForThisRunWhenNeitherWriteNorReadWorks)
{
    load(joinCrLf(shippedLines()));
    // The file must go after the load, which needs it. With nothing to read back and writes
    // failing, the edited 500 has to stay in memory.
    std::filesystem::remove(dir.path() / OptionsPath);
    sim.failFileWrites = true;
    edit(&Settings::padSize, 500);
    closeMenu();
    EXPECT_EQ(settings.padSize, 500);
}

TEST_F(WriteOptions, ClearsTheRepeatCountersOfHeldKeys)
{
    load(joinCrLf(shippedLines()));
    app.keys.repeatCounters[65] = 1;
    // Called directly, not through closeMenu(), which also reads: otherwise a counter cleared by
    // the read would hide a write that leaves it alone. The read is checked with a counter of its
    // own for the same reason.
    writeOptions(app);
    EXPECT_EQ(app.keys.repeatCounters[65], 0);
    app.keys.repeatCounters[66] = 1;
    readOptions(app);
    EXPECT_EQ(app.keys.repeatCounters[66], 0);
}

TEST(ShippedOptions, HoldsTheTablesLabelsAndValuesOnEveryLine)
{
    const auto lines = shippedLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(lastOptionLine() + 1));
    for (int line = 1; line <= lastOptionLine(); line += 2)
        EXPECT_NE(optionEntry(line), nullptr) << "line " << line << " has no entry";
    for (const OptionEntry& e : optionsTable()) {
        ASSERT_EQ(e.line % 2, 1) << e.name;
        EXPECT_EQ(lines[static_cast<std::size_t>(e.line - 1)], e.label) << e.line;
        std::string value = e.shipped;
        // A key row's table value is a bare key name, while the file holds the padded row. It is
        // parsed and formatted as a write would do it, then loses its last character, because
        // lines from shippedLines() carry no line end.
        if (e.row != 0) {
            KeyRow row;
            row.key = {parseKeyName(value, 0, 0), 0, 0};
            value = keyRowText(row);
            value.pop_back();
        }
        EXPECT_EQ(lines[static_cast<std::size_t>(e.line)], value) << e.line;
    }
}

TEST(ShippedOptions, HoldsCompleteCrLfLinesAndAPadAPlayerExpects)
{
    SimPlatform sim;
    // The root is the parent of the shipped directory itself, not a temporary copy, so this test
    // must only read; writing options here would go to the shipped file.
    sim.root = shippedSysDir().parent_path();
    App app(sim);
    buildProgram(sim, app, ProgramOptions{ProgramWindows::None});
    std::string bytes;
    ASSERT_TRUE(sim.readFile(OptionsPath, bytes));
    std::size_t lineFeeds = 0, crLfs = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lineFeeds;
            // Adds 1 when a CR stands before the LF; the test i > 0 keeps the first byte from
            // looking before the start. Equal counts of 78 mean that no LF stands alone.
            crLfs += i > 0 && bytes[i - 1] == '\r';
        }
    }
    EXPECT_EQ(lineFeeds, 78u);
    EXPECT_EQ(crLfs, 78u);
    EXPECT_EQ(bytes.back(), '\n');

    readOptions(app);
    const auto& rows = app.config.keyRows;
    const int directions[] = {38, 40, 37, 39}; // up, down, left, right
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(rows[static_cast<std::size_t>(row)].key, (KeySlots{directions[row - 1], 0, 0}));
    EXPECT_EQ(rows[5].key[1], 27);  // Lbt: Escape
    EXPECT_EQ(rows[12].key[1], 13); // Sbt: Enter
    EXPECT_EQ(rows[13].key[1], 16); // Rbt: Shift
    // The key codes of letters are those of the capitals, so a letter's distance from 'a' is added
    // to 65: 'z' for row 7 gives 25 + 65 = 90.
    const char grid[] = "azsxdc";   // rows 6..11: 1-1, 2-1, 1-2, 2-2, 1-3, 2-3
    for (int row = 6; row <= 11; ++row)
        EXPECT_EQ(rows[static_cast<std::size_t>(row)].key[1], grid[row - 6] - 'a' + 65) << row;
    EXPECT_EQ(app.settings().loopSleepDivisor, 1);
    EXPECT_EQ(app.settings().frameIntervalMs, 10);
    EXPECT_EQ(app.settings().displayScale, 1); // lengths at the display's scale
}

} // namespace
} // namespace padly::test
