/*
 * Builds a program by hand on the simulated platform. buildProgram makes the windows first, gives
 * the screen to the platform and, when asked, to the program, copies the settings in, then derives
 * the geometry and last fills the key rows. The geometry has to come after the screen and the
 * settings, since it is worked out from both. takeActions hands a test the platform's transcript
 * and empties it, so a second call returns just what was added in between.
 */
#include "support/sim_program.h"

#include "app/menu_session.h"
#include "app/touch_intake.h"
#include "platform/win_constants.h"

#include <array>
#include <cstdint>

namespace padly::test {

namespace {

constexpr std::array<const char*, 5> ShortNames{"LeftPad", "RightPad", "Menu", "LeftGuard", "RightGuard"};
constexpr std::array<const char*, 5> LongNames{"LeftPadWindow", "RightPadWindow", "MenuWindow", "LeftGuardWindow",
                                               "RightGuardWindow"};

void makeWindows(SimPlatform& sim, App& app, const ProgramOptions& options)
{
    // The class is registered before the windows are made. The first procedure holds app by
    // reference, so app must outlive the messages sent to these windows.
    if (options.windowProc)
        sim.registerWindowClass([&app](WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
            return padWindowProc(app, w, m, wp, lp);
        });
    else
        sim.registerWindowClass([](WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; });
    WindowState& w = app.windows;
    // The same order as the two name tables, with the guards last, so a count of 3 leaves out just
    // the guards.
    const std::array<WindowHandle*, 5> slots{&w.padWindow(Panel::Left), &w.padWindow(Panel::Right), &w.menuWindow,
                                             &w.guardWindow(Panel::Left), &w.guardWindow(Panel::Right)};
    const std::size_t count = options.windows == ProgramWindows::All ? 5 : 3;
    const WindowSpec spec{
        options.layered ? win::WsExLayered : 0u, win::WsPopup, "Padly2", 0, 0, options.windowSize, options.windowSize};
    for (std::size_t i = 0; i < count; ++i) {
        *slots[i] = sim.createWindow(spec);
        if (options.names == WindowNames::Short)
            sim.nameWindow(*slots[i], ShortNames[i]);
        else if (options.names == WindowNames::Long)
            sim.nameWindow(*slots[i], LongNames[i]);
    }
    // The fixture's own making of the windows is not part of what the tests see the program do.
    sim.actions.clear();
}

void giveRowKeys(App& app)
{
    for (int row = FirstRow; row <= LastRow; ++row) {
        // Row 1, for one, gets 65, the letter A, in its first slot and 0 in the other two.
        app.config.keyRows[row].key = {rowKey(row), 0, 0};
        KeyEventPair& pair = app.keys.bindings[row].records[1];
        pair.down.type = pair.up.type = win::InputKeyboard;
        pair.down.wVk = pair.up.wVk = static_cast<std::uint16_t>(rowKey(row));
        pair.up.dwFlags = win::KeyEventKeyUp;
    }
}

} // namespace

void nameProgramWindows(SimPlatform& sim)
{
    // These names go by the order of making. The menu is not among them because it is made later,
    // and perhaps again, so its extended style picks its name.
    sim.nextWindowNames = {"LeftPadWindow", "RightPadWindow", "LeftGuardWindow", "RightGuardWindow"};
    sim.windowNamesByExStyle[MenuWindowExStyle] = "MenuWindow";
}

ProgramOptions drawingOptions(int padSize)
{
    ProgramOptions o;
    o.windows = ProgramWindows::PadsAndMenu;
    o.names = WindowNames::Numbered;
    o.windowSize = 1;
    o.settings.menuSize = 650;
    o.settings.menuScale = 1.0;
    o.settings.padSize = padSize;
    return o;
}

void buildProgram(SimPlatform& sim, App& app, const ProgramOptions& options)
{
    if (options.windows != ProgramWindows::None)
        makeWindows(sim, app, options);
    sim.screenWidth = options.screenWidth;
    sim.screenHeight = options.screenHeight;
    if (options.knowsScreen) {
        app.windows.screenWidth = options.screenWidth;
        app.windows.screenHeight = options.screenHeight;
    }
    app.config.settings = options.settings;
    if (options.settings.padSize > 0)
        deriveGeometry(app);
    if (options.rowKeys)
        giveRowKeys(app);
}

void deriveGeometry(App& app)
{
    layoutOf(app);
}

std::vector<std::string> takeActions(SimPlatform& sim, std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> out;
    for (const std::string& line : sim.actions)
        for (const char* p : prefixes)
            if (line.rfind(p, 0) == 0) {
                out.push_back(line);
                // A line that fits two prefixes is still taken once. Lines that fit none are lost
                // with the clear below.
                break;
            }
    sim.actions.clear();
    return out;
}

} // namespace padly::test
