// Which file applies to a program, where a removed profile goes, and which windows are the shell's.
#include "config/config_state.h"
#include "config/profiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace padly {
namespace {

// The path is sys/profiles/, then the name with A to Z lowered, then .txt. Names that are empty,
// that are . or .., or that hold a slash, backslash or colon give an empty path, so these names
// cannot point outside the profiles directory.
TEST(ProfilePaths, AProgramsProfileIsItsExecutableNameInLowerCase)
{
    struct Case {
        const char* executable;
        const char* path; // "" when no profile can be made for it
    };
    const Case cases[] = {
        {"game.exe", "sys/profiles/game.exe.txt"},
        {"Game.EXE", "sys/profiles/game.exe.txt"},
        {"My Game (x64).exe", "sys/profiles/my game (x64).exe.txt"},
        {"spiel\xc3\x84.exe", "sys/profiles/spiel\xc3\x84.exe.txt"}, // only ASCII letters change case
        {"", ""},
        {".", ""},
        {"..", ""},
        {"..\\options", ""},
        {"a/b.exe", ""},
        {"C:game.exe", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profilePath(c.executable), c.path) << c.executable;
}

TEST(ProfilePaths, TheDefaultAppliesToAProgramWithoutAProfileFile)
{
    const std::set<std::string> files{"sys/profiles/game.exe.txt"};
    // Which files exist is answered by this callback, so the lookup needs no disk. The set
    // compares exact strings, so GAME.exe is found because its path is lowered before the question
    // is asked.
    auto exists = [&](const std::string& p) { return files.count(p) != 0; };
    EXPECT_EQ(profileFor("GAME.exe", exists), "sys/profiles/game.exe.txt");
    EXPECT_EQ(profileFor("notepad.exe", exists), OptionsPath);
    EXPECT_EQ(profileFor("", exists), OptionsPath);
}

TEST(ProfilePaths, ARemovedProfileTakesTheFirstFreePlace)
{
    std::set<std::string> files;
    // The set is captured by reference, so a file inserted below counts as taken at the next call.
    auto exists = [&](const std::string& p) { return files.count(p) != 0; };
    EXPECT_EQ(removedProfilePath("Game.exe", exists), "sys/profiles/removed/game.exe.txt");
    files.insert("sys/profiles/removed/game.exe.txt");
    EXPECT_EQ(removedProfilePath("Game.exe", exists), "sys/profiles/removed/game.exe.2.txt");
    files.insert("sys/profiles/removed/game.exe.2.txt");
    EXPECT_EQ(removedProfilePath("Game.exe", exists), "sys/profiles/removed/game.exe.3.txt");
    EXPECT_EQ(removedProfilePath("", exists), "");
    // With every place reported as taken the search still has to end, and it does so with an empty
    // path.
    auto full = [](const std::string&) { return true; };
    EXPECT_EQ(removedProfilePath("game.exe", full), "") << "never a place that is taken";
}

TEST(ProfilePaths, AProfileIsNamedByItsProgram)
{
    EXPECT_EQ(profileName("sys/profiles/game.exe.txt"), "game.exe");
    EXPECT_EQ(profileName(OptionsPath), "default");
    // Nothing is left between the directory and .txt, and an empty name reads as the default.
    EXPECT_EQ(profileName("sys/profiles/.txt"), "default");
}

TEST(ShellWindows, TheTaskbarsTheDesktopAndExplorerAreTheShell)
{
    struct Case {
        const char* className;
        const char* executable;
        bool shell;
    };
    // Either the class or the executable is enough: othershell.exe passes by its class,
    // CabinetWClass by Explorer.EXE. The executable is compared without regard to case, the class
    // with it.
    const Case cases[] = {
        {"Shell_TrayWnd", "explorer.exe", true},
        {"Shell_SecondaryTrayWnd", "explorer.exe", true},
        {"Progman", "explorer.exe", true},
        {"WorkerW", "explorer.exe", true},
        {"Shell_TrayWnd", "othershell.exe", true}, // the taskbar of another shell
        {"CabinetWClass", "Explorer.EXE", true},   // a folder window of the shell
        {"UnityWndClass", "game.exe", false},
        {"shell_traywnd", "game.exe", false}, // class names are compared as the system makes them
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isShellWindow(c.className, c.executable), c.shell) << c.className << " " << c.executable;
}

} // namespace
} // namespace padly
