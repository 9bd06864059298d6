// The program object: one record per subsystem and the platform it runs on. A test builds a fresh program
// in one line (SimPlatform sim; App app(sim);) and nothing leaks between programs.
#pragma once

#include "app/auto_hide_state.h"
#include "app/loop_state.h"
#include "app/profile_state.h"
#include "app/reload_state.h"
#include "app/system_state.h"
#include "app/tray_dialog_state.h"
#include "app/window_state.h"
#include "config/config_state.h"
#include "controls/control_state.h"
#include "controls/control_view.h"
#include "input/key_chords.h"
#include "input/key_injection_state.h"
#include "input/touch_state.h"
#include "launch/launch_state.h"
#include "layout/layout.h"
#include "menu/menu_context.h"
#include "menu/menu_state.h"
#include "platform/platform.h"
#include "render/render_state.h"
#include "render/render_view.h"

namespace padly {

struct App;

// What the program does for the controls and the menu when they reach beyond their own state.
class ProgramHost final : public ControlHost, public MenuHost {
public:
    explicit ProgramHost(App& app) : app_(app) {}

    void placePads(bool hidden) override;
    void installMouseHook() override;
    void removeMouseHook() override;
    void menuToggled() override;
    void menuTap(int cellX, int cellY) override;
    bool menuCellRepeats(int cellX, int cellY) override;
    void movePad(Panel pad, std::int32_t x, std::int32_t lift) override;
    void resizePads(std::int32_t padSize) override;
    void padDropped(Panel pad) override;
    void moveControl(Panel panel, const Rect& box) override;

    void relayoutPads(int guardAlpha) override;
    void quitProgram() override;
    void redrawAll() override;

private:
    App& app_;
};

struct App {
    explicit App(Platform& p) : platform(p) {}
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform& platform;
    WindowState windows;
    ConfigState config;
    KeyInjectionState keys;
    TouchState touch;
    ControlState controls;
    LoopState loop;
    RenderState render;
    MenuState menu;
    LaunchState launch;
    SystemState system;
    ProfileState profiles;
    ReloadState reload;
    AutoHideState autoHide;
    TrayDialogState trayDialog;
    // The controls of the pads, derived from the pad sizes (layoutOf).
    Layout layout;
    ProgramHost host{*this};

    Settings& settings() { return config.settings; }
    const Settings& settings() const { return config.settings; }
};

// The program's layout at the pad sizes as they stand. The one place the sizes are derived, from the settings and
// the screen's height: the layout is derived again (relayout) whenever they have changed since it was last
// derived, so that everything that asks the layout finds the pads as the settings make them.
// The sizes change only between the controls' steps (a drag, a pinch or a menu edit runs while the menu is open,
// when no control steps), so a frame's controls stay as it found them.
inline const Layout& layoutOf(App& app)
{
    // A layout file's lengths are the options file's: 1/96 inch with the display scale on, else pixels.
    const LayoutScreen screen{app.windows.screenWidth, app.windows.screenHeight,
                              app.settings().displayScale != 0 ? app.windows.displayDpi : 96};
    relayout(app.layout, app.settings(), app.windows.screenHeight, app.config.layout, screen);
    // The key rows and the toggle and turbo lists as they stand (the menu edits them at once).
    bindKeyRows(app.layout, app.config.keyRows, app.settings());
    return app.layout;
}

// The key output of the program: its platform's injection and clock, its bindings' key state and the settings
// that shape the keys.
inline KeyOutput keyOutput(App& app)
{
    return {app.platform, app.platform, app.keys, app.settings().inputMode, app.settings().repeatFrames};
}

// What drawing works with in this program.
inline RenderView renderView(App& app)
{
    return {app.platform,
            app.render,
            app.settings(),
            layoutOf(app),
            app.config.keyRows,
            app.windows.padWindow(Panel::Left),
            app.windows.padWindow(Panel::Right),
            app.windows.menuWindow,
            app.controls.menuOpen || app.menu.menuWasOpen};
}

// What the touch controls work with in this program, for one frame or one call.
inline ControlView controlView(App& app)
{
    return {app.platform,
            app.platform,
            app.platform,
            app.controls,
            app.touch,
            keyOutput(app),
            app.settings(),
            layoutOf(app),
            app.windows.padWindow(Panel::Left),
            app.windows.padWindow(Panel::Right),
            Point{app.windows.menuX, app.windows.menuY},
            Point{app.loop.cursorX, app.loop.cursorY},
            app.host};
}

// What the settings menu works with in this program.
inline MenuContext menuContext(App& app)
{
    return {
        renderView(app),    app.platform,     app.platform,          app.settings(),          layoutOf(app).sizes,
        app.config.keyRows, app.menu,         app.controls.menuOpen, app.windows.screenWidth, app.windows.screenHeight,
        app.host,           app.config.edits, app.platform,          app.config.lengths};
}

} // namespace padly
