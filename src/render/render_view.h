// What drawing works with: the platform's drawing, what the renderer owns, the settings, layout and key rows it
// draws, and the windows it draws into. The program makes one for each call (renderView in app/app.h).
#pragma once

#include "config/settings.h"
#include "layout/layout.h"
#include "platform/types.h"
#include "render/render_state.h"

namespace padly {

class Drawing;

struct RenderView {
    Drawing& drawing;
    RenderState& render;
    const Settings& settings;
    // The panels' sizes, the pictures and the label boxes.
    const Layout& layout;
    const KeyRows& keyRows;
    WindowHandle leftPadWindow;
    WindowHandle rightPadWindow;
    WindowHandle menuWindow;
    // The settings menu is open, or its session has not ended yet: its edits rebuild the backgrounds from frame
    // to frame.
    bool menuSession = false;
};

} // namespace padly
