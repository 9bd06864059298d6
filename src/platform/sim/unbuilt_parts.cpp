// TEMPORARY: weak stand-ins for operations of subsystems still being written, so each subsystem can be
// built and tested alone. Every real definition overrides its stand-in. This file is deleted once every
// subsystem is in.
#include "app/app.h"
#include "app/main_loop.h"
#include "app/placement.h"
#include "app/startup.h"
#include "app/touch_intake.h"
#include "config/key_names.h"
#include "config/options_file.h"
#include "controls/control_frame.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "launch/companions.h"
#include "menu/menu_actions.h"
#include "menu/menu_view.h"
#include "render/composition.h"
#include "render/skins.h"

// Gives a group of functions bodies that do nothing: each ignores its arguments, leaves the App it
// may be given unchanged and returns at once, with zero, an empty or blank string, or nothing.
// None calls another, so no order of calls matters here. The linker matches by name and parameter
// types, so a signature that differs from the real one becomes a separate overload and is not
// replaced.
#define PADLY_WEAK __attribute__((weak))

namespace padly {

PADLY_WEAK void readOptions(App&) {}
PADLY_WEAK void writeOptions(App&) {}
// The OptionsFile keeps whatever the caller had in it, since nothing is parsed or reset.
PADLY_WEAK void parseOptionsText(const std::string&, OptionsFile&) {}
PADLY_WEAK std::string renderOptionsText(const OptionsFile&) { return {}; }
PADLY_WEAK std::int32_t readNumber(const std::string&) { return 0; }
// A string literal, so the pointer is never null, stays valid for the whole run and must not be
// freed.
PADLY_WEAK const char* keyName(int) { return " "; }
PADLY_WEAK int parseKeyName(const std::string&, int, int) { return 0; }
PADLY_WEAK void buildKeyEvents(App&, int, int, int) {}
PADLY_WEAK std::uint16_t set2ScanCode(int) { return 0; }
PADLY_WEAK void pressRow(App&, int) {}
PADLY_WEAK void releaseRow(App&, int) {}
PADLY_WEAK void releaseAllRows(App&) {}
PADLY_WEAK void clearRepeatCounters(App&) {}
PADLY_WEAK void recordTouch(App&, std::int32_t, int, std::int32_t, std::int32_t) {}
// Zero answers each message without default handling; a Win32 window procedure that returns 0 for
// WM_NCCREATE makes the window's creation fail.
PADLY_WEAK std::intptr_t padWindowProc(App&, WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }
// In a Win32 dialog procedure zero means "not handled", which leaves the message to the dialog
// manager.
PADLY_WEAK std::intptr_t trayDialogProc(App&, WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }
PADLY_WEAK void placeTrayDialog(App&, WindowHandle) {}
PADLY_WEAK int installMouseHook(App&) { return 0; }
PADLY_WEAK int removeMouseHook(App&) { return 0; }
PADLY_WEAK std::intptr_t mouseHookProc(App&, int, std::uintptr_t, std::intptr_t) { return 0; }
PADLY_WEAK void setWindowAlphas(App&, int) {}
PADLY_WEAK void placePads(App&, int) {}
PADLY_WEAK void placeMenuWindow(App&) {}
PADLY_WEAK void applyWindowLayout(App&) {}
PADLY_WEAK void checkScreenSize(App&) {}
PADLY_WEAK void runMainLoop(App&) {}
// Returns without reaching runMainLoop.
PADLY_WEAK int runProgram(App&, int) { return 0; }
PADLY_WEAK void controlFrame(App&) {}
PADLY_WEAK void tapTimerTick(App&) {}
PADLY_WEAK void updateFocusTracking(App&) {}
PADLY_WEAK void renderSetup(App&) {}
PADLY_WEAK void loadPadImage(App&, const std::string&, int) {}
PADLY_WEAK void drawPadImage(App&, int, int, int, int, int, SurfaceHandle) {}
PADLY_WEAK void rebuildPadBackgrounds(App&) {}
PADLY_WEAK void composePads(App&) {}
PADLY_WEAK void remakePadSurfaces(App&) {}
PADLY_WEAK void releaseRenderSurfaces(App&) {}
PADLY_WEAK void listSkins(App&) {}
PADLY_WEAK void loadSkin(App&) {}
// 0 is the "none" handle, so no surface is made and the caller has nothing to delete.
PADLY_WEAK SurfaceHandle makeSkinPart(App&, WindowHandle, int, int) { return 0; }
PADLY_WEAK void menuTap(App&, int, int) {}
PADLY_WEAK int nextAssignableKey(int, bool) { return 0; }
PADLY_WEAK void formatMenuTexts(App&) {}
PADLY_WEAK void updateMenu(App&) {}
// The vector is not cleared: names already in it stay, although the result is 0.
PADLY_WEAK int listFiles(App&, const std::string&, std::vector<std::string>&, int, const std::string&) { return 0; }
PADLY_WEAK void launchShortcuts(App&) {}

} // namespace padly
