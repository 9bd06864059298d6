// The steps a control frame is made of, shared between the files of the touch controls.
#pragma once

#include "layout/layout.h"
#include "platform/types.h"
#include "render/render_state.h"

#include <array>
#include <cstdint>

namespace padly {

struct ControlView;

// The six evaluated points: touch slots 0 to 4 and the mouse point in slot 5.
constexpr int EvaluatedPoints = 6;

// How many of the six points are down and inside the area, taken relative to the window origin.
int countPoints(const ControlView& v, Point origin, const Area& area);
// How many of the six points are down at all.
int pointsDown(const ControlView& v);

// The press/release rule of every key control: any point on it presses the binding (and disarms the
// function buttons, so a finger that is playing can never open the menu by accident), none releases it.
// mark 0 presses without raising a mark. A paced binding may be a toggle or turbo binding instead.
void applyBinding(const ControlView& v, BindingId binding, int count, PressMarks& marks, int mark);

// Toggle and turbo bindings: their own rule in place of the press/release rule.
void applyPlayModeBinding(const ControlView& v, BindingId binding, const KeyBinding& properties, int count,
                          PressMarks& marks, int mark);

// The step of each kind of control, which the frame runs for the layout's controls in their order.
void directionPadStep(const ControlView& v, const Control& control, const DirectionPad& pad);
void keyButtonStep(const ControlView& v, const Control& control);
void menuButtonStep(const ControlView& v, const Control& control);
void mouseModeButtonStep(const ControlView& v, const Control& control);
void hideButtonStep(const ControlView& v, const Control& control);
void layerButtonStep(const ControlView& v, const Control& control, const LayerButton& button);
void mouseControlStep(const ControlView& v, const Control& control, const MouseControl& mouse);
// Turns the numbered layer on; the controls that disappear let go of their keys, latches and turbos.
void switchLayer(const ControlView& v, std::int32_t layer);

// Mouse mode.
void dragActiveNormal(const ControlView& v);
void dragActiveHidden(const ControlView& v);
void mouseModeOutput(const ControlView& v);
// Lets go of a left button the program holds for the user, now, and keeps it up until a drag is judged
// again.
void endDrag(const ControlView& v);

// The whole work of a frame while the settings menu is open.
void menuStep(const ControlView& v);

// Arranging the pads. Every frame: where the points that went down since the last frame landed. While the menu is
// open: the drags and pinches of the points that landed on a pad. Points that landed on a pad while the menu
// was open arrange only: until they lift, they count as up for everything else.
void trackLandings(const ControlView& v);
void arrangeStep(const ControlView& v);
bool arrangesOnly(const ControlView& v, int point);

} // namespace padly
