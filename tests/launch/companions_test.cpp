// Companion programs: which shortcuts are started, in what order, and how their targets are handed over.
#include "launch/companions.h"
#include "platform/sim/sim_platform.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace padly {
namespace {

// Runs the launcher of companion programs against a temporary folder that acts as the simulated
// platform's file system. Tests write shortcut files and program files, call launchShortcuts, and
// then read two traces: the processes that really started and the log of all start attempts. The
// difference between the two traces shows whether a shortcut was dropped before the platform was
// asked or failed there.
class CompanionsTest : public ::testing::Test {
protected:
    CompanionsTest() { sim.root = dir.path(); }

    // A shortcut of the model is a text file whose first line is its target.
    void shortcut(const std::string& name, const std::string& target) const
    {
        dir.write("sys/shortcut/" + name, target + "\r\n");
    }
    // A target must exist as a file for its start to succeed, so a test that leaves this call out
    // gets a dead shortcut.
    void program(const std::string& path) const { dir.write(path, "MZ"); }

    std::vector<std::string> createProcessCalls() const
    {
        std::vector<std::string> calls;
        // rfind with position 0 is a prefix test. Failed attempts are in this log too, unlike in
        // processesStarted.
        for (const std::string& line : sim.actions)
            if (line.rfind("CreateProcess ", 0) == 0)
                calls.push_back(line);
        return calls;
    }

    test::TempDir dir;
    SimPlatform sim;
    LaunchState launch;
};

// The callers' formats pad to two digits, so 2 becomes s02.lnk and sorts before s10.lnk; unpadded
// names would list 10 before 2. The result must fit in 63 characters, as snprintf cuts off the
// rest.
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
    launchShortcuts(sim, launch);

    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i) {
        std::string target = numbered("apps/p%02d.exe", i);
        // The expected form is the application, a bar, then the quoted command line:
        // apps/p01.exe|"apps/p01.exe".
        expected.push_back(target + "|\"" + target + "\"");
    }
    EXPECT_EQ(sim.processesStarted, expected);
    EXPECT_EQ(launch.shortcutFiles.size(), 10u);
    EXPECT_EQ(launch.shortcutFiles.front(), "sys/shortcut/s01.lnk");
}

// The first call runs before any shortcut folder exists. The second finds a text file that names
// an existing program, so nothing but its not being a shortcut keeps that program from starting.
TEST_F(CompanionsTest, NothingStartsWhenTheShortcutFolderIsMissingOrHoldsNoShortcut)
{
    launchShortcuts(sim, launch);
    EXPECT_TRUE(createProcessCalls().empty());

    dir.write("sys/shortcut/readme.txt", "apps/p.exe");
    program("apps/p.exe");
    launchShortcuts(sim, launch);
    EXPECT_TRUE(createProcessCalls().empty());
    EXPECT_TRUE(launch.shortcutFiles.empty());
}

// Of four shortcuts three reach the platform and two start: a failure in the middle must not end
// the loop before d.lnk.
TEST_F(CompanionsTest, DeadOrUnreadableShortcutIsSkippedAndTheOthersStillStart)
{
    program("apps/first.exe");
    program("apps/last.exe");
    shortcut("a.lnk", "apps/first.exe");
    shortcut("b.lnk", "apps/deleted.exe"); // target no longer there
    dir.write("sys/shortcut/c.lnk", "");   // resolves to nothing
    shortcut("d.lnk", "apps/last.exe");
    launchShortcuts(sim, launch);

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
    launchShortcuts(sim, launch);

    // Checks both parts of the call, since Windows reads an unquoted command line up to a space as
    // a possible program name.
    ASSERT_EQ(createProcessCalls(),
              (std::vector<std::string>{
                  "CreateProcess app=Program Files/Game Tool/tool.exe cmd=\"Program Files/Game Tool/tool.exe\""}));
    EXPECT_EQ(sim.processesStarted,
              (std::vector<std::string>{"Program Files/Game Tool/tool.exe|\"Program Files/Game Tool/tool.exe\""}));
}

} // namespace
} // namespace padly
