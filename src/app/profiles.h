// Following the program in front: the profile its executable has (or the default) is read and laid out,
// with nothing left pressed; and the tray icon's menu that makes and removes profiles.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

namespace padly {

struct App;

// The tray menu's item ids.
enum TrayMenuItem {
    TrayMenuProfile = 1,
    TrayMenuSave = 2,
    TrayMenuUseDefault = 3,
    TrayMenuOpenFile = 4,
    TrayMenuQuit = 5,
    TrayMenuStartWithWindows = 6,
};

// The foreground watch of the system, set once the windows exist and undone at the end. Where the system
// sends no foreground events (or refuses the watch), the upkeep's look keeps the profile right.
void watchProgramInFront(App& app);
void unwatchProgramInFront(App& app);

// Looks at the window in front (at the upkeep and when the foreground watch reports a change) and switches
// to the profile its program asks for. Padly's own windows, the taskbar, the desktop and the shell change
// nothing. While the settings menu is open the switch waits; it is made once the menu has closed.
void followProgramInFront(App& app);
// The same with the window in front as the caller read it.
void followProgramInFront(App& app, WindowHandle front);
// The switch itself: every held row and a held left button are let go, mouse mode ends, the points down
// count as lifted; the file is read and the pads laid out anew (hidden pads stay hidden).
void switchProfile(App& app, const std::string& path);

// The settings menu is open, or closed with its file still to be written at the next composition.
bool menuInUse(const App& app);
// The options file in use (the profile of the program in front, or the default) as the shell opens it, with
// backslashes: what the tray dialog's settings button and the tray menu open.
std::string settingsFileToOpen(const App& app);

// Is the user's UI language Japanese? The tray's texts and notifications are in Japanese then, else in English.
bool japanese(App& app);
// The tray icon's menu, built for the state of now, in the user's language.
std::vector<PopupMenuItem> trayMenuItems(App& app);
// Shows the menu at the cursor and does what was chosen.
void openTrayMenu(App& app, WindowHandle owner);
// The menu's actions. Saving copies the active profile's file to the profile of the last program in front
// and makes it the active one; using the default moves that program's profile to sys/profiles/removed/.
bool saveProfileForLastProgram(App& app);
bool useDefaultForLastProgram(App& app);

} // namespace padly
