// What the program keeps about the tray dialog while it is open.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace padly {

struct TrayDialogState {
    // The open dialog; 0 while none is.
    WindowHandle dialog = 0;
    // The window that was in front before the dialog opened: it gets the keyboard back when the dialog closes.
    WindowHandle giveBackTo = 0;
    // A touch closed the dialog: the left-button press the system makes of it presses nothing either.
    bool touchSwallowed = false;
    // The dialog closed because another window took the keyboard, at closedAt: a press on the tray icon then
    // (the shell's own window takes the keyboard as the icon is pressed) is the same press, not a new one, and
    // gives the keyboard back to giveBackTo.
    bool closedByDeactivation = false;
    std::uint32_t closedAt = 0;
};

} // namespace padly
