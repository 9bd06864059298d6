// Settings that take effect when saved, on the simulated platform: a save is picked up once the file reads
// the same twice, a file still being written or not yet to be opened is waited for, held keys are let go
// first, the open menu defers the reload and its close merges instead of overwriting, Padly's own writes
// change nothing, profiles made or removed by hand apply, and the Startup shortcut is made, found and removed.
#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/main_loop.h"
#include "app/options.h"
#include "app/placement.h"
#include "app/profiles.h"
#include "app/reload.h"
#include "app/start_with_windows.h"
#include "app/startup.h"
#include "config/display_scale.h"
#include "layout/layout.h"
#include "platform/file_limits.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "support/sim_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace padly {
namespace {

constexpr int VkA = 0x41;
constexpr int VkQ = 0x51;
constexpr int VkW = 0x57;
constexpr const char* GameProfile = "sys/profiles/game.exe.txt";
constexpr int GridTopLeftLine = 39; // key row 6
constexpr int GridTopLeftLabelLine = 38;
constexpr int PadSizeLine = 9;
constexpr int PadAlphaLine = 27;

using test::shippedOptions;
using test::withLine;

// Line n of the text, without its line end.
std::string lineOf(const std::string& text, int n)
{
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i <= n; ++i)
        std::getline(in, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// The whole program at rest with the shipped options, its folders watched.
struct Watching {
    test::TempDir dir;
    SimPlatform sim;
    App app{sim};
    const std::string defaults = shippedOptions();
    const std::string edited = withLine(defaults, GridTopLeftLine, "q    ");

    // Started in the folder that holds sys, or (besidePadly) in another one while sys lies beside padly.exe.
    explicit Watching(bool notifications = true, bool profilesFolder = true, bool besidePadly = false)
    {
        const std::string sys = besidePadly ? "program/" : "";
        dir.write(sys + "sys/options.txt", defaults);
        if (profilesFolder)
            dir.write(sys + "sys/profiles/readme.txt", "profiles go here\r\n");
        dir.write(sys + "startup/desktop.ini", "");
        dir.write("elsewhere/readme.txt", "");
        sim.root = besidePadly ? dir.path() / "elsewhere" : dir.path();
        sim.programDir = dir.path() / "program";
        sim.refuseFolderWatch = !notifications;
        test::nameProgramWindows(sim);
        sim.setFocusProgram("Editor", Rect{300, 100, 900, 500}, 200, "C:\\Windows\\notepad.exe", false);
        EXPECT_TRUE(startProgram(app, win::SwShowNoActivate));
        loopSetup(app);
        runFor(300); // the idle rule arms the function buttons; the pads come to rest
    }
    // Loop passes until the clock has moved on by ms; no wait runs past that time.
    void runFor(std::uint32_t ms)
    {
        const std::uint32_t end = sim.now + ms;
        while (static_cast<std::int32_t>(end - sim.now) > 0) {
            sim.maxWaitMs = end - sim.now;
            ASSERT_TRUE(loopPass(app));
        }
        sim.maxWaitMs = UINT32_MAX;
    }
    int gridKey() const { return app.config.keyRows[6].key[1]; }
    Point at(WindowHandle window, Point client) const
    {
        const Rect& r = sim.windows.at(window).rect;
        return Point{r.left + client.x, r.top + client.y};
    }
    Point gridTopLeft()
    {
        const Area a = keyButtonBox(layoutOf(app), 6);
        return at(app.windows.padWindow(Panel::Right), Point{(a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2});
    }
    void touch(std::uint32_t id, Point p, std::uint32_t flags)
    {
        sim.postTouch(app.windows.padWindow(Panel::Left), {TouchInput{p.x * 100, p.y * 100, id, flags}});
    }
    void tap(Point p)
    {
        touch(30, p, win::TouchEventDown);
        runFor(30);
        touch(30, p, win::TouchEventUp);
        runFor(150);
    }
    void openMenu()
    {
        const Area a = functionBox(layoutOf(app), PadFunction::Menu);
        tap(at(app.windows.padWindow(Panel::Left), Point{(a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2}));
        ASSERT_NE(app.controls.menuOpen, 0);
    }
    void tapCell(int column, int row)
    {
        const int cell = static_cast<int>(app.settings().menuScale * 50.0);
        tap(Point{app.windows.menuX + column * cell + cell / 2, app.windows.menuY + row * cell + cell / 2});
    }
    void closeMenu()
    {
        tapCell(11, 0);
        runFor(50);
        ASSERT_EQ(app.controls.menuOpen, 0);
    }
    // A new display scale, as Windows announces it.
    void setDpi(int dpi)
    {
        sim.displayDpi = dpi;
        sim.postMessage(app.windows.padWindow(Panel::Left), win::MsgDisplayChange, 0, 0);
        runFor(20);
        ASSERT_EQ(app.windows.displayDpi, dpi);
    }
    // The menu's opacity "-" cell: a change of the menu's that touches no other line.
    void stepOpacityDown() { tapCell(10, 1); }
    long logCount(const std::string& part) const
    {
        std::istringstream in(dir.read(LogPath));
        long n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    void rightClickTray(int choose)
    {
        sim.popupMenuScript = {choose};
        sim.postMessage(app.windows.padWindow(Panel::Left), win::TrayCallbackMessage, 0, win::MsgRButtonUp);
        runFor(20);
    }
    const PopupMenuItem& startItem(std::size_t menu) const
    {
        for (const PopupMenuItem& item : sim.popupMenusShown.at(menu))
            if (item.id == TrayMenuStartWithWindows)
                return item;
        ADD_FAILURE() << "no Start with Windows item";
        return sim.popupMenusShown.at(menu).front();
    }
};

TEST(Reload, ASaveInPlaceIsReadOnceTheFileReadsTheSameTwiceAndThePadRestsAgain)
{
    Watching r;
    ASSERT_EQ(r.gridKey(), VkA);
    ASSERT_EQ(r.app.loop.resting, 1);
    const std::uint64_t switches = r.app.profiles.switches;

    r.sim.writeFileInPlace("sys/options.txt", r.edited);
    r.runFor(SettleMs - 20);
    EXPECT_EQ(r.gridKey(), VkA) << "not before it read the same twice";
    r.runFor(60);
    EXPECT_EQ(r.gridKey(), VkQ);
    EXPECT_EQ(r.app.reload.reloads, 1u);
    EXPECT_EQ(r.app.profiles.switches, switches + 1);
    EXPECT_EQ(r.logCount("sys/options.txt was saved: read again"), 1);

    // Once read, nothing more: the log lines it wrote into the watched folder read no file again.
    r.runFor(3000);
    EXPECT_EQ(r.app.reload.reloads, 1u);
    EXPECT_EQ(r.app.profiles.switches, switches + 1);
    EXPECT_EQ(r.app.loop.resting, 1) << "the pad rests again";
    // A save that changes nothing (the editor saved again) is no reload either.
    r.sim.writeFileInPlace("sys/options.txt", r.edited);
    r.runFor(1000);
    EXPECT_EQ(r.app.reload.reloads, 1u);
}

TEST(Reload, AFileStillBeingWrittenIsReadOnlyWhenComplete)
{
    Watching r;
    // An editor that writes in three pieces a moment apart: each look reads another file, and only the whole
    // one, read the same twice, is used.
    const std::size_t third = r.edited.size() / 3;
    r.sim.writeFileInPlace("sys/options.txt", r.edited.substr(0, third));
    r.runFor(100);
    r.sim.writeFileInPlace("sys/options.txt", r.edited.substr(0, 2 * third));
    r.runFor(100);
    EXPECT_EQ(r.app.reload.reloads, 0u) << "two looks that read different pieces";
    r.sim.writeFileInPlace("sys/options.txt", r.edited);
    r.runFor(2 * SettleMs + 50);
    EXPECT_EQ(r.gridKey(), VkQ);
    EXPECT_EQ(r.app.reload.reloads, 1u) << "no piece was ever used";
    EXPECT_EQ(r.app.settings().padSize, 300) << "nor its missing lines";
}

TEST(Reload, AFileThatCannotBeOpenedForAMomentIsTriedAgain)
{
    Watching r;
    r.sim.unreadableFiles.insert("sys/options.txt");
    r.sim.writeFileInPlace("sys/options.txt", r.edited);
    r.runFor(1000);
    EXPECT_EQ(r.gridKey(), VkA);
    EXPECT_EQ(r.app.loop.resting, 0) << "still looking";
    r.sim.unreadableFiles.clear();
    r.runFor(2 * SettleMs + 50);
    EXPECT_EQ(r.gridKey(), VkQ);
    EXPECT_EQ(r.app.reload.reloads, 1u);

    // A file locked for good: given up after a while with a log line, and the pad rests again.
    r.sim.unreadableFiles.insert("sys/options.txt");
    r.sim.writeFileInPlace("sys/options.txt", r.defaults);
    r.runFor(SettleMs * (UnreadableLooksLimit + 5));
    EXPECT_EQ(r.gridKey(), VkQ);
    EXPECT_EQ(r.logCount("sys/options.txt changed but cannot be read: the settings in use stay"), 1);
    r.runFor(2000);
    EXPECT_EQ(r.app.loop.resting, 1);
}

TEST(Reload, AReloadWhileAKeyIsHeldSendsItsKeyUpFirst)
{
    Watching r;
    const Point button = r.gridTopLeft();
    r.touch(1, button, win::TouchEventDown);
    r.runFor(30);
    ASSERT_TRUE(r.sim.keyDown[VkA]);
    const std::size_t mark = r.sim.sentKeys.size();

    r.sim.writeFileInPlace("sys/options.txt", r.edited);
    r.runFor(SettleMs + 50);
    ASSERT_EQ(r.gridKey(), VkQ);
    EXPECT_FALSE(r.sim.anyKeyDown()) << "the old key was let go, the new one not pressed by the old touch";
    ASSERT_GT(r.sim.sentKeys.size(), mark);
    EXPECT_EQ(r.sim.sentKeys[mark].wVk, VkA);
    EXPECT_NE(r.sim.sentKeys[mark].dwFlags & win::KeyEventKeyUp, 0u);

    r.touch(1, button, win::TouchEventUp);
    r.runFor(30);
    r.touch(2, r.gridTopLeft(), win::TouchEventDown);
    r.runFor(30);
    EXPECT_TRUE(r.sim.keyDown[VkQ]) << "a new touch sends the new key";
}

TEST(Reload, TheOpenMenuDefersTheReloadAndItsCloseKeepsTheSaveBesideItsOwnChange)
{
    Watching r;
    r.openMenu();
    const int alpha = r.app.settings().padAlpha;
    r.tapCell(10, 1); // opacity down one step
    ASSERT_EQ(r.app.settings().padAlpha, alpha - 5);

    // Saved while the menu is open: the key of the grid's top-left button and a note of the user's own.
    const std::string saved = withLine(r.edited, GridTopLeftLabelLine, "My note: q jumps");
    r.sim.writeFileInPlace("sys/options.txt", saved);
    r.runFor(2000);
    EXPECT_EQ(r.gridKey(), VkA) << "no reload under the open menu";
    EXPECT_EQ(r.app.reload.reloads, 0u);

    r.closeMenu();
    r.runFor(1000);
    const std::string file = r.dir.read("sys/options.txt");
    EXPECT_EQ(lineOf(file, GridTopLeftLine), "q    ") << "the save survives the close";
    EXPECT_EQ(lineOf(file, GridTopLeftLabelLine), "My note: q jumps") << "its free text too";
    EXPECT_EQ(lineOf(file, PadAlphaLine), std::to_string(alpha - 5)) << "beside the menu's change";
    EXPECT_EQ(file, withLine(saved, PadAlphaLine, std::to_string(alpha - 5))) << "every other line as saved";
    EXPECT_EQ(r.gridKey(), VkQ) << "read back";
    EXPECT_EQ(r.app.settings().padAlpha, alpha - 5);
    EXPECT_EQ(r.app.reload.merges, 1u);
    EXPECT_EQ(r.app.reload.reloads, 0u) << "the close read it; nothing is left to reload";
    EXPECT_EQ(r.logCount("changed on disk since it was read: the menu's changes were merged into it"), 1);
}

TEST(Reload, TheMergeKeepsTheFilesTextWhereTheMenuChangedNothing)
{
    // A value line of the menu's with text after the number, and a line the menu changed in the file too.
    Watching r;
    r.openMenu();
    const int alpha = r.app.settings().padAlpha;
    r.tapCell(10, 1);
    const std::string saved =
        withLine(withLine(r.defaults, PadSizeLine, "240 for the small tablet"), PadAlphaLine, "100");
    r.sim.writeFileInPlace("sys/options.txt", saved);
    r.closeMenu();
    const std::string file = r.dir.read("sys/options.txt");
    EXPECT_EQ(lineOf(file, PadSizeLine), "240 for the small tablet");
    EXPECT_EQ(lineOf(file, PadAlphaLine), "100") << "changed in both: the save came after the menu's step";
    EXPECT_NE(alpha - 5, 100);
    EXPECT_EQ(r.app.settings().padSize, 240);
    EXPECT_EQ(r.logCount("line 28 (padAlpha) was changed both in the menu, to \"" + std::to_string(alpha - 5) +
                         "\", and in the file, to \"100\": the file's was saved later and stays"),
              1);
}

TEST(Reload, PadlysOwnWritesNeverReload)
{
    Watching r;
    const Point button = r.gridTopLeft();
    const std::uint64_t switches = r.app.profiles.switches;

    // The menu's close writes the file.
    r.openMenu();
    r.tapCell(10, 1);
    r.closeMenu();
    ASSERT_EQ(r.app.reload.merges, 0u) << "nobody else saved: a plain write";
    // A key held from now on would be let go by a reload.
    r.touch(1, button, win::TouchEventDown);
    r.runFor(2000);
    EXPECT_TRUE(r.sim.keyDown[VkA]);
    EXPECT_EQ(r.app.reload.reloads, 0u);
    EXPECT_EQ(r.app.profiles.switches, switches);
    r.touch(1, button, win::TouchEventUp);
    r.runFor(200);

    // Saving the settings for the program in front writes a profile and makes it the one in use.
    r.sim.bringProgramToFront("Game", Rect{300, 100, 900, 500}, 100, "D:\\Games\\game.exe");
    r.runFor(100);
    r.rightClickTray(TrayMenuSave);
    ASSERT_EQ(r.app.profiles.activePath, GameProfile);
    r.touch(2, button, win::TouchEventDown);
    r.runFor(2000);
    EXPECT_TRUE(r.sim.keyDown[VkA]);
    EXPECT_EQ(r.app.reload.reloads, 0u);
    EXPECT_EQ(r.app.profiles.switches, switches);
}

TEST(Reload, AProfileOfTheProgramInFrontMadeChangedOrRemovedByHandApplies)
{
    Watching r;
    r.sim.bringProgramToFront("Game", Rect{300, 100, 900, 500}, 100, "D:\\Games\\game.exe");
    r.runFor(100);
    ASSERT_EQ(r.app.profiles.activePath, OptionsPath);

    // Made: the default copied with another key.
    r.sim.writeFileInPlace(GameProfile, r.edited);
    r.runFor(SettleMs + 50);
    EXPECT_EQ(r.app.profiles.activePath, GameProfile);
    EXPECT_EQ(r.gridKey(), VkQ);
    // Changed.
    r.sim.writeFileInPlace(GameProfile, withLine(r.defaults, GridTopLeftLine, "w    "));
    r.runFor(SettleMs + 50);
    EXPECT_EQ(r.gridKey(), VkW);
    // Removed: the default.
    ASSERT_TRUE(r.sim.deleteFile(GameProfile));
    r.runFor(SettleMs + 50);
    EXPECT_EQ(r.app.profiles.activePath, OptionsPath);
    EXPECT_EQ(r.gridKey(), VkA);
    EXPECT_EQ(r.app.reload.reloads, 3u);
}

TEST(Reload, TheProfilesFolderMadeLaterIsWatchedFromThen)
{
    Watching r(true, false);
    EXPECT_EQ(r.app.reload.profilesWatch, 0u);
    r.sim.bringProgramToFront("Game", Rect{300, 100, 900, 500}, 100, "D:\\Games\\game.exe");
    r.runFor(100);
    // Until then no profile can be there: the upkeeps look at no file for one.
    const std::uint64_t stamps = r.sim.fileStampCalls;
    r.runFor(3000);
    EXPECT_EQ(r.sim.fileStampCalls, stamps);
    // The folder is made (a change in sys/, which is watched), then the profile in it.
    r.sim.createFolder("sys/profiles");
    r.runFor(100);
    EXPECT_NE(r.app.reload.profilesWatch, 0u);
    r.sim.writeFileInPlace(GameProfile, r.edited);
    r.runFor(SettleMs + 50);
    EXPECT_EQ(r.app.profiles.activePath, GameProfile);
    EXPECT_EQ(r.gridKey(), VkQ);
}

TEST(Reload, WithoutNotificationsTheUpkeepFindsTheSaveByItsTimeAndSize)
{
    Watching r(false);
    ASSERT_EQ(r.app.reload.optionsWatch, 0u);
    EXPECT_EQ(r.logCount("the system gives no change notifications for sys"), 1);
    r.runFor(3000);
    EXPECT_EQ(r.app.reload.reloads, 0u) << "no change, no reload";
    EXPECT_EQ(r.app.loop.resting, 1);
    // The same size, another time: still found.
    r.sim.writeFileInPlace("sys/options.txt", withLine(r.defaults, GridTopLeftLine, "q    "));
    const std::uint32_t interval = static_cast<std::uint32_t>(r.app.settings().frameIntervalMs);
    r.runFor(101 * interval + SettleMs + 50);
    EXPECT_EQ(r.gridKey(), VkQ);
    EXPECT_EQ(r.app.reload.reloads, 1u);
}

TEST(Reload, ARestingPadWakesOnlyForTheUpkeepAndTheChangesOfItsFolders)
{
    Watching r;
    ASSERT_EQ(r.app.loop.resting, 1);
    const std::uint64_t waits = r.sim.waitCalls;
    const std::uint64_t upkeeps = r.app.loop.restUpkeeps;
    const std::uint64_t frames = r.app.loop.frameCount;
    r.runFor(10000);
    const std::uint64_t upkeepsRun = r.app.loop.restUpkeeps - upkeeps;
    EXPECT_GE(upkeepsRun, 9u);
    EXPECT_LE(upkeepsRun, 10u);
    EXPECT_LE(r.sim.waitCalls - waits, upkeepsRun + 1) << "the watches add no wake-ups of their own";
    EXPECT_EQ(r.app.loop.frameCount, frames);
    // A change in a watched folder that is no change of the options (a skin added) wakes it once.
    r.dir.write("sys/skin/new.bmp", "BM");
    r.sim.noteFileChange("sys/skin/new.bmp");
    r.dir.write("sys/readme.txt", "notes");
    r.sim.noteFileChange("sys/readme.txt");
    r.runFor(3000);
    EXPECT_EQ(r.app.reload.reloads, 0u);
    EXPECT_EQ(r.app.loop.resting, 1);
}

TEST(Reload, TheWatchesAreUndoneAtTheEnd)
{
    Watching r;
    EXPECT_EQ(r.sim.folderWatches.size(), 2u);
    endProgram(r.app);
    EXPECT_TRUE(r.sim.folderWatches.empty());
}

// The text as UTF-16 with its byte order mark, as Notepad saves "Unicode" (little end first) and "Unicode big
// endian"; the text is ASCII.
std::string utf16(const std::string& text, bool bigEnd)
{
    std::string out = bigEnd ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        out += bigEnd ? '\0' : c;
        out += bigEnd ? c : '\0';
    }
    return out;
}

std::string crOnly(std::string text)
{
    std::string out;
    for (char c : text)
        if (c != '\n')
            out += c;
    return out;
}

constexpr int MenuSizeLine = 61;
constexpr int LeftPadXLine = 19;
constexpr int ToggleLine = 69;
constexpr int TurboLine = 71;

TEST(MenuClose, TheMergeWritesRowListsAsRowListsWhereTheSavedFileLacksThem)
{
    Watching r;
    const std::string lists = withLine(withLine(r.defaults, ToggleLine, "13"), TurboLine, "6 7");
    r.sim.writeFileInPlace("sys/options.txt", lists);
    r.runFor(SettleMs + 50);
    ASSERT_EQ(r.app.settings().toggleButtons, 1 << 13);
    r.openMenu();
    // An editor saves the file without its later lines (its first 60).
    std::string first60;
    for (int i = 0; i < 60; ++i)
        first60 += lineOf(lists, i) + "\r\n";
    r.sim.writeFileInPlace("sys/options.txt", first60);
    r.runFor(100);
    r.stepOpacityDown();
    r.closeMenu();
    const std::string file = r.dir.read("sys/options.txt");
    EXPECT_EQ(lineOf(file, ToggleLine), "13");
    EXPECT_EQ(lineOf(file, TurboLine), "6 7");
    EXPECT_EQ(r.app.settings().toggleButtons, 1 << 13) << "read back: the R button still latches";
    EXPECT_EQ(r.app.settings().turboButtons, (1 << 6) | (1 << 7));
    EXPECT_EQ(r.app.reload.merges, 1u);
}

TEST(MenuClose, ADisplayScaleTakenIsNoChangeOfTheMenusAndTheSavedLengthsStay)
{
    Watching r;
    r.setDpi(144);
    ASSERT_EQ(r.app.settings().padSize, 450);
    r.openMenu();
    r.sim.writeFileInPlace("sys/options.txt", withLine(withLine(r.defaults, PadSizeLine, "250"), LeftPadXLine, "100"));
    r.runFor(100);
    r.stepOpacityDown();
    r.closeMenu();
    const std::string file = r.dir.read("sys/options.txt");
    EXPECT_EQ(lineOf(file, PadSizeLine), "250");
    EXPECT_EQ(lineOf(file, LeftPadXLine), "100");
    EXPECT_EQ(r.app.settings().padSize, 375) << "250 units at 150 %";
}

TEST(MenuClose, AFileBeyondTheReadLimitIsNeverReplacedAndThePlayerIsTold)
{
    Watching r;
    r.openMenu();
    r.stepOpacityDown();
    const int alpha = r.app.settings().padAlpha;
    // Grown beyond what Padly reads (a sparse file: no disk is used), with a changed line in it.
    const std::string big = withLine(r.defaults, 39, "w    ");
    r.dir.write("sys/options.txt", big);
    std::filesystem::resize_file(r.dir.path() / "sys/options.txt", ReadLimitBytes + 1024);
    r.closeMenu();
    r.runFor(500);
    EXPECT_EQ(std::filesystem::file_size(r.dir.path() / "sys/options.txt"), ReadLimitBytes + 1024);
    std::string start(big.size(), '\0');
    {
        std::ifstream in(r.dir.path() / "sys/options.txt", std::ios::binary);
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
    }
    EXPECT_EQ(start, big) << "the player's file is as it was";
    EXPECT_EQ(r.app.settings().padAlpha, alpha) << "the menu's change stays in force for this run";
    EXPECT_EQ(r.logCount("sys/options.txt cannot be read, so the menu's close wrote nothing over it (it is larger "
                         "than 64 MiB)"),
              1);
    ASSERT_EQ(r.sim.trayNotifications.size(), 1u);
    EXPECT_NE(r.sim.trayNotifications[0].find("sys\\options.txt is larger than 64 MiB, so Padly writes nothing "
                                              "over it"),
              std::string::npos)
        << r.sim.trayNotifications[0];
}

TEST(MenuClose, AFileInAnEncodingPadlyDoesNotReadIsNeverReplacedAndTheTellingIsInTheUsersLanguage)
{
    Watching r;
    r.sim.uiLanguage = 0x0411;
    const std::string utf32("\xFF\xFE\0\0"
                            "1\0\0\0",
                            8);
    r.openMenu();
    r.stepOpacityDown();
    r.dir.write("sys/options.txt", utf32);
    r.closeMenu();
    EXPECT_EQ(r.dir.read("sys/options.txt"), utf32);
    EXPECT_EQ(r.logCount("sys/options.txt cannot be read, so the menu's close wrote nothing over it (it is saved in "
                         "UTF-32"),
              1);
    ASSERT_EQ(r.sim.trayNotifications.size(), 1u);
    EXPECT_NE(r.sim.trayNotifications[0].find("設定メニューの変更は保存されませんでした"), std::string::npos)
        << r.sim.trayNotifications[0];
}

TEST(MenuClose, AFileInAnyEditorsEncodingReadsAsItsTextAndComesBackInIt)
{
    struct Case {
        const char* name;
        std::string (*encode)(const std::string&);
    };
    const Case cases[] = {
        {"UTF-16 LE", [](const std::string& t) { return utf16(t, false); }},
        {"UTF-16 BE", [](const std::string& t) { return utf16(t, true); }},
        {"CR-only line ends", [](const std::string& t) { return crOnly(t); }},
        {"UTF-16 LE with CR-only line ends", [](const std::string& t) { return utf16(crOnly(t), false); }},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string text = withLine(shippedOptions(), GridTopLeftLine, "q    ");
        dir.write("sys/options.txt", c.encode(text));
        SimPlatform sim;
        sim.root = dir.path();
        App app(sim);
        ASSERT_TRUE(startProgram(app, win::SwShowNoActivate)) << c.name;
        EXPECT_EQ(app.settings().padSize, 300) << c.name;
        EXPECT_EQ(app.settings().padAlpha, 180) << c.name;
        EXPECT_EQ(app.config.keyRows[6].key[1], VkQ) << c.name;
        EXPECT_EQ(app.config.keyRows[5].key[1], 27) << c.name << ": the Lbt button's ESCAPE";
        EXPECT_TRUE(app.config.warnings.empty()) << c.name;
        app.settings().padAlpha = 175;
        app.config.edits.note(PadAlphaLine, sim.now);
        writeOptions(app);
        EXPECT_EQ(dir.read("sys/options.txt"), c.encode(withLine(text, PadAlphaLine, "175"))) << c.name;
        // A save in between: merged, and still in the file's encoding.
        const std::string written = withLine(text, PadAlphaLine, "175");
        app.settings().padAlpha = 170;
        app.config.edits.note(PadAlphaLine, sim.now);
        dir.write("sys/options.txt", c.encode(withLine(written, PadSizeLine, "240")));
        writeOptions(app);
        EXPECT_EQ(app.reload.merges, 1u) << c.name;
        const bool same = dir.read("sys/options.txt") ==
                          c.encode(withLine(withLine(written, PadSizeLine, "240"), PadAlphaLine, "170"));
        EXPECT_TRUE(same) << c.name;
    }
}

TEST(MenuClose, OfALineChangedInBothTheLaterChangeStaysAndTheLogNamesBoth)
{
    // The menu steps, then the file is saved: the file's value.
    {
        Watching r;
        r.openMenu();
        r.stepOpacityDown();
        const int menu = r.app.settings().padAlpha;
        r.sim.writeFileInPlace("sys/options.txt", withLine(r.defaults, PadAlphaLine, "77"));
        r.runFor(300);
        r.closeMenu();
        EXPECT_EQ(lineOf(r.dir.read("sys/options.txt"), PadAlphaLine), "77");
        EXPECT_EQ(r.app.settings().padAlpha, 77);
        EXPECT_EQ(r.logCount("line 28 (padAlpha) was changed both in the menu, to \"" + std::to_string(menu) +
                             "\", and in the file, to \"77\": the file's was saved later and stays"),
                  1);
    }
    // The file is saved, then the menu steps: the menu's value.
    {
        Watching r;
        r.openMenu();
        r.sim.writeFileInPlace("sys/options.txt", withLine(r.defaults, PadAlphaLine, "77"));
        r.runFor(300);
        r.stepOpacityDown();
        const int menu = r.app.settings().padAlpha;
        r.closeMenu();
        EXPECT_EQ(lineOf(r.dir.read("sys/options.txt"), PadAlphaLine), std::to_string(menu));
        EXPECT_EQ(r.app.settings().padAlpha, menu);
        EXPECT_EQ(r.logCount("line 28 (padAlpha) was changed both in the menu, to \"" + std::to_string(menu) +
                             "\", and in the file, to \"77\": the menu's change came later and is written"),
                  1);
    }
}

TEST(MenuClose, ALimitOfTheMomentsScreenIsNotWrittenAsThePlayersValue)
{
    Watching r;
    ASSERT_EQ(lineOf(r.defaults, MenuSizeLine), "720");
    r.openMenu();
    r.setDpi(168); // 1260 pixels: held to the screen's 1080
    ASSERT_EQ(r.app.settings().menuSize, 1080);
    r.stepOpacityDown();
    r.closeMenu();
    r.setDpi(96);
    EXPECT_EQ(lineOf(r.dir.read("sys/options.txt"), MenuSizeLine), "720");
    EXPECT_EQ(r.app.settings().menuSize, 720);
}

TEST(MenuClose, TheMergeAtADisplayScaleWritesTheMenusLengthInTheFilesUnits)
{
    Watching r;
    r.setDpi(192);
    ASSERT_EQ(r.app.settings().padSize, 600);
    r.openMenu();
    r.tapCell(3, 3); // the pad size "+" cell: 4 of the file's units, 8 pixels at 200 %
    ASSERT_EQ(r.app.settings().padSize, 608);
    r.sim.writeFileInPlace("sys/options.txt", withLine(r.defaults, GridTopLeftLine, "q    "));
    r.runFor(100);
    r.closeMenu();
    const std::string file = r.dir.read("sys/options.txt");
    EXPECT_EQ(lineOf(file, PadSizeLine), "304") << "608 pixels at 200 %";
    EXPECT_EQ(lineOf(file, GridTopLeftLine), "q    ");
    EXPECT_EQ(r.app.reload.merges, 1u);
}

TEST(MenuClose, AtTwiceTheScaleTheMenuShowsTheFilesLengthsAndWritesWhatItShowed)
{
    Watching r;
    r.setDpi(192);
    ASSERT_EQ(r.app.settings().padSize, 600);
    r.openMenu();
    auto shown = [&](std::int32_t Settings::*field) {
        const std::vector<const OptionEntry*>& entries = menuEntries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->field == field)
                return r.app.menu.menuCellTexts[i];
        return std::string("(not in the menu)");
    };
    EXPECT_EQ(shown(&Settings::padSize), "300") << "the file's 300, not its 600 pixels";
    EXPECT_EQ(shown(&Settings::leftPadX), "20");

    // The left pad dragged 201 pixels to the right: 241 pixels, 120.5 of the file's units, while it moves.
    const Point from = r.at(r.app.windows.padWindow(Panel::Left), Point{r.app.settings().padSize / 2, 40});
    r.touch(31, from, win::TouchEventDown);
    r.runFor(30);
    r.touch(31, Point{from.x + 201, from.y}, win::TouchEventMove);
    r.runFor(30);
    ASSERT_EQ(r.app.settings().leftPadX, 241);
    EXPECT_EQ(shown(&Settings::leftPadX), "121");
    // Where the drag ends, the pad may come back beside the menu: the menu shows where it is.
    r.touch(31, Point{from.x + 201, from.y}, win::TouchEventUp);
    r.runFor(50);
    const std::string dragged = shown(&Settings::leftPadX);
    EXPECT_EQ(dragged, std::to_string(pixelsToLength(r.app.settings().leftPadX, 192)));
    // A step of the pad size is a step of the file's unit.
    r.tapCell(3, 3);
    EXPECT_EQ(shown(&Settings::padSize), "304");
    EXPECT_EQ(r.app.settings().padSize, 608);
    r.closeMenu();
    const std::string file = r.dir.read("sys/options.txt");
    EXPECT_EQ(lineOf(file, LeftPadXLine), dragged) << "what the menu showed";
    EXPECT_EQ(lineOf(file, PadSizeLine), "304");
}

TEST(MenuPlace, OnATabletAtTwiceTheScaleTheMenuLeavesTheFunctionButtonsInSightAndADroppedPadComesBeside)
{
    Watching r;
    r.sim.screenWidth = 2560;
    r.sim.screenHeight = 1600;
    r.setDpi(192);
    ASSERT_EQ(r.app.windows.screenWidth, 2560);
    ASSERT_EQ(r.app.settings().padSize, 600);
    r.openMenu();
    const WindowState& w = r.app.windows;
    auto menu = [&] {
        const std::int32_t size = r.app.settings().menuSize;
        return Rect{w.menuX, w.menuY, w.menuX + size, w.menuY + size};
    };
    auto underMenu = [&] {
        const Rect m = menu();
        int count = 0;
        for (const Rect& b : functionButtonsOnScreen(r.app))
            count += b.left < m.right && m.left < b.right && b.top < m.bottom && m.top < b.bottom;
        return count;
    };
    EXPECT_EQ(functionButtonsOnScreen(r.app).size(), 3u) << "Menu, Mouse and Hide";
    EXPECT_EQ(underMenu(), 0);
    EXPECT_LT(r.app.settings().menuSize, 1440) << "the file's 720 made smaller to leave the buttons in sight";
    EXPECT_GE(r.app.settings().menuSize, 1040) << "no smaller than a menu whose captions are legible";
    EXPECT_DOUBLE_EQ(r.app.settings().menuScale, r.app.settings().menuSize / 650.0);

    // The left pad dragged under the menu comes back beside it at the drag's end.
    const Point from = r.at(w.padWindow(Panel::Left), Point{300, 200});
    const Point to{menu().left + 200, from.y};
    r.touch(31, from, win::TouchEventDown);
    r.runFor(30);
    r.touch(31, to, win::TouchEventMove);
    r.runFor(30);
    ASSERT_GT(underMenu(), 0) << "the drag took the pad's buttons under the menu";
    const std::int32_t dropped = r.app.settings().leftPadX;
    r.touch(31, to, win::TouchEventUp);
    r.runFor(50);
    EXPECT_EQ(underMenu(), 0);
    EXPECT_LT(r.app.settings().leftPadX, dropped) << "back the shortest way, left of the menu";
    r.closeMenu();
}

TEST(Reload, AProfileInUseAndTheDefaultFileBothRemovedSwitchBackToTheDefault)
{
    Watching r;
    r.sim.bringProgramToFront("Game", Rect{300, 100, 900, 500}, 100, "D:\\Games\\game.exe");
    r.runFor(100);
    r.sim.writeFileInPlace(GameProfile, r.edited);
    r.runFor(SettleMs + 50);
    ASSERT_EQ(r.app.profiles.activePath, GameProfile);
    ASSERT_TRUE(r.sim.deleteFile(GameProfile));
    ASSERT_TRUE(r.sim.deleteFile(OptionsPath));
    r.runFor(SettleMs + 50);
    EXPECT_EQ(r.app.profiles.activePath, OptionsPath) << "the default is the file in use again";
    EXPECT_EQ(r.gridKey(), VkQ) << "the values of the last file read stay, as at a start without a file";
    // The default made again applies.
    r.sim.writeFileInPlace(OptionsPath, withLine(r.defaults, GridTopLeftLine, "w    "));
    r.runFor(SettleMs + 50);
    EXPECT_EQ(r.gridKey(), VkW);
}

TEST(Reload, WithoutNotificationsAFileSavedAgainAfterPadlyGaveUpOnItApplies)
{
    Watching r(false);
    const std::uint32_t interval = static_cast<std::uint32_t>(r.app.settings().frameIntervalMs);
    r.sim.unreadableFiles.insert("sys/options.txt");
    r.sim.writeFileInPlace("sys/options.txt", withLine(r.defaults, GridTopLeftLine, "w    "));
    r.runFor(101 * interval + SettleMs * (UnreadableLooksLimit + 5));
    ASSERT_EQ(r.logCount("sys/options.txt changed but cannot be read: the settings in use stay"), 1);
    ASSERT_EQ(r.gridKey(), VkA);
    // Saved again, the editor holding the file a moment longer than the upkeep's look, then unlocked: a new
    // save, not the one given up on.
    r.sim.writeFileInPlace("sys/options.txt", r.edited);
    r.runFor(101 * interval + 50);
    r.sim.unreadableFiles.clear();
    r.runFor(3 * SettleMs);
    EXPECT_EQ(r.gridKey(), VkQ);
}

TEST(StartWithWindows, TheTrayItemMakesFindsAndRemovesTheShortcut)
{
    Watching r;
    r.rightClickTray(TrayMenuStartWithWindows);
    EXPECT_TRUE(r.startItem(0).enabled);
    EXPECT_FALSE(r.startItem(0).checked) << "no shortcut yet";
    ASSERT_TRUE(r.dir.exists("startup/Padly.lnk"));
    EXPECT_EQ(r.sim.resolveShortcut("startup/Padly.lnk"), "C:/Padly/padly.exe");
    const std::string working = r.sim.workingFolder();
    EXPECT_EQ(r.sim.shortcutWorkingFolder("startup/Padly.lnk"), working) << "started where sys\\ is";
    EXPECT_EQ(r.logCount("Start with Windows on: startup/Padly.lnk starts C:/Padly/padly.exe in " + working), 1);

    // Found, with another case and the other slash as the system compares paths.
    r.sim.programFile = "c:\\padly\\PADLY.EXE";
    r.rightClickTray(TrayMenuStartWithWindows);
    EXPECT_TRUE(r.startItem(1).checked);
    EXPECT_FALSE(r.dir.exists("startup/Padly.lnk")) << "unchecking removes it";
    r.rightClickTray(0);
    EXPECT_FALSE(r.startItem(2).checked);
}

TEST(StartWithWindows, TheShortcutStartsInTheFolderOfPadlyWhenSysWasFoundThere)
{
    Watching r(true, true, true);
    ASSERT_EQ(r.app.settings().padSize, 300) << "sys found beside padly.exe";
    r.rightClickTray(TrayMenuStartWithWindows);
    ASSERT_TRUE(r.dir.exists("program/startup/Padly.lnk"));
    EXPECT_EQ(r.sim.shortcutWorkingFolder("startup/Padly.lnk"), r.sim.programFolder());
}

TEST(StartWithWindows, OnlyAShortcutToThisPadlyIsEverRemoved)
{
    Watching r;
    // Another copy of Padly starts from its own shortcut of the same name; a shortcut to this one by hand.
    r.dir.write("D:/Other/padly.exe", "");
    r.sim.createShortcut("startup/Padly.lnk", "D:/Other/padly.exe", "D:/Other");
    r.sim.createShortcut("startup/Mine.lnk", "C:/Padly/padly.exe", "C:/Padly");
    r.rightClickTray(TrayMenuStartWithWindows);
    EXPECT_TRUE(r.startItem(0).checked) << "a shortcut of any name that starts this padly.exe";
    EXPECT_FALSE(r.dir.exists("startup/Mine.lnk"));
    EXPECT_EQ(r.sim.resolveShortcut("startup/Padly.lnk"), "D:/Other/padly.exe") << "the other copy's stays";

    // Checked again: the other copy's name is left to it.
    r.rightClickTray(TrayMenuStartWithWindows);
    EXPECT_FALSE(r.startItem(1).checked);
    EXPECT_EQ(r.sim.resolveShortcut("startup/Padly 2.lnk"), "C:/Padly/padly.exe");
    EXPECT_EQ(r.sim.resolveShortcut("startup/Padly.lnk"), "D:/Other/padly.exe");
}

TEST(StartWithWindows, AShortcutLeftToAPadlyThatMovedIsReplacedNotKeptBesideTheNewOne)
{
    Watching r;
    // Made before padly.exe moved here, once as Padly.lnk and once as a second name; another program's dead
    // shortcut, and a shortcut to a program of the same name that is still there.
    r.sim.createShortcut("startup/Padly.lnk", "C:/Old place/padly.exe", "C:/Old place");
    r.sim.createShortcut("startup/Padly 3.lnk", "E:/Stick/PADLY.EXE", "E:/Stick");
    r.sim.createShortcut("startup/Game.lnk", "E:/Gone/game.exe", "E:/Gone");
    r.dir.write("D:/Other/padly.exe", "");
    r.sim.createShortcut("startup/Other.lnk", "D:/Other/padly.exe", "D:/Other");
    r.rightClickTray(TrayMenuStartWithWindows);
    EXPECT_FALSE(r.startItem(0).checked) << "a dead shortcut does not start this padly.exe";
    EXPECT_EQ(r.sim.resolveShortcut("startup/Padly.lnk"), "C:/Padly/padly.exe") << "made in the dead one's place";
    EXPECT_FALSE(r.dir.exists("startup/Padly 2.lnk"));
    EXPECT_FALSE(r.dir.exists("startup/Padly 3.lnk"));
    EXPECT_EQ(r.sim.resolveShortcut("startup/Game.lnk"), "E:/Gone/game.exe") << "another program's is left";
    EXPECT_EQ(r.sim.resolveShortcut("startup/Other.lnk"), "D:/Other/padly.exe") << "a live copy's is left";
    EXPECT_EQ(r.logCount("Start with Windows: startup/Padly.lnk, whose C:/Old place/padly.exe is gone, removed"), 1);

    // Checked now, and unchecking it leaves no shortcut of this padly.exe.
    r.rightClickTray(TrayMenuStartWithWindows);
    EXPECT_TRUE(r.startItem(1).checked);
    EXPECT_FALSE(r.dir.exists("startup/Padly.lnk"));
    EXPECT_TRUE(r.dir.exists("startup/Other.lnk"));
}

TEST(StartWithWindows, TheItemIsOffWhereTheSystemDoesNotTellTheStartupFolder)
{
    Watching r;
    r.sim.startupFolderPath = "";
    r.sim.uiLanguage = 0x0411;
    r.rightClickTray(TrayMenuStartWithWindows);
    EXPECT_EQ(r.startItem(0).text, "Windows と一緒に起動(&W)");
    EXPECT_FALSE(r.startItem(0).enabled);
    EXPECT_FALSE(r.startItem(0).checked);
}

} // namespace
} // namespace padly
