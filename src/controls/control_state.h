// What the touch controls own: the pad state machine, the idle rule, the function buttons, mouse mode and
// the press marks.
#pragma once

#include "controls/played_controls.h"
#include "controls/touchpad.h"
#include "input/key_injection_state.h"
#include "layout/layout.h"
#include "platform/types.h"
#include "render/render_state.h"

#include <array>
#include <cstdint>
#include <vector>

namespace padly {

enum class PadState : std::int32_t {
    Normal = 0,
    Menu = 1,
    Hidden = 2,
    Revealing = 3,
};

// The state's number, as logs and failure messages show it.
constexpr std::int32_t stateNumber(PadState state)
{
    return static_cast<std::int32_t>(state);
}

// Where a point went down: on the open menu, on a pad (its panel) while the menu was open, or anywhere else (the
// menu closed, the guards, the screen around).
enum class Landing : std::int32_t {
    Elsewhere = 0,
    Menu = 1,
    Pad = 2,
};

struct PointLanding {
    bool down = false;
    std::int32_t id = 0;
    // The slot's count of touches that went down, as last seen: a finger that lifted and another that landed in
    // the same slot between two frames is a new landing, even with the same id.
    std::uint32_t downs = 0;
    Landing on = Landing::Elsewhere;
    // The pad, or a layout file's control's panel.
    Panel pad = Panel::Left;
    // The landing's number (every landing gets a new one): a gesture follows only the landing it began with.
    std::uint32_t serial = 0;
    // The point tapped the open menu already: it acts again only by holding a "+" or "-" cell.
    bool menuActed = false;
};

// A pad dragged by one point or pinched by two while the menu is open. first and second are points (0 to 5),
// -1 for none.
struct PadGesture {
    int first = -1;
    int second = -1;
    // The landings of the two points (PointLanding::serial).
    std::uint32_t firstSerial = 0;
    std::uint32_t secondSerial = 0;
    Point firstStart;
    // A layout file's control: its box on the screen when the gesture began, and the box asked for last.
    Rect startBox;
    Rect boxAsked;
    // Drag: the pad's offset and lift when the point went down, and what was asked for last.
    std::int32_t startX = 0;
    std::int32_t startLift = 0;
    std::int32_t askedX = 0;
    std::int32_t askedLift = 0;
    // Pinch: the size and the points' distance at its start, the size it asks for and the size last drawn.
    std::int32_t startSize = 0;
    double startDistance = 1.0;
    std::int32_t sizeAsked = 0;
    // The program raised the windows for this gesture (once, at its first move).
    bool windowsRaised = false;
    std::int32_t sizeShown = 0;
    std::uint32_t shownAt = 0;
};

struct ControlState {
    PadState padState = PadState::Normal;
    Point leftOrigin;
    Point rightOrigin;
    bool touchRecent = false;
    std::int32_t idleFrames = 0;
    bool buttonsArmed = false;
    // The pads hold the mouse capture: set when the frame takes it, cleared when it ends it or when the
    // system reports it lost (WM_CAPTURECHANGED), so that a frame takes it only when it must change.
    bool captureHeld = false;
    // The capture's end waits for the frame after the one that sent a key (see controlFrame).
    bool captureEndWaited = false;

    // Settings menu toggle and hit test.
    bool menuOpen = false;
    bool menuButtonLatch = false;
    bool menuTapReady = true;
    std::int32_t menuTouchX = 0;
    std::int32_t menuTouchY = 0;
    std::int32_t menuCellX = 0;
    std::int32_t menuCellY = 0;
    bool tapTimerRunning = false;
    std::uint32_t tapTimerStart = 0;
    // The touch on the menu: the cell it acted on (-1 none yet), since when it is held there.
    std::int32_t menuPressCellX = -1;
    std::int32_t menuPressCellY = -1;
    std::uint32_t menuPressStart = 0;
    bool menuPressed = false;

    // Arranging the pads while the menu is open: where each of the six points landed, one gesture per pad.
    std::array<PointLanding, 6> landings{};
    std::array<PadGesture, PanelCount> gestures{};
    // One gesture per layout file control's panel, by its number from the layout's first file panel.
    std::vector<PadGesture> controlGestures;
    std::uint32_t landingSerial = 0;
    // The point whose tap on the menu holds a cell (-1 none).
    int menuPressPoint = -1;

    // Hide and show.
    bool padsHidden = false;
    bool hideButtonLatch = false;

    // Mouse mode.
    bool mouseMode = false;
    bool mouseModeLatch = false;
    bool dragActive = false;
    bool leftButtonSent = false;
    WindowHandle focusWindow = 0;
    WindowHandle lastFocusWindow = 0;
    Rect focusRect;
    bool focusRectValid = false;

    // Whether a point lay on each toggle or turbo binding's button in the last frame that looked, by binding
    // number (room made as bindings are touched): a toggle acts on the touch's first frame only.
    std::vector<bool> bindingTouched = std::vector<bool>(static_cast<std::size_t>(LastRow) + 1);

    // Press marks for the renderer.
    PressMarks leftPressMarks{};
    PressMarks rightPressMarks{};

    // Layers: the numbered layer on (layer 1 at start), and the state of each layout file control's panel, by its
    // number from the layout's first file panel (the frame makes room for the layout's panels).
    std::int32_t layer = 1;
    struct FilePanel {
        // Its one press mark (1), for the renderer.
        PressMarks marks{};
        // A layer button: a point lay on it in the last frame that stepped it, and the layer a held one goes
        // back to.
        bool touched = false;
        std::int32_t returnTo = 1;
        // A sequence button's run, a ring's touch.
        SequenceRun sequence;
        RingTouch ring;
        // A wheel control: when the touch began, and the notches it has turned since.
        std::uint32_t wheelSince = 0;
        std::int32_t wheelNotches = 0;
    };
    std::vector<FilePanel> filePanels;

    // The fingers on touchpad zones, which touch intake steps as their moves arrive.
    TouchpadState touchpads;
};

} // namespace padly
