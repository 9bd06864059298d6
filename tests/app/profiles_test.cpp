// Profiles on the simulated platform: the pads follow the program in front, with nothing left pressed, the
// menu and the hidden pads keep their rules, the shell changes nothing, and the tray menu makes and removes
// profiles.
#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/main_loop.h"
#include "app/profiles.h"
#include "app/startup.h"
#include "config/profiles.h"
#include "layout/layout.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "support/loop_driver.h"
#include "support/shipped_program.h"
#include "support/sim_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace padly {
namespace {

// Runs the whole program on the simulated platform, brings other programs' windows to the front
// and checks which options file then rules. A change of program is noticed either by a foreground
// event, which takeMessages handles, or by the upkeep's own look, which 102 frames are enough to
// reach. The outcome is in app.profiles: activePath is the file in use, wantedPath the one waiting
// while the settings menu is open, lastProgram the name the tray menu offers to save for. Tray
// tests must put the choice in popupMenuScript before the right click that opens the menu.
constexpr int VkA = 0x41;
// The virtual-key code of a letter is the ASCII code of its capital, so these stand for the plain
// q, w and a of the options file.
constexpr int VkQ = 0x51;
constexpr int VkW = 0x57;
// A profile is named after the program's file in lower case, with .txt added. The tests bring
// GAME.EXE to the front and still expect this file.
constexpr const char* GameProfile = "sys/profiles/game.exe.txt";
constexpr const char* OtherProfile = "sys/profiles/other.exe.txt";

using test::shippedOptions;
using test::withLine;

constexpr int GridTopLeftLine = 39; // key row 6
constexpr int PadSizeLine = 9;

// The whole program with the shipped options as the default, a profile for game.exe that puts q on the grid's
// top-left button (and a smaller pad), and one for other.exe that puts w there.
struct Running : test::ShippedProgram {
    // The base class is constructed before these members, so defaults is already filled when they
    // copy it. Both profiles change key row 6, but only the game's changes the pad size; the test
    // of what a switch places relies on that difference.
    const std::string game = withLine(withLine(defaults, GridTopLeftLine, "q    "), PadSizeLine, "240");
    const std::string other = withLine(defaults, GridTopLeftLine, "w    ");

    // The files and the refusal of the watch must be in place before start(), which looks for the
    // profile and sets up the watch. With watch false no foreground event comes, and only the
    // upkeep can notice a new program.
    explicit Running(bool watch = true)
    {
        dir.write(GameProfile, game);
        dir.write(OtherProfile, other);
        sim.refuseForegroundWatch = !watch;
        start();
    }
    // The window of a program comes to the front (the foreground watch, when set, reports it).
    void toFront(const std::string& window, std::uint32_t processId, const std::string& path)
    {
        sim.bringProgramToFront(window, Rect{300, 100, 900, 500}, processId, path);
    }
    // The capitals in the path are deliberate: the profile must be found whatever the case of the
    // program's name.
    void toGame() { toFront("Game", 100, "D:\\Games\\GAME.EXE"); }
    // No profile exists for this program, so bringing it to the front means going back to the
    // default.
    void toEditor() { toFront("Editor", 200, "C:\\Windows\\notepad.exe"); }
    int gridKey() const { return app.config.keyRows[6].key[1]; }
    long logCount(const std::string& part) const
    {
        // Counts lines that contain the text, so a line holding it twice still adds one.
        std::istringstream in(dir.read(LogPath));
        long n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // Index of the first record sent from `from` on with this key and direction; -1 when none.
    long sentIndex(std::size_t from, int vk, bool up) const
    {
        // The index is into the whole list, not relative to `from`, so two results can be compared
        // for order. Check for -1 before such a comparison: a missing record would otherwise pass
        // as the earlier one.
        for (std::size_t i = from; i < sim.sentKeys.size(); ++i) {
            const KeyRecord& k = sim.sentKeys[i];
            if (k.wVk == vk && ((k.dwFlags & win::KeyEventKeyUp) != 0) == up)
                return static_cast<long>(i);
        }
        return -1;
    }
};

// Letting go has to come first: once the new keys are loaded, nothing in the layout stands for the
// old one any more, and it would stay down in the other program.
TEST(Profiles, ASwitchWhileAKeyIsHeldSendsItsKeyUpBeforeTheNewKeysExist)
{
    // By the foreground event at once, or by the upkeep's look where the event does not come (as under Wine).
    for (const bool watch : {true, false}) {
        const char* how = watch ? "foreground event" : "upkeep";
        Running r(watch);
        ASSERT_EQ(r.app.profiles.activePath, OptionsPath) << how;
        ASSERT_EQ(r.gridKey(), VkA) << how;
        const Point button = r.gridTopLeft();
        r.touch(1, button, win::TouchEventDown);
        r.frames(3);
        ASSERT_TRUE(r.sim.keyDown[VkA]) << how;
        // Records before this mark belong to the first press; the searches below must find only
        // what the switch and the later touch sent.
        const std::size_t mark = r.sim.sentKeys.size();

        r.toGame();
        if (watch) {
            r.takeMessages();
        } else {
            r.frames(102); // one upkeep
        }
        EXPECT_EQ(r.app.profiles.activePath, GameProfile) << how;
        EXPECT_FALSE(r.sim.keyDown[VkA]) << how << ": the old key was let go";
        EXPECT_GE(r.sentIndex(mark, VkA, true), 0) << how;
        EXPECT_EQ(r.gridKey(), VkQ) << how;
        EXPECT_EQ(r.app.settings().padSize, 240) << how;
        // The finger still on the button counts as lifted: the new key comes only with a new touch.
        r.frames(5);
        // The finger has not left the glass yet. Were its touch carried over, q would go down here
        // without a new press.
        EXPECT_FALSE(r.sim.anyKeyDown()) << how;
        r.touch(1, button, win::TouchEventUp);
        r.frames(2);
        // The point is asked for again because the pad size is now 240 and the button has moved;
        // `button` still holds its place in the old layout.
        r.touch(2, r.gridTopLeft(), win::TouchEventDown);
        r.frames(3);
        EXPECT_TRUE(r.sim.keyDown[VkQ]) << how;
        EXPECT_LT(r.sentIndex(mark, VkA, true), r.sentIndex(mark, VkQ, false)) << how;

        // The game leaves the front: back to the default, q let go.
        r.toEditor();
        if (watch)
            r.takeMessages();
        else
            r.frames(102);
        EXPECT_EQ(r.app.profiles.activePath, OptionsPath) << how;
        // Touch 2 was never lifted, so q is up only because the switch back let it go.
        EXPECT_FALSE(r.sim.anyKeyDown()) << how;
        EXPECT_EQ(r.gridKey(), VkA) << how;
        // One switch to the game and one back; choosing the default at the start is not counted.
        EXPECT_EQ(r.app.profiles.switches, 2u) << how;
    }
}

TEST(Profiles, ASwitchPlacesOnlyWhatTheNewProfileMoves)
{
    Running r;
    // Counts recorded calls of one kind for one window. The space after the name makes it match
    // whole, so a longer name with the same beginning is not counted.
    auto count = [&](const std::string& start, const std::string& window) {
        return std::count_if(r.sim.actions.begin(), r.sim.actions.end(), [&](const std::string& l) {
            return l.rfind(start, 0) == 0 && l.find("window=" + window + " ") != std::string::npos;
        });
    };
    // Other keys only: the windows stay as they are.
    r.sim.actions.clear();
    // This profile differs from the default only in a key, so a window call here would be needless
    // movement on the screen.
    r.toFront("Other", 300, "C:\\other.exe");
    r.takeMessages();
    ASSERT_EQ(r.app.profiles.activePath, OtherProfile);
    for (const char* w : {"LeftPadWindow", "RightPadWindow", "MenuWindow", "LeftGuardWindow", "RightGuardWindow"}) {
        EXPECT_EQ(count("SetWindowPos", w), 0) << w;
        EXPECT_EQ(count("SetLayeredWindowAttributes", w), 0) << w;
    }
    // Another pad size: the pads and guards are placed, once each; the menu keeps its place and every window
    // its layered attributes.
    r.sim.actions.clear();
    r.toGame();
    r.takeMessages();
    // The step is from other.exe's profile to the game's: keys and pad size both change, and only
    // the size calls for placing windows.
    ASSERT_EQ(r.app.profiles.activePath, GameProfile);
    for (const char* w : {"LeftPadWindow", "RightPadWindow", "LeftGuardWindow", "RightGuardWindow"})
        EXPECT_EQ(count("SetWindowPos", w), 1) << w;
    EXPECT_EQ(count("SetWindowPos", "MenuWindow"), 0);
    EXPECT_EQ(count("SetLayeredWindowAttributes", "LeftPadWindow"), 0);
    const Settings& s = r.app.settings();
    const PadGeometry& d = layoutOf(r.app).sizes;
    const Rect& left = r.sim.windows.at(r.app.windows.padWindow(Panel::Left)).rect;
    EXPECT_EQ(left.left, s.leftPadX);
    EXPECT_EQ(left.top, d.leftPadTop);
    EXPECT_EQ(left.right - left.left, d.leftPadWidth);
}

TEST(Profiles, ASwitchEndsMouseModeAndLetsGoOfTheHeldLeftButton)
{
    Running r;
    const Point button =
        r.middleOf(r.app.windows.padWindow(Panel::Left), functionBox(layoutOf(r.app), PadFunction::MouseMode));
    r.tap(button);
    ASSERT_TRUE(r.app.controls.mouseMode);
    r.sim.cursor = Point{600, 300};
    // The real button goes down while mouse mode is on, and the program then holds a left button
    // of its own. The real one is not released in this test, so the switch has to let go by
    // itself.
    r.sim.physicalLeftButton(true);
    r.frames(3);
    ASSERT_TRUE(r.sim.leftButtonDown);

    r.toGame();
    r.takeMessages();
    EXPECT_EQ(r.app.profiles.activePath, GameProfile);
    EXPECT_FALSE(r.sim.leftButtonDown);
    EXPECT_FALSE(r.app.controls.mouseMode);
    EXPECT_FALSE(r.sim.hookInstalled());
    // The real button is still down, so frames run with leftover mouse mode or drag state would
    // press again.
    r.frames(5);
    EXPECT_FALSE(r.sim.leftButtonDown) << "no drag starts again";
}

// The menu edits the settings of the profile it was opened on. Switching under it would make the
// close write those edits into another program's file, so the wish is kept in wantedPath until the
// menu has closed.
TEST(Profiles, WhileTheMenuIsOpenTheSwitchWaitsForItToClose)
{
    Running r;
    r.tapMenuButton();
    ASSERT_NE(r.app.controls.menuOpen, 0);
    r.toGame();
    r.takeMessages();
    // 120 frames go past the 102 that reach an upkeep, so both ways of noticing the game have had
    // their chance.
    r.frames(120); // an upkeep too
    EXPECT_EQ(r.app.profiles.activePath, OptionsPath) << "no switch under the open menu";
    EXPECT_EQ(r.gridKey(), VkA);
    EXPECT_EQ(r.app.profiles.wantedPath, GameProfile);

    // The close cell (row 0, column 11) closes it: the menu writes the default, then the game's profile applies.
    r.tapCloseCell();
    ASSERT_FALSE(r.app.controls.menuOpen);
    r.frames(3);
    EXPECT_EQ(r.app.profiles.activePath, GameProfile);
    EXPECT_EQ(r.gridKey(), VkQ);
    // The file must match byte for byte; had the switch come before the write, the default's
    // settings would have landed here.
    EXPECT_EQ(r.dir.read(GameProfile), r.game) << "the menu wrote the profile that was active, not this one";
    EXPECT_FALSE(r.sim.anyKeyDown());
}

TEST(Profiles, ClosingTheMenuWritesTheActiveProfileOnly)
{
    Running r;
    // The game's profile lacks its last lines: the close writes them, so a write shows.
    std::string shortGame = r.game.substr(0, r.game.find("Key labels"));
    // The short file has to be on the disk before the game comes to the front, because the switch
    // is what reads it.
    r.dir.write(GameProfile, shortGame);
    r.toGame();
    r.takeMessages();
    ASSERT_EQ(r.app.profiles.activePath, GameProfile);
    r.frames(12);
    r.tapMenuButton();
    ASSERT_NE(r.app.controls.menuOpen, 0);
    r.tapCloseCell();
    r.frames(3);
    ASSERT_FALSE(r.app.controls.menuOpen);

    const std::string written = r.dir.read(GameProfile);
    EXPECT_NE(written, shortGame) << "the active profile was written";
    // Comparing the beginning alone allows lines to be added at the end but none of the existing
    // ones to change.
    EXPECT_EQ(written.substr(0, shortGame.size()), shortGame) << "its lines kept as they were";
    EXPECT_NE(written.find("Key labels"), std::string::npos);
    EXPECT_EQ(r.dir.read("sys/options.txt"), r.defaults) << "the default is byte for byte as it was";
    EXPECT_EQ(r.dir.read(OtherProfile), r.other) << "another profile is byte for byte as it was";
    EXPECT_EQ(r.gridKey(), VkQ);
}

// A switch to another pad size places the windows again, and that placement has to be the hidden
// one for the new size, not the normal one.
TEST(Profiles, HiddenPadsStayHiddenThroughASwitch)
{
    Running r;
    r.tap(r.middleOf(r.app.windows.padWindow(Panel::Right), functionBox(layoutOf(r.app), PadFunction::Hide)));
    ASSERT_TRUE(r.app.controls.padsHidden);
    r.toGame();
    r.takeMessages();
    r.frames(3);
    ASSERT_EQ(r.app.profiles.activePath, GameProfile);
    EXPECT_TRUE(r.app.controls.padsHidden);
    EXPECT_EQ(r.app.controls.padState, PadState::Hidden);
    const Settings& s = r.app.settings();
    const PadGeometry& d = layoutOf(r.app).sizes;
    const Rect& left = r.sim.windows.at(r.app.windows.padWindow(Panel::Left)).rect;
    EXPECT_EQ(left.left, -d.leftPadWidth) << "the left pad beyond the left edge, at the new size";
    EXPECT_EQ(left.top, r.app.windows.screenHeight - s.padSize / 4);
    const Rect& right = r.sim.windows.at(r.app.windows.padWindow(Panel::Right)).rect;
    // With padSize 240 this is the width + 60 - 192 / 2, so 36 columns of the right pad stay on
    // the screen, where a padSize of 200 leaves 30.
    EXPECT_EQ(right.left, r.app.windows.screenWidth + s.padSize / 4 - (s.padSize * 4 / 5) / 2);
}

// Clicking the taskbar or the desktop on the way to the tray must not cost the player the profile
// in use. The rows cover each ground for ignoring a window: its class, even with another shell's
// path, the path of explorer.exe in either case, Padly's own process, and a program whose path is
// not known.
TEST(Profiles, TheShellAndPadlysOwnWindowsNeverSwitch)
{
    struct Case {
        const char* window;
        const char* className;
        std::uint32_t processId;
        const char* path;
    };
    const Case cases[] = {
        {"Taskbar", "Shell_TrayWnd", 50, "C:\\Windows\\explorer.exe"},
        {"Second taskbar", "Shell_SecondaryTrayWnd", 50, "C:\\Windows\\explorer.exe"},
        {"Desktop", "Progman", 50, "C:\\Windows\\explorer.exe"},
        {"Desktop behind", "WorkerW", 50, "C:\\Windows\\explorer.exe"},
        {"Folder", "CabinetWClass", 50, "C:\\Windows\\EXPLORER.EXE"},
        {"Tray of another shell", "Shell_TrayWnd", 51, "C:\\Shell\\shell.exe"},
        {"Padly's message box", "#32770", 4000, "C:\\Padly\\padly.exe"},
        {"Unknown process", "Window", 60, ""},
    };
    for (const Case& c : cases) {
        Running r;
        r.toGame();
        r.takeMessages();
        ASSERT_EQ(r.app.profiles.activePath, GameProfile) << c.window;
        // The window is made first to get its handle, so that its class is set before
        // bringProgramToFront reports it; the other way round the class would come too late for
        // the event.
        const WindowHandle w = r.sim.setFocusProgram(c.window, Rect{0, 1040, 1920, 1080}, c.processId, c.path, false);
        r.sim.windowClasses[w] = c.className;
        r.sim.bringProgramToFront(c.window, Rect{0, 1040, 1920, 1080}, c.processId, c.path);
        r.takeMessages();
        // After the event, the upkeep looks at the same window and must come to the same answer.
        r.frames(102);
        EXPECT_EQ(r.app.profiles.activePath, GameProfile) << c.window;
        EXPECT_EQ(r.app.profiles.lastProgram, "GAME.EXE") << c.window << ": still the program to save for";
        EXPECT_EQ(r.app.profiles.switches, 1u) << c.window;
    }
    // One of the pads in front (a click activates it where the system ignores no-activate).
    Running r;
    r.toGame();
    r.takeMessages();
    // Setting the field directly sends no event, so this one is left to the upkeep.
    r.sim.foregroundWindow = r.app.windows.padWindow(Panel::Right);
    r.frames(102);
    EXPECT_EQ(r.app.profiles.activePath, GameProfile);
}

// Starting from other.exe's profile tells the default apart from simply staying on the last
// profile: w would remain on the grid in that case, and a is expected.
TEST(Profiles, AnUnreadableProfileIsSkippedWithALogLineAndTheDefaultApplies)
{
    Running r;
    r.toFront("Other", 300, "C:\\other.exe");
    r.takeMessages();
    ASSERT_EQ(r.app.profiles.activePath, OtherProfile);
    ASSERT_EQ(r.gridKey(), VkW);
    r.sim.unreadableFiles.insert(GameProfile);
    r.toGame();
    r.takeMessages();
    // The game stays in front through another upkeep, which must neither try the switch again nor
    // add a second line to the log.
    r.frames(102);
    EXPECT_EQ(r.app.profiles.activePath, OptionsPath);
    EXPECT_EQ(r.gridKey(), VkA) << "the default's keys, not the other profile's";
    EXPECT_EQ(r.logCount("profile sys/profiles/game.exe.txt cannot be read: the default settings apply"), 1)
        << "once, not at every upkeep";
}

// No event comes for a window that was in front before the watch existed, so the start has to look
// for itself. The window is therefore set before startProgram.
TEST(Profiles, TheProgramInFrontAtStartHasItsProfileFromTheStart)
{
    test::TempDir dir;
    SimPlatform sim;
    App app{sim};
    const std::string defaults = shippedOptions();
    dir.write("sys/options.txt", defaults);
    dir.write(GameProfile, withLine(defaults, GridTopLeftLine, "q    "));
    sim.root = dir.path();
    sim.setFocusProgram("Game", Rect{300, 100, 900, 500}, 100, "D:\\Games\\game.exe", false);
    ASSERT_TRUE(startProgram(app, win::SwShowNoActivate));
    EXPECT_EQ(app.profiles.activePath, GameProfile);
    EXPECT_EQ(app.config.keyRows[6].key[1], VkQ);
    EXPECT_TRUE(app.profiles.foregroundWatched);
    // The watch belongs to the left pad's window, and endProgram must clear it again.
    EXPECT_EQ(sim.foregroundWatchWindow, app.windows.padWindow(Panel::Left));
    endProgram(app);
    EXPECT_EQ(sim.foregroundWatchWindow, 0u) << "the watch is undone at the end";
}

// Flattens a menu to one text per item for comparison: id 0 marks a separator and becomes a dash,
// and a disabled or checked item gets a suffix.
std::vector<std::string> texts(const std::vector<PopupMenuItem>& items)
{
    std::vector<std::string> out;
    for (const PopupMenuItem& i : items)
        out.push_back(i.id == 0 ? "-" : i.text + (i.enabled ? "" : " (off)") + (i.checked ? " (checked)" : ""));
    return out;
}

void rightClickTray(Running& r)
{
    // The shell reports a tray click as a message to the icon's window, here the left pad's, with
    // the mouse message as its last value. Handling it opens the menu, which takes the next answer
    // from popupMenuScript.
    r.sim.postMessage(r.app.windows.padWindow(Panel::Left), win::TrayCallbackMessage, 0, win::MsgRButtonUp);
    r.takeMessages();
}

TEST(Profiles, TheTrayMenuSavesAProfileForTheLastProgramAndMovesItAwayAgain)
{
    Running r;
    r.toFront("Tool", 400, "C:\\Tools\\Tool.exe");
    r.takeMessages();
    // The taskbar in front while the tray is touched: the program to save for is still the tool.
    const WindowHandle bar =
        r.sim.setFocusProgram("Taskbar", Rect{0, 1040, 1920, 1080}, 50, "C:\\Windows\\explorer.exe", false);
    r.sim.windowClasses[bar] = "Shell_TrayWnd";
    // The upkeep sees the taskbar in front and has to keep Tool.exe as the program to save for.
    r.frames(102);

    r.sim.popupMenuScript = {TrayMenuSave};
    rightClickTray(r);
    ASSERT_EQ(r.sim.popupMenusShown.size(), 1u);
    EXPECT_EQ(texts(r.sim.popupMenusShown[0]),
              (std::vector<std::string>{"Profile: default (off)", "-", "&Save these settings for Tool.exe",
                                        "&Open the settings file", "Start with &Windows", "-", "&Quit"}));
    const std::string saved = "sys/profiles/tool.exe.txt";
    ASSERT_TRUE(r.dir.exists(saved));
    EXPECT_EQ(r.dir.read(saved), r.defaults) << "a copy of the active profile's file";
    // Saving makes the copy active at once, without waiting for the program to come to the front
    // again.
    EXPECT_EQ(r.app.profiles.activePath, saved);

    // Now the tool has a profile of its own: the menu offers the default back.
    r.sim.popupMenuScript = {TrayMenuUseDefault};
    rightClickTray(r);
    EXPECT_EQ(texts(r.sim.popupMenusShown[1]),
              (std::vector<std::string>{"Profile: tool.exe (off)", "-", "&Use the default settings for Tool.exe",
                                        "&Open the settings file", "Start with &Windows", "-", "&Quit"}));
    EXPECT_FALSE(r.dir.exists(saved));
    EXPECT_EQ(r.dir.read("sys/profiles/removed/tool.exe.txt"), r.defaults) << "moved, never deleted";
    EXPECT_EQ(r.app.profiles.activePath, OptionsPath);

    // A second removal keeps the first one.
    r.sim.popupMenuScript = {TrayMenuSave, TrayMenuUseDefault};
    rightClickTray(r);
    rightClickTray(r);
    EXPECT_TRUE(r.dir.exists("sys/profiles/removed/tool.exe.txt"));
    EXPECT_TRUE(r.dir.exists("sys/profiles/removed/tool.exe.2.txt"));

    // Opening the file opens the active profile's.
    r.sim.popupMenuScript = {TrayMenuOpenFile};
    rightClickTray(r);
    ASSERT_FALSE(r.sim.shellOpened.empty());
    // The path is handed to the shell with backslashes, although the program's own paths use
    // forward slashes.
    EXPECT_EQ(r.sim.shellOpened.back(), "sys\\options.txt");
}

// A removed profile takes the first free name: game.exe.txt, then game.exe.2.txt and so on up to
// RemovedProfileCopies. Whatever already has a name, a file, a folder or a link, must survive the
// move.
TEST(Profiles, AProfileMovesAwayPastNamesTakenByFoldersAndLinksAndTheTrayTellsWhenItCannot)
{
    namespace fs = std::filesystem;
    Running r;
    r.toGame();
    r.takeMessages();
    const fs::path removed = r.dir.path() / "sys/profiles/removed";
    fs::create_directories(removed / "game.exe.txt");
    r.dir.write("sys/profiles/removed/game.exe.2.txt/inside.txt", "a folder with a file in it");
    // The link points to nothing. A check that follows links would call this name free, so the
    // link itself has to count as taken.
    fs::create_symlink(r.dir.path() / "nowhere.txt", removed / "game.exe.3.txt");
    r.sim.popupMenuScript = {TrayMenuUseDefault};
    rightClickTray(r);
    EXPECT_EQ(r.dir.read("sys/profiles/removed/game.exe.4.txt"), r.game) << "the next free name";
    EXPECT_FALSE(r.dir.exists(GameProfile));
    EXPECT_EQ(r.app.profiles.activePath, OptionsPath);
    EXPECT_TRUE(fs::is_directory(removed / "game.exe.txt"));
    EXPECT_EQ(r.dir.read("sys/profiles/removed/game.exe.2.txt/inside.txt"), "a folder with a file in it");
    EXPECT_TRUE(fs::is_symlink(removed / "game.exe.3.txt"));
    EXPECT_TRUE(r.sim.trayNotifications.empty());

    // Every name taken: the profile stays, and the player hears why, in the language of the tray menu.
    for (int n = 5; n <= RemovedProfileCopies; ++n)
        r.dir.write("sys/profiles/removed/game.exe." + std::to_string(n) + ".txt", "");
    // The earlier removal used number 4 and the loop above filled the rest, so no name is left.
    // 0x0409 is US English and 0x0411 Japanese; each round expects one notice of its own.
    for (const std::uint16_t language : {0x0409, 0x0411}) {
        r.dir.write(GameProfile, r.game);
        r.sim.uiLanguage = language;
        r.sim.trayNotifications.clear();
        r.sim.popupMenuScript = {TrayMenuUseDefault};
        rightClickTray(r);
        EXPECT_EQ(r.dir.read(GameProfile), r.game) << language;
        ASSERT_EQ(r.sim.trayNotifications.size(), 1u) << language;
        const std::string& told = r.sim.trayNotifications[0];
        EXPECT_NE(told.find("GAME.EXE"), std::string::npos) << told;
        EXPECT_NE(told.find("sys\\profiles\\removed"), std::string::npos) << told;
        EXPECT_NE(told.find("999"), std::string::npos) << told;
        EXPECT_NE(told.find(language == 0x0411 ? "移動できません" : "cannot be moved"), std::string::npos) << told;
    }
    // One log line for each of the two failed attempts, whatever the language of the notice.
    EXPECT_EQ(r.logCount("could not be moved to sys/profiles/removed: every name for it there is taken"), 2);
}

// In a Windows menu a single & marks the next letter as its key, and && shows as one &. Only the
// menu text is doubled; the name used for the file stays as it is.
TEST(Profiles, AnAmpersandInAProgramsNameShowsInTheTrayMenuAndMarksNoKey)
{
    Running r;
    r.toFront("Cartoon", 500, "C:\\Games\\Tom&Jerry.exe");
    r.takeMessages();
    r.sim.popupMenuScript = {TrayMenuSave};
    rightClickTray(r);
    EXPECT_EQ(texts(r.sim.popupMenusShown.at(0)).at(2), "&Save these settings for Tom&&Jerry.exe");
    EXPECT_TRUE(r.dir.exists("sys/profiles/tom&jerry.exe.txt")) << "the file keeps the name as it is";
    // The answer 0 stands for closing the menu without a choice, so this click only shows the
    // items.
    r.sim.popupMenuScript = {0};
    rightClickTray(r);
    EXPECT_EQ(texts(r.sim.popupMenusShown.at(1)).at(0), "Profile: tom&&jerry.exe (off)");
}

TEST(Profiles, TheTrayMenuSpeaksJapaneseToAJapaneseUserAndWaitsForTheSettingsMenu)
{
    Running r;
    r.toGame();
    r.takeMessages();
    r.sim.uiLanguage = 0x0411;
    r.sim.popupMenuScript = {TrayMenuOpenFile};
    rightClickTray(r);
    EXPECT_EQ(texts(r.sim.popupMenusShown.at(0)),
              (std::vector<std::string>{"プロファイル: game.exe (off)", "-", "GAME.EXE に既定の設定を使う(&U)",
                                        "設定ファイルを開く(&O)", "Windows と一緒に起動(&W)", "-", "終了(&Q)"}));
    // With a profile active, the open command goes to that profile's file and not to the default.
    EXPECT_EQ(r.sim.shellOpened.back(), "sys\\profiles\\game.exe.txt");

    // While the settings menu is open its edits are not in the file yet: neither making nor removing.
    r.sim.uiLanguage = 0x0409;
    r.frames(12);
    r.tapMenuButton();
    ASSERT_NE(r.app.controls.menuOpen, 0);
    // The script picks the item even though it is disabled; the profile's file must still be there
    // afterwards.
    r.sim.popupMenuScript = {TrayMenuUseDefault};
    rightClickTray(r);
    EXPECT_EQ(texts(r.sim.popupMenusShown.at(1)).at(2), "&Use the default settings for GAME.EXE (off)");
    EXPECT_TRUE(r.dir.exists(GameProfile));

    // Quit ends the program as the tray dialog's exit does.
    r.sim.popupMenuScript = {TrayMenuQuit};
    rightClickTray(r);
    EXPECT_TRUE(r.sim.quitPosted);
}

} // namespace
} // namespace padly
