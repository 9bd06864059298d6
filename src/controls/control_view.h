// What the touch controls work with: the roles of the platform they call (windows, the mouse, the clock), their
// own state, the touch points, the key output, the settings, the layout and the windows they read, and the
// program above them for what reaches beyond the pads. The program makes one for each call (controlView in
// app/app.h).
#pragma once

#include "config/settings.h"
#include "controls/control_state.h"
#include "input/key_chords.h"
#include "input/touch_state.h"
#include "layout/layout.h"
#include "platform/types.h"

namespace padly {

class Clock;
class InputInjection;
class WindowSystem;

// What the controls ask of the program: moving the pads, the mouse hook and the settings menu.
class ControlHost {
public:
    // Both pads at their normal places, or off the screen but for the HideButton's corner.
    virtual void placePads(bool hidden) = 0;
    virtual void installMouseHook() = 0;
    virtual void removeMouseHook() = 0;
    // The MenuButton opened or closed the menu: its texts are made for what it shows.
    virtual void menuToggled() = 0;
    // A tap on the cell of the open settings menu.
    virtual void menuTap(int cellX, int cellY) = 0;
    // Does the cell step a value (a "+" or "-" cell), so that holding it repeats?
    virtual bool menuCellRepeats(int cellX, int cellY) = 0;
    // Arranging with the menu open: a pad's offset from its screen edge and its lift above the bottom edge,
    // or the size of both pads; the program holds them to their bounds, places the windows and shows the
    // values in the menu.
    virtual void movePad(Panel pad, std::int32_t x, std::int32_t lift) = 0;
    virtual void resizePads(std::int32_t padSize) = 0;
    // The drag of a pad has ended: a pad whose function buttons lie under the menu comes back beside it.
    virtual void padDropped(Panel pad) = 0;
    // A layout file's control dragged or pinched with the menu open: its box on the screen in pixels; the program
    // holds it wholly on the screen, moves its window and guard and keeps the new box for the menu's close.
    virtual void moveControl(Panel panel, const Rect& box) = 0;

protected:
    ~ControlHost() = default;
};

struct ControlView {
    // The pads' capture and screen origins, the focused window's rectangle.
    WindowSystem& windowSystem;
    // The synthesized left button and the cursor of mouse mode.
    InputInjection& input;
    // The MenuButton's tap timer.
    Clock& clock;
    ControlState& controls;
    TouchState& touch;
    KeyOutput keys;
    const Settings& settings;
    // Where the controls are and what they send.
    const Layout& layout;
    WindowHandle leftPadWindow;
    WindowHandle rightPadWindow;
    // The menu window's top-left corner on the screen.
    Point menuOrigin;
    // The cursor as the loop read it for this frame.
    Point cursor;
    ControlHost& host;
};

// A panel's screen origin this frame (a layout file control's from the file), and its press marks. The frame has
// made room for every panel of the layout.
inline Point panelOrigin(const ControlView& v, Panel panel)
{
    if (panelIndex(panel) >= FirstFilePanel)
        return v.layout.panels[panelIndex(panel)].at;
    return panel == Panel::Left ? v.controls.leftOrigin : v.controls.rightOrigin;
}

inline PressMarks& panelMarks(const ControlView& v, Panel panel)
{
    if (panelIndex(panel) >= FirstFilePanel)
        return v.controls.filePanels[panelIndex(panel) - FirstFilePanel].marks;
    return panel == Panel::Left ? v.controls.leftPressMarks : v.controls.rightPressMarks;
}

} // namespace padly
