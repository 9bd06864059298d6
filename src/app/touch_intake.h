// The shared window procedure and what it feeds: the touch table, the mouse hook (the tray dialog: tray_dialog.h).
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace padly {

struct App;

// What a touch report says its point did.
enum class TouchPhase {
    Down,
    Move,
    Up,
};

// x and y in hundredths of a pixel.
void recordTouch(App& app, std::int32_t id, TouchPhase phase, std::int32_t x, std::int32_t y);
std::intptr_t padWindowProc(App& app, WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam);
// The user or the system asked the program to end (the tray's exit or quit, WM_CLOSE): it ends as the menu's quit
// does, and its windows go with the process. Destroyed one by one first, each could wait for the window system
// (under Wine, 2 s for a window left to an absent window manager, as the tray dialog's owner is once the dialog
// has been open).
void endOnRequest(App& app);
int installMouseHook(App& app);
int removeMouseHook(App& app);
std::intptr_t mouseHookProc(App& app, int code, std::uintptr_t wParam, std::intptr_t lParam);

} // namespace padly
