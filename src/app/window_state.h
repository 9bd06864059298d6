// The program's windows, the screen size and the menu window's place.
#pragma once

#include "layout/layout.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace padly {

// Every window of the program carries this title.
constexpr const char* PadlyWindowTitle = "Padly2";

// A panel's windows: the pad window its controls live in, and the guard behind it that keeps touches near the pad
// from reaching the program below.
struct PanelWindows {
    WindowHandle pad = 0;
    WindowHandle guard = 0;
};

// The window of a ring of keys, made when a ring first shows and kept (off the screen) for the next: the ring it
// shows (its file panel), where and with what selected; nothing is asked of it while no ring shows.
struct RingWindowState {
    WindowHandle window = 0;
    bool shown = false;
    std::size_t panel = 0;
    Rect box;
    int selected = -1;
    // The system dropped its content (WM_PAINT): drawn again in the next frame.
    bool contentLost = false;
};

struct WindowState {
    // One for each panel the layout names, in its order (the classic layout's left and right pads); they live for
    // the whole run.
    std::vector<PanelWindows> panels = std::vector<PanelWindows>(PanelCount);
    // Only while the settings menu is open (0 otherwise): a window once shown keeps its surface in the system
    // until it is destroyed, 2 MB for a 720-pixel menu.
    WindowHandle menuWindow = 0;
    RingWindowState ring;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    // The primary display's effective DPI, which the options' lengths are scaled by.
    std::int32_t displayDpi = 96;
    std::int32_t menuX = 0;
    std::int32_t menuY = 0;

    WindowHandle& padWindow(Panel panel) { return panels.at(static_cast<std::size_t>(panel)).pad; }
    WindowHandle padWindow(Panel panel) const { return panels.at(static_cast<std::size_t>(panel)).pad; }
    WindowHandle& guardWindow(Panel panel) { return panels.at(static_cast<std::size_t>(panel)).guard; }
    WindowHandle guardWindow(Panel panel) const { return panels.at(static_cast<std::size_t>(panel)).guard; }
    // Every panel's pad window in the panels' order, then every guard: the order they are made, registered and let
    // go in.
    std::vector<WindowHandle> panelWindows() const
    {
        std::vector<WindowHandle> windows;
        for (const PanelWindows& p : panels)
            windows.push_back(p.pad);
        for (const PanelWindows& p : panels)
            windows.push_back(p.guard);
        return windows;
    }
    // Is the window one of the panels' pads or guards?
    bool isPanelWindow(WindowHandle window) const
    {
        for (const PanelWindows& p : panels)
            if (window == p.pad || window == p.guard)
                return true;
        return false;
    }
};

} // namespace padly
