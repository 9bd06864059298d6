// Companion programs: which shortcuts are started, in what order, and how their targets are handed over.
#include "app/app.h"
#include "launch/companions.h"
#include "platform/sim/sim_platform.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace padly {
namespace {

class CompanionsTest : public ::testing::Test {
protected:
    CompanionsTest() { sim.root = dir.path(); }

    // A shortcut of the model is a text file whose first line is its target.
    void shortcut(const std::string& name, const std::string& target) const
    {
        dir.write("sys/shortcut/" + name, target + "\r\n");
    }
    void program(const std::string& path) const { dir.write(path, "MZ"); }

    std::vector<std::string> createProcessCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& line : sim.actions)
            if (line.rfind("CreateProcess ", 0) == 0)
                calls.push_back(line);
        return calls;
    }

    test::TempDir dir;
    SimPlatform sim;
    App app{sim};
};

std::string numbered(const char* format, int i)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, i);
    return buffer;
}

TEST_F(CompanionsTest, TwelveShortcutsStartOnlyTheFirstTenInListingOrder)
{
    for (int i = 1; i <= 12; ++i) {
        program(numbered("apps/p%02d.exe", i));
        shortcut(numbered("s%02d.lnk", i), numbered("apps/p%02d.exe", i));
    }
    launchShortcuts(app);

    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i) {
        std::string target = numbered("apps/p%02d.exe", i);
        expected.push_back(target + "|\"" + target + "\"");
    }
    EXPECT_EQ(sim.processesStarted, expected);
    EXPECT_EQ(app.launch.shortcutFiles.size(), 10u);
    EXPECT_EQ(app.launch.shortcutFiles.front(), "sys/shortcut/s01.lnk");
}

TEST_F(CompanionsTest, NothingStartsWhenTheShortcutFolderIsMissingOrHoldsNoShortcut)
{
    launchShortcuts(app);
    EXPECT_TRUE(createProcessCalls().empty());

    dir.write("sys/shortcut/readme.txt", "apps/p.exe");
    program("apps/p.exe");
    launchShortcuts(app);
    EXPECT_TRUE(createProcessCalls().empty());
    EXPECT_TRUE(app.launch.shortcutFiles.empty());
}

TEST_F(CompanionsTest, DeadOrUnreadableShortcutIsSkippedAndTheOthersStillStart)
{
    program("apps/first.exe");
    program("apps/last.exe");
    shortcut("a.lnk", "apps/first.exe");
    shortcut("b.lnk", "apps/deleted.exe"); // target no longer there
    dir.write("sys/shortcut/c.lnk", "");   // resolves to nothing
    shortcut("d.lnk", "apps/last.exe");
    launchShortcuts(app);

    EXPECT_EQ(sim.processesStarted,
              (std::vector<std::string>{"apps/first.exe|\"apps/first.exe\"", "apps/last.exe|\"apps/last.exe\""}));
    // The dead target was tried; the empty one never reached the platform.
    EXPECT_EQ(createProcessCalls().size(), 3u);
}

TEST_F(CompanionsTest, TargetWithSpacesIsTheApplicationAndIsQuotedInTheCommandLine)
{
    program("Program Files/Game Tool/tool.exe");
    program("Program.exe"); // what an unquoted command line would start instead
    shortcut("tool.lnk", "Program Files/Game Tool/tool.exe");
    launchShortcuts(app);

    ASSERT_EQ(createProcessCalls(),
              (std::vector<std::string>{
                  "CreateProcess app=Program Files/Game Tool/tool.exe cmd=\"Program Files/Game Tool/tool.exe\""}));
    EXPECT_EQ(sim.processesStarted,
              (std::vector<std::string>{"Program Files/Game Tool/tool.exe|\"Program Files/Game Tool/tool.exe\""}));
}

TEST_F(CompanionsTest, ListFilesJoinsFolderAndNameAndKeepsWithinTheMaximum)
{
    // A name that makes the joined path 260 characters long does not fit an entry of 260 with its terminator.
    const std::string folder = "sys/skin";
    const std::string tooLong = std::string(260 - folder.size() - 1 - 4, 'x') + ".bmp";
    const std::string longest = std::string(259 - folder.size() - 1 - 4, 'y') + ".bmp";
    ASSERT_EQ((folder + "/" + tooLong).size(), 260u);
    ASSERT_EQ((folder + "/" + longest).size(), 259u);

    struct Case {
        std::vector<std::string> files;
        int maximum;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"b.bmp", "a.bmp", "c.png"}, 100, {"sys/skin/a.bmp", "sys/skin/b.bmp"}},
        {{"a.bmp", "b.bmp", "c.bmp"}, 2, {"sys/skin/a.bmp", "sys/skin/b.bmp"}},
        {{"a.bmp"}, 0, {}},
        {{"notes.txt"}, 100, {}},
        // The path that does not fit is left out without using up a place.
        {{"a.bmp", tooLong, longest}, 2, {"sys/skin/a.bmp", "sys/skin/" + longest}},
    };
    for (const Case& c : cases) {
        test::TempDir caseDir;
        SimPlatform caseSim;
        caseSim.root = caseDir.path();
        App caseApp(caseSim);
        for (const std::string& f : c.files)
            caseDir.write(folder + "/" + f, "BM");
        std::vector<std::string> table{"stale entry"};
        int count = listFiles(caseApp, folder, table, c.maximum, "bmp");
        EXPECT_EQ(table, c.expected) << "maximum " << c.maximum << ", first file " << c.files.front();
        EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    }
}

TEST_F(CompanionsTest, ListFilesMeasuresAJoinedPathInUtf16UnitsAsTheSystemDoes)
{
    // "ア" is three bytes of UTF-8 and one UTF-16 unit; "𠀋" four bytes and two units (a surrogate pair).
    auto repeat = [](const char* s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    const std::string a = "ア";
    // 165 units; no folder name is above 255 bytes, the most the file system takes.
    const std::string deep = "sys/" + repeat("ア", 80) + "/" + repeat("ア", 80);
    struct Case {
        const char* what;
        std::string folder;
        std::string name;
        bool listed;
    };
    const Case cases[] = {
        {"250 units in 493 bytes", deep, repeat("ア", 80) + ".bmp", true},
        {"259 units, the most that fits", deep + "/" + repeat("ア", 8), repeat("ア", 80) + ".bmp", true},
        {"260 units", deep + "/" + repeat("ア", 9), repeat("ア", 80) + ".bmp", false},
        {"259 units with surrogate pairs", deep + "/" + repeat("ア", 8), repeat("𠀋", 40) + ".bmp", true},
        {"260 units with surrogate pairs", deep + "/" + repeat("ア", 8), repeat("𠀋", 40) + a + ".bmp", false},
    };
    for (const Case& c : cases) {
        test::TempDir caseDir;
        SimPlatform caseSim;
        caseSim.root = caseDir.path();
        App caseApp(caseSim);
        caseDir.write(c.folder + "/" + c.name, "BM");
        std::vector<std::string> table;
        listFiles(caseApp, c.folder, table, 10, "bmp");
        const std::vector<std::string> expected =
            c.listed ? std::vector<std::string>{c.folder + "/" + c.name} : std::vector<std::string>{};
        EXPECT_EQ(table, expected) << c.what;
    }
}

} // namespace
} // namespace padly
