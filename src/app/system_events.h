// The events of the system a tray program must survive: a second start, the shell's restart, the session
// locked or the machine asleep, a new screen, and a game of higher integrity in front.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <string>

namespace padly {

struct App;
struct WindowState;

// The mutex that marks a running Padly, one per session.
constexpr const char* SingleInstanceName = "Local\\Padly.SingleInstance";
constexpr const char* TaskbarCreatedName = "TaskbarCreated";

// True when no other Padly runs. Otherwise the user is told so and the event logged: the program then ends
// before it makes anything.
bool claimOnlyInstance(App& app);

// The tray icon, owned by the left pad window: once the pads' first frame is shown (the shell answers in its
// own time, under Wine some 17 ms that the pads need not wait), and again whenever the shell comes back.
void addTrayIcon(App& app);
// A notification from the tray icon, the icon added first if it is not there yet.
void showNotification(App& app, const std::string& text);
// "TaskbarCreated" and the session notifications, once the windows exist; undone at the end.
void registerSystemEvents(App& app);
void unregisterSystemEvents(App& app);

// The system messages of the window procedure; true when the message was one of them and `result` is the
// answer (the caller passes every other message on).
bool handleSystemMessage(App& app, WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t& result);

// One of the program's windows (the menu window while it exists).
bool isPadlyWindow(const WindowState& windows, WindowHandle window);

// Every held row and a held left button are let go, a drag ends, mouse mode ends, and the points down now
// count as lifted, so that nothing presses again until a new touch. True when mouse mode was on.
bool letGoOfInput(App& app);
// The user is gone for a while (session locked or disconnected, the machine going to sleep): every held row
// and a held left button are let go, mouse mode ends, and the points down now count as lifted, so that
// nothing presses again until a new touch.
void letGoOfEverything(App& app, const std::string& event);
// WM_ENDSESSION of a session that does end (log-off, shut-down): once the answer is given the system may end
// the process at any moment, so what the loop's end does for the user's input is done at once: every held
// row and a held left button let go, mouse mode off, the hooks removed, the end logged. Once only (every
// window of the program gets the message).
void sessionEnds(App& app);
// The screen check of the upkeep, at once, with a log line when the screen did change.
void displayChanged(App& app);

// The upkeep's look at the program in front: when it runs elevated and Padly does not, its keys are
// dropped by the system, and the user is told once per program.
void checkProgramInFront(App& app);
// The same with the window in front as the caller read it.
void checkProgramInFront(App& app, WindowHandle front);
// After each control frame: a key the system would not take (a secure desktop is up) is logged once, and
// again once the system takes the keys again.
void noteRefusedInjections(App& app);
// The file name of an executable's path ("C:\Games\game.exe" gives "game.exe").
std::string executableName(const std::string& imagePath);

} // namespace padly
