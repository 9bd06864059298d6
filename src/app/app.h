// The program object: one record per subsystem and the platform it runs on. A test builds a fresh program
// in one line (SimPlatform sim; App app(sim);) and nothing leaks between programs.
#pragma once

#include "app/loop_state.h"
#include "app/profile_state.h"
#include "app/system_state.h"
#include "app/touch_state.h"
#include "app/window_state.h"
#include "config/config_state.h"
#include "controls/control_state.h"
#include "input/key_chords.h"
#include "input/key_injection_state.h"
#include "launch/launch_state.h"
#include "menu/menu_state.h"
#include "platform/platform.h"
#include "render/render_state.h"
#include "render/render_view.h"

namespace padly {

// The project's web page, opened from the tray dialog and from the settings menu.
constexpr const char* ProjectWebPage = "https://padly.github.io/";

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

    Settings& settings() { return config.settings; }
    const Settings& settings() const { return config.settings; }
};

// The key output of the program: its platform, its key rows' state and the settings that shape the keys.
inline KeyOutput keyOutput(App& app)
{
    return {app.platform, app.keys, app.settings().inputMode, app.settings().repeatFrames};
}

// What drawing works with in this program.
inline RenderView renderView(App& app)
{
    return {app.platform,
            app.render,
            app.settings(),
            app.config.keyRows,
            app.windows.leftPadWindow,
            app.windows.rightPadWindow,
            app.windows.menuWindow};
}

} // namespace padly
