// Where the program finds its sys folder: the working folder's, else the one beside padly.exe, else it says
// so and ends.
#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/startup.h"
#include "app/sys_folder.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "program_fixture.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace padly {
namespace {

// A shortcut's "Start in" folder and the folder padly.exe lies in, each a folder of its own.
struct TwoFolders {
    // Both folders are declared before sim and app and so outlive them. Neither gets an options
    // file here: a test writes the ones it needs, and without any the run ends with
    // ExitNoOptionsFile.
    test::TempDir working;
    test::TempDir program;
    SimPlatform sim;
    App app{sim};

    TwoFolders()
    {
        sim.root = working.path();
        sim.programDir = program.path();
    }
    int run()
    {
        sim.postQuitMessage(0); // the first pass of the loop ends it
        return runProgram(app, win::SwShowNoActivate);
    }
};

TEST(SysFolder, StartedInAnotherFolderTheProgramUsesTheSysFolderBesideItAndLeavesTheWorkingFolderAlone)
{
    TwoFolders f;
    f.program.write(OptionsPath, test::optionsText({{9, "240"}, {39, "q"}}));
    EXPECT_EQ(f.run(), 0);

    EXPECT_EQ(f.app.settings().padSize, 240) << "the options beside the program were read";
    EXPECT_EQ(f.app.config.keyRows[6].key[1], 'Q');
    EXPECT_EQ(f.sim.windows.size(), 4u) << "the program ran";
    EXPECT_TRUE(f.program.exists(LogPath)) << "its log is in its own sys folder";
    // Empty means that not even a sys folder was created there, let alone a log or an options
    // file.
    EXPECT_TRUE(std::filesystem::is_empty(f.working.path())) << "nothing was written where it was started";
    EXPECT_EQ(std::filesystem::path(f.sim.workingFolder()), std::filesystem::absolute(f.working.path()))
        << "the working folder is what it was";
    EXPECT_TRUE(f.sim.messageBoxes.empty());
}

TEST(SysFolder, TheWorkingFoldersOwnOptionsFileComesFirst)
{
    TwoFolders f;
    // The two files differ in pad size, so the value read tells which one was used: 120 for the
    // working folder, 240 for the program's.
    f.working.write(OptionsPath, test::optionsText({{9, "120"}}));
    f.program.write(OptionsPath, test::optionsText({{9, "240"}}));
    EXPECT_EQ(f.run(), 0);
    EXPECT_EQ(f.app.settings().padSize, 120);
    EXPECT_TRUE(f.working.exists(LogPath));
    EXPECT_FALSE(f.program.exists(LogPath));
    // Searching from position 0 finds the word only at the start of a line; any other line gives
    // npos. With options in the working folder no such action may be recorded.
    for (const std::string& line : f.sim.actions)
        EXPECT_EQ(line.rfind("UseDataFolder", 0), std::string::npos) << line;
}

TEST(SysFolder, TheGuideThatWebOpensIsTheOneBesidePadlyExeWhereverTheSysFolderWasFound)
{
    // The options file moves from one folder to the other while the expected guide path stays the
    // same, so a guide looked up beside the sys folder would fail in the second round.
    for (const bool workingSys : {false, true}) {
        TwoFolders f;
        (workingSys ? f.working : f.program).write(OptionsPath, test::optionsText({}));
        EXPECT_EQ(f.run(), 0);
        EXPECT_EQ(f.app.menu.guidePath, (std::filesystem::absolute(f.program.path()) / PlayerGuideFile).string())
            << (workingSys ? "the working folder's sys" : "the sys folder beside padly.exe");
    }
}

TEST(SysFolder, WithNoOptionsFileInEitherFolderItNamesBothAndEndsWithANonZeroCode)
{
    struct Case {
        const char* what;
        bool sysFolders;    // both folders have a sys folder, without an options file
        bool optionsFolder; // the working folder's sys/options.txt is a folder
        bool sameFolder;    // started in its own folder
    };
    // The first three cases go from nothing at all to something that looks more and more like a
    // sys folder. Neither the folder alone nor the mere existence of the name options.txt may be
    // enough.
    const Case cases[] = {
        {"no sys folder anywhere", false, false, false},
        {"sys folders without options", true, false, false},
        {"a folder named options.txt", true, true, false},
        {"started in its own folder", false, false, true},
    };
    for (const Case& c : cases) {
        TwoFolders f;
        if (c.sysFolders) {
            std::filesystem::create_directories(f.working.path() / "sys");
            std::filesystem::create_directories(f.program.path() / "sys");
        }
        // Puts a folder where the file should be, in the working folder only; the program's sys
        // folder still has no options at all. The run must treat this like a missing file.
        if (c.optionsFolder)
            std::filesystem::create_directories(f.working.path() / OptionsPath);
        if (c.sameFolder)
            f.sim.programDir.clear();

        EXPECT_EQ(f.run(), ExitNoOptionsFile) << c.what;
        // Must stop the case when there is no message, as front() on an empty list is undefined.
        // It also holds the program to a single message that names both folders, not one for each.
        ASSERT_EQ(f.sim.messageBoxes.size(), 1u) << c.what;
        const std::string& box = f.sim.messageBoxes.front();
        EXPECT_NE(box.find("sys\\options.txt"), std::string::npos) << box;
        EXPECT_NE(box.find(f.sim.workingFolder()), std::string::npos) << c.what << ": names the working folder\n"
                                                                      << box;
        EXPECT_NE(box.find(f.sim.programFolder()), std::string::npos) << c.what << ": names padly.exe's folder\n"
                                                                      << box;
        EXPECT_TRUE(f.sim.windows.empty()) << c.what << ": nothing was made";
        EXPECT_FALSE(f.sim.trayIconShown) << c.what;
        // The log's place is inside a sys folder, so this also shows that the program does not
        // settle on a folder, or create one, before it has found its options.
        EXPECT_FALSE(f.working.exists(LogPath) || f.program.exists(LogPath)) << c.what << ": no log anywhere";
    }
}

} // namespace
} // namespace padly
