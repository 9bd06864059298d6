// The tray dialog: a flyout of the notification area with the settings file, the web page and the exit, and
// opening the settings file.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace padly {

struct App;

// Where the tray dialog goes, w x h pixels: beside the icon, on the side facing the middle of the work area
// (above an icon in the lower half, below one in the upper half; its right edge under the icon's right edge
// in the right half, its left edge under the icon's left edge in the left half), gap pixels away, and inside
// the work area (its top-left corner wins where the dialog is larger).
Point trayDialogPosition(const Rect& icon, const Rect& workArea, int width, int height, int gap);

// A press on the tray icon: opens the dialog, or closes it when it is open.
void trayIconPressed(App& app, WindowHandle owner);
std::intptr_t trayDialogProc(App& app, WindowHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);
void placeTrayDialog(App& app, WindowHandle dialog);
// Closes the open dialog (if one is); with giveBack, the window in front before it opened gets the keyboard.
void closeTrayDialog(App& app, bool giveBack);
// A press (a touch or the left button) on one of Padly's windows while the dialog is open closes the dialog
// and presses nothing: true when this press did that.
bool trayDialogTakesPress(App& app);

// Opens the settings file in use with the program registered for its type; where none is, in Notepad. A
// failure is logged and shown in a notification in the user's language. True when something opened it.
bool openSettingsFile(App& app);

} // namespace padly
