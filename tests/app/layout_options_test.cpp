// The layout file the options name on line 77, on the simulated platform: read with the options and its
// warnings logged, read again when it is saved (its time and size are looked at, with its folder watched only
// after a change was told) or
// when the options name another, and copied for a program by "Save these settings for ...".
#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/options.h"
#include "app/profiles.h"
#include "app/reload.h"
#include "support/shipped_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace padly {
namespace {

using test::withLine;

constexpr int LayoutLine = 77;
constexpr const char* Mine = "sys/layouts/mine.toml";
constexpr int VkA = 0x41;
constexpr int VkB = 0x42;
constexpr int VkC = 0x43;

const std::string OneButton = "# mine\n[[control]]\nanchor = \"center\"\nkeys = \"a\"\n";
const std::string TwoButtons = OneButton + "\n[[control]]\nkeys = \"b\"\nanchor = \"top-left\"\n";
// Line 3 names no key, line 4 is no number.
const std::string BadValues = "[[control]]\nanchor = \"top-left\"\nkeys = \"nokey\"\nx = \"far\"\n";

struct WithLayout : test::ShippedProgram {
    explicit WithLayout(const std::string& name, const std::string& layout = OneButton)
    {
        dir.write("sys/options.txt", withLine(defaults, LayoutLine, name));
        dir.write(Mine, layout);
        start();
    }
    std::string log() const { return dir.read(LogPath); }
    long logCount(const std::string& part) const { return test::linesContaining(log(), part); }
    void rightClickTray(int choose)
    {
        sim.popupMenuScript = {choose};
        sim.postMessage(app.windows.padWindow(Panel::Left), win::TrayCallbackMessage, 0, win::MsgRButtonUp);
        takeMessages();
    }
    // A program of no profile comes to the front, and stays there.
    void toFront()
    {
        sim.bringProgramToFront("Tool", Rect{300, 100, 900, 500}, 400, "C:\\Tools\\Tool.exe");
        takeMessages();
        frames(102);
    }
    // Two upkeeps and more: a change of the layout file is read once it stayed for one look.
    void upkeeps() { frames(250); }
};

TEST(LayoutOptions, TheOptionsNameALayoutFileThatIsReadWithThemAndItsWarningsLoggedWithTheirLines)
{
    WithLayout r("mine.toml", BadValues);
    EXPECT_EQ(r.app.settings().layoutFile, "mine.toml");
    EXPECT_EQ(r.app.config.layoutPath, Mine);
    ASSERT_EQ(r.app.config.layout.controls.size(), 1u);
    const std::string noKey = std::string(Mine) + " line 3: keys: \"nokey\" is not a key name";
    EXPECT_EQ(r.logCount(noKey), 1) << r.log();
    EXPECT_EQ(r.logCount(std::string(Mine) + " line 4: "), 1) << r.log();
    // Read again with the same warnings (a menu close, a reload): they are not logged twice.
    readLayoutAgain(r.app);
    EXPECT_EQ(r.logCount(noKey), 1);
}

TEST(LayoutOptions, ANameThatIsNoPlainFileNameReadsAsNoneWithAWarningForItsLine)
{
    for (const char* bad : {"../mine.toml", "layouts/mine.toml", "C:mine.toml", "..", "sys\\layouts\\mine.toml"}) {
        WithLayout r(bad);
        EXPECT_EQ(r.app.settings().layoutFile, "") << bad;
        EXPECT_EQ(r.app.config.layoutPath, "") << bad;
        EXPECT_TRUE(r.app.config.layout.controls.empty()) << bad;
        EXPECT_EQ(r.logCount(std::string("options line 78: layoutFile ") + bad + " is no file name in sys/layouts"), 1)
            << r.log();
    }
    // A file named that is not there: one warning and no controls.
    WithLayout missing("gone.toml");
    EXPECT_EQ(missing.app.config.layoutPath, "sys/layouts/gone.toml");
    EXPECT_TRUE(missing.app.config.layout.controls.empty());
    EXPECT_EQ(missing.logCount("sys/layouts/gone.toml cannot be read"), 1) << missing.log();
}

TEST(LayoutOptions, ASavedLayoutFileIsReadOnceItsTimeAndSizeStayedForALook)
{
    WithLayout r("mine.toml");
    ASSERT_EQ(r.app.config.layout.controls.size(), 1u);
    r.upkeeps();
    EXPECT_EQ(r.app.reload.layoutReloads, 0u) << "nothing changed";

    r.sim.writeFileInPlace(Mine, TwoButtons);
    r.upkeeps();
    EXPECT_EQ(r.app.config.layout.controls.size(), 2u);
    EXPECT_EQ(r.app.reload.layoutReloads, 1u);
    EXPECT_EQ(r.logCount(std::string(Mine) + " was saved: read again"), 1);
    r.upkeeps();
    EXPECT_EQ(r.app.reload.layoutReloads, 1u) << "read once";

    // Saved with a fault: its warning goes to the log; gone: no controls.
    r.sim.writeFileInPlace(Mine, BadValues);
    r.upkeeps();
    EXPECT_EQ(r.logCount(std::string(Mine) + " line 3: keys: \"nokey\""), 1) << r.log();
    std::filesystem::remove(r.dir.path() / Mine);
    r.sim.noteFileChange(Mine); // the system tells the folder's watch of the deletion
    r.upkeeps();
    EXPECT_TRUE(r.app.config.layout.controls.empty());
    EXPECT_EQ(r.app.reload.layoutReloads, 3u);

    // The options naming another layout file: read with them.
    r.dir.write("sys/layouts/other.toml", TwoButtons);
    r.sim.writeFileInPlace("sys/options.txt", withLine(r.defaults, LayoutLine, "other.toml"));
    r.frames(100);
    EXPECT_EQ(r.app.config.layoutPath, "sys/layouts/other.toml");
    EXPECT_EQ(r.app.config.layout.controls.size(), 2u);
}

TEST(LayoutOptions, ALayoutSavedWhileItsButtonIsHeldLetsGoOfItsKeyAndMakesTheNewControlsWindows)
{
    WithLayout r("mine.toml");
    ASSERT_EQ(r.app.windows.panels.size(), FirstFilePanel + 1);
    const WindowHandle button = r.app.windows.panels[FirstFilePanel].pad;
    const Rect box = r.sim.windows.at(button).rect;
    const Point middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    r.touch(3, middle, win::TouchEventDown);
    r.frames(3);
    ASSERT_TRUE(r.sim.keyDown[VkA]) << "the file's button presses its key";

    // Saved with other keys and a second button while the finger stays down.
    const std::string changed = "# mine\n[[control]]\nanchor = \"center\"\nkeys = \"c\"\n\n[[control]]\nkeys = \"b\"\n"
                                "anchor = \"top-left\"\n";
    r.sim.writeFileInPlace(Mine, changed);
    r.upkeeps();
    EXPECT_EQ(r.app.reload.layoutReloads, 1u);
    EXPECT_FALSE(r.sim.keyDown[VkA]) << "the key of a control read anew is let go";
    EXPECT_TRUE(r.sim.keyDown[VkC]) << "the finger still down presses the new key";
    ASSERT_EQ(r.app.windows.panels.size(), FirstFilePanel + 2) << "a window for the new control";
    const WindowHandle second = r.app.windows.panels[FirstFilePanel + 1].pad;
    EXPECT_TRUE(r.sim.windows.at(second).visible);
    r.touch(3, middle, win::TouchEventUp);
    r.frames(3);

    // Its key is the new file's.
    const Rect secondBox = r.sim.windows.at(second).rect;
    r.touch(4, Point{(secondBox.left + secondBox.right) / 2, (secondBox.top + secondBox.bottom) / 2},
            win::TouchEventDown);
    r.frames(3);
    EXPECT_TRUE(r.sim.keyDown[VkB]);
    r.touch(4, Point{(secondBox.left + secondBox.right) / 2, (secondBox.top + secondBox.bottom) / 2},
            win::TouchEventUp);
    r.frames(3);
    EXPECT_FALSE(r.sim.anyKeyDown());
}

TEST(LayoutOptions, SavingSettingsForAProgramCopiesItsLayoutFileAndNamesTheCopyOnLine77Only)
{
    WithLayout r("mine.toml");
    // A layout of that name already there (another arrangement) is never written over.
    r.dir.write("sys/layouts/tool.exe.toml", TwoButtons);
    r.toFront();
    r.rightClickTray(TrayMenuSave);
    const std::string saved = "sys/profiles/tool.exe.txt";
    ASSERT_TRUE(r.dir.exists(saved));
    EXPECT_EQ(r.dir.read(saved), withLine(r.defaults, LayoutLine, "tool.exe.2.toml"));
    EXPECT_EQ(r.dir.read("sys/layouts/tool.exe.2.toml"), OneButton);
    EXPECT_EQ(r.dir.read("sys/layouts/tool.exe.toml"), TwoButtons);
    EXPECT_EQ(r.dir.read(Mine), OneButton);
    EXPECT_EQ(r.app.profiles.activePath, saved);
    EXPECT_EQ(r.app.settings().layoutFile, "tool.exe.2.toml");
    EXPECT_EQ(r.app.config.layoutPath, "sys/layouts/tool.exe.2.toml");

    // Arranging the tool's controls moves nothing of the default's.
    r.sim.writeFileInPlace("sys/layouts/tool.exe.2.toml", TwoButtons);
    r.upkeeps();
    EXPECT_EQ(r.app.config.layout.controls.size(), 2u);
    EXPECT_EQ(r.dir.read(Mine), OneButton);
    // The menu's close writes the profile with its own layout file still named.
    r.tapMenuButton();
    ASSERT_NE(r.app.controls.menuOpen, 0);
    r.tapCloseCell();
    r.frames(5);
    ASSERT_EQ(r.app.controls.menuOpen, 0);
    EXPECT_NE(r.dir.read(saved).find("\r\ntool.exe.2.toml\r\n"), std::string::npos);
}

TEST(LayoutOptions, ALayoutFileThatCannotBeReadIsNotCopiedAndTheProfileNamesItAsItIs)
{
    WithLayout r("gone.toml");
    r.toFront();
    r.rightClickTray(TrayMenuSave);
    EXPECT_EQ(r.dir.read("sys/profiles/tool.exe.txt"), withLine(r.defaults, LayoutLine, "gone.toml"));
    EXPECT_FALSE(r.dir.exists("sys/layouts/tool.exe.toml"));
    EXPECT_EQ(r.logCount("layout sys/layouts/gone.toml cannot be read, so it was not copied"), 1) << r.log();
    EXPECT_EQ(r.app.settings().layoutFile, "gone.toml");
}

TEST(LayoutOptions, WithoutALayoutFileTheSavedProfileIsACopyByteForByteOfAnOlderFile)
{
    // A default of 64 lines (older than the later lines) names no layout: nothing is added to the copy.
    test::ShippedProgram r;
    std::string older;
    {
        std::istringstream in(r.defaults);
        std::string line;
        for (int n = 0; n < 64 && std::getline(in, line); ++n)
            older += line + "\n";
    }
    r.dir.write("sys/options.txt", older);
    r.start();
    r.sim.bringProgramToFront("Tool", Rect{300, 100, 900, 500}, 400, "C:\\Tools\\Tool.exe");
    r.takeMessages();
    r.frames(102);
    r.sim.popupMenuScript = {TrayMenuSave};
    r.sim.postMessage(r.app.windows.padWindow(Panel::Left), win::TrayCallbackMessage, 0, win::MsgRButtonUp);
    r.takeMessages();
    EXPECT_EQ(r.dir.read("sys/profiles/tool.exe.txt"), older);
    EXPECT_FALSE(r.dir.exists("sys/layouts"));
}

TEST(LayoutOptions, AProfileSwitchBringsTheProfilesLayoutFileWithItsControlsWindowsAndTakesThemAway)
{
    // The default names no layout file; the tool's profile names one of two buttons.
    WithLayout r("");
    ASSERT_EQ(r.app.windows.panels.size(), FirstFilePanel);
    r.dir.write("sys/layouts/tool.toml", TwoButtons);
    r.dir.write("sys/profiles/tool.exe.txt", withLine(r.defaults, LayoutLine, "tool.toml"));
    r.toFront();
    ASSERT_EQ(r.app.profiles.activePath, "sys/profiles/tool.exe.txt");
    EXPECT_EQ(r.app.config.layout.controls.size(), 2u);
    ASSERT_EQ(r.app.windows.panels.size(), FirstFilePanel + 2) << "a window for each of the profile's controls";
    for (std::size_t i = FirstFilePanel; i < FirstFilePanel + 2; ++i) {
        const WindowHandle pad = r.app.windows.panels[i].pad;
        ASSERT_NE(pad, 0u);
        EXPECT_TRUE(r.sim.windows.at(pad).visible);
        EXPECT_GT(r.sim.windows.at(pad).rect.right, 0) << "on the screen";
    }
    // Its file saved: read again, as the default's would be.
    r.sim.writeFileInPlace("sys/layouts/tool.toml", OneButton);
    r.upkeeps();
    EXPECT_EQ(r.app.config.layout.controls.size(), 1u);
    EXPECT_EQ(r.app.windows.panels.size(), FirstFilePanel + 1);

    // Back to a program of no profile: no file controls, no windows of theirs.
    r.sim.bringProgramToFront("Other", Rect{300, 100, 900, 500}, 500, "C:\\Tools\\Other.exe");
    r.takeMessages();
    r.frames(102);
    EXPECT_EQ(r.app.profiles.activePath, "sys/options.txt");
    EXPECT_EQ(r.app.windows.panels.size(), FirstFilePanel);
}

TEST(LayoutOptions, WithTheLayoutsFolderWatchedTheUpkeepLooksAtTheFileOnlyAfterAChangeWasTold)
{
    WithLayout r("mine.toml");
    ASSERT_NE(r.app.reload.layoutsWatch, 0u);
    r.upkeeps();
    const std::uint64_t stamps = r.sim.fileStampCalls;
    r.upkeeps();
    EXPECT_EQ(r.sim.fileStampCalls, stamps) << "no look at a file while nothing changed";

    // A save, told by the watch: read once it stayed for a look, as without a watch.
    r.sim.writeFileInPlace(Mine, TwoButtons);
    r.upkeeps();
    EXPECT_EQ(r.app.config.layout.controls.size(), 2u);
    EXPECT_EQ(r.app.reload.layoutReloads, 1u);
}

TEST(LayoutOptions, WithoutAWatchOnTheLayoutsFolderTheUpkeepLooksAtTheFileEveryTime)
{
    test::ShippedProgram r;
    r.sim.refuseFolderWatch = true;
    r.dir.write("sys/options.txt", withLine(r.defaults, LayoutLine, "mine.toml"));
    r.dir.write(Mine, OneButton);
    r.start();
    EXPECT_EQ(r.app.reload.layoutsWatch, 0u);
    r.sim.writeFileInPlace(Mine, TwoButtons);
    r.frames(250);
    EXPECT_EQ(r.app.config.layout.controls.size(), 2u);
}

} // namespace
} // namespace padly
