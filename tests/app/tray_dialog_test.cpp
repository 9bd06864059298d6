// The tray dialog in the running program: the frames go on while it is open, a press on a pad closes it and
// presses nothing, and the next press reaches the program in front. Opening the settings file.
#include "app/diagnostics_log.h"
#include "app/profiles.h"
#include "app/tray_dialog.h"
#include "config/settings.h"
#include "support/shipped_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace padly {
namespace {

using test::ShippedProgram;

// Runs the whole program against a simulated system, where a test posts input, lets some frames
// pass, then reads the result from the simulator and from the program's own state. Nothing posted
// counts until frames have run, so each check follows a frames call. The dialog tests open the
// dialog through the tray icon's callback message, then follow the keyboard focus and the keys
// held down. The settings file tests set the failures in the simulator first, then open the file
// directly or by the tray menu.
struct Running : ShippedProgram {
    WindowHandle editor = 0;

    Running()
    {
        start();
        // Read after start and before a dialog takes the foreground, so that a later comparison
        // shows the focus going back to this same window.
        editor = sim.foregroundWindow;
    }
    void tapTrayIcon()
    {
        sim.postMessage(app.windows.padWindow(Panel::Left), win::TrayCallbackMessage, 0, win::MsgLButtonDown);
        frames(1);
    }
    // Needs both the system's dialog window and the program's own flag: with either one cleared
    // the dialog counts as closed.
    bool dialogOpen() const { return sim.openDialog != 0 && app.touch.trayDialogOpen; }
    // Only posts the message; the caller runs the frames. Position and extra info are set on the
    // simulator beforehand, and the default of 0 clears a touch mark left by an earlier call.
    void mouseButton(WindowHandle window, Point at, bool down, std::uintptr_t extraInfo = 0)
    {
        sim.cursor = at;
        sim.messageExtraInfo = extraInfo;
        sim.postMessage(window, down ? win::MsgLButtonDown : win::MsgLButtonUp, 0, 0);
    }
};

TEST(TrayDialogRunning, FramesGoOnWhileItIsOpenAndAFingerHeldFromBeforePressesNothing)
{
    Running r;
    r.touch(31, r.gridTopLeft(), win::TouchEventDown);
    r.frames(3);
    // Without a key really down here, the checks below that no key is down would prove nothing.
    ASSERT_TRUE(r.sim.keyDown[0x41]);
    r.tapTrayIcon();
    ASSERT_TRUE(r.dialogOpen());
    EXPECT_EQ(r.sim.foregroundWindow, r.sim.openDialog);
    EXPECT_FALSE(r.sim.anyKeyDown()) << "the keyboard went to the dialog: the key is up";
    r.frames(20);
    EXPECT_FALSE(r.sim.anyKeyDown()) << "the finger still down counts as lifted";
    r.touch(31, r.gridTopLeft(), win::TouchEventUp);
    r.frames(3);
    EXPECT_TRUE(r.dialogOpen()) << "its lift is no press";
    // The loop runs on: its frames, or at rest the upkeep of every 101 frames.
    const std::uint64_t before = r.app.loop.frameCount + r.app.loop.restUpkeeps;
    // 250 frames hold two whole spans of 101 (202 frames), so even a loop at rest throughout adds
    // at least 2 to the sum.
    r.frames(250);
    EXPECT_GE(r.app.loop.frameCount + r.app.loop.restUpkeeps - before, 2u);
    EXPECT_TRUE(r.dialogOpen());
}

TEST(TrayDialogRunning, APressOnAPadClosesItPressesNothingAndTheNextPressReachesTheGame)
{
    struct Case {
        const char* what;
        bool touch;
        bool onGuard; // beside the pad, on its guard window
    };
    const Case cases[] = {
        {"a touch on the grid", true, false},
        {"a click on the grid", false, false},
        {"a click beside the pad", false, true},
    };
    for (const Case& c : cases) {
        // A new program for each case: no open dialog, touch or held key carries over.
        Running r;
        r.tapTrayIcon();
        ASSERT_TRUE(r.dialogOpen()) << c.what;
        const Point grid = r.gridTopLeft();
        // The guard case differs only in the window that gets the message; the point stays the one
        // on the grid.
        const WindowHandle window =
            c.onGuard ? r.app.windows.guardWindow(Panel::Right) : r.app.windows.padWindow(Panel::Right);
        if (c.touch)
            r.touch(31, grid, win::TouchEventDown);
        else
            r.mouseButton(window, grid, true);
        r.frames(3);
        EXPECT_FALSE(r.dialogOpen()) << c.what;
        EXPECT_EQ(r.sim.foregroundWindow, r.editor) << c.what << ": the keyboard is back with the editor";
        EXPECT_FALSE(r.sim.anyKeyDown()) << c.what << ": the press that closed the dialog presses nothing";
        if (c.touch) {
            // The system makes a mouse press of the touch: that presses nothing either.
            r.mouseButton(window, grid, true, win::PenOrTouchSignature | win::TouchInputBit);
            r.frames(3);
            EXPECT_FALSE(r.sim.anyKeyDown()) << c.what;
            r.touch(31, grid, win::TouchEventUp);
            r.frames(1);
        }
        // In the touch case this ends the mouse press made of the touch, in the others the click
        // that closed the dialog.
        r.mouseButton(window, grid, false);
        r.frames(12);
        EXPECT_FALSE(r.sim.anyKeyDown()) << c.what;
        r.expectGridTopLeftPlays();
        // A click of the mouse presses too, once the touch is long enough gone for a click to be the mouse's.
        r.frames(12);
        // Names the pad window again, since in the guard case the variable above holds the guard
        // window.
        r.mouseButton(r.app.windows.padWindow(Panel::Right), grid, true);
        r.frames(3);
        EXPECT_TRUE(r.sim.keyDown[0x41]) << c.what << ": a click on the grid after the dialog closed";
        r.mouseButton(r.app.windows.padWindow(Panel::Right), grid, false);
        r.frames(3);
        EXPECT_FALSE(r.sim.anyKeyDown()) << c.what;
    }
}

TEST(SettingsFile, OpensWithItsProgramElseInNotepadElseSaysWhyInTheUsersLanguage)
{
    struct Case {
        const char* what;
        std::uint32_t openError;
        bool notepadMissing;
        std::uint16_t language;
        // The expected return value: true for Notepad as well, not only for the file's own
        // program.
        bool opened;
        bool inNotepad;
        const char* logged;       // the start of the log line, "" for none
        const char* notification; // a part of its text, "" for none
    };
    // Only a missing association leads to Notepad. Error 5 is reported at once, though Notepad
    // could start in that case.
    const Case cases[] = {
        {"its program", 0, false, 0x0409, true, false, "", ""},
        {"no program: Notepad", win::ErrorNoAssociation, false, 0x0409, true, true,
         "no program opens .txt files: the settings file sys\\options.txt opened in Notepad", ""},
        {"no program and no Notepad", win::ErrorNoAssociation, true, 0x0409, false, false,
         "the settings file sys\\options.txt could not be opened: no program opens .txt files, and Notepad did not "
         "start",
         "Padly could not open the settings file sys\\options.txt (no program opens .txt files"},
        {"another error: no Notepad", 5, false, 0x0409, false, false,
         "the settings file sys\\options.txt could not be opened: error 5", "(error 5). Open it with a text editor."},
        {"in Japanese", win::ErrorNoAssociation, true, 0x0411, false, false,
         "the settings file sys\\options.txt could not be opened", "設定ファイル sys\\options.txt を開けませんでした"},
    };
    for (const Case& c : cases) {
        ShippedProgram r;
        r.start();
        r.sim.openFileError = c.openError;
        r.sim.notepadMissing = c.notepadMissing;
        // The language changes the notification alone: the Japanese case still expects the English
        // log line.
        r.sim.uiLanguage = c.language;
        EXPECT_EQ(openSettingsFile(r.app), c.opened) << c.what;
        // The whole list is compared, so the shell must be asked exactly once, also when it fails.
        EXPECT_EQ(r.sim.shellOpened, (std::vector<std::string>{"sys\\options.txt"})) << c.what;
        EXPECT_EQ(r.sim.notepadOpened,
                  c.inNotepad ? std::vector<std::string>{"sys\\options.txt"} : std::vector<std::string>{})
            << c.what;
        // No frame runs between the call and this read, so the entry must be in the file when
        // openSettingsFile returns.
        const std::string log = r.dir.read(LogPath);
        if (*c.logged)
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
        else
            EXPECT_EQ(log.find("settings file"), std::string::npos) << c.what << "\n" << log;
        if (*c.notification) {
            ASSERT_EQ(r.sim.trayNotifications.size(), 1u) << c.what;
            EXPECT_NE(r.sim.trayNotifications[0].find(c.notification), std::string::npos)
                << c.what << ": " << r.sim.trayNotifications[0];
        } else {
            // Falling back to Notepad is logged but brings no notification, because the user sees
            // the file open.
            EXPECT_TRUE(r.sim.trayNotifications.empty()) << c.what;
        }
    }
}

TEST(SettingsFile, TheTrayMenuFallsBackToNotepadToo)
{
    ShippedProgram r;
    r.start();
    r.sim.openFileError = win::ErrorNoAssociation;
    // The menu's answer is set before the click is posted, ready for the frame that handles it.
    r.sim.popupMenuScript = {TrayMenuOpenFile};
    // The last parameter carries the mouse message: a right button release asks for the menu,
    // where the left press in tapTrayIcon opens the dialog.
    r.sim.postMessage(r.app.windows.padWindow(Panel::Left), win::TrayCallbackMessage, 0, win::MsgRButtonUp);
    r.frames(1);
    EXPECT_EQ(r.sim.notepadOpened, (std::vector<std::string>{"sys\\options.txt"}));
}

} // namespace
} // namespace padly
