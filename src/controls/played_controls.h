// The controls that play keys by themselves once touched: a button's sequence of chords and pauses, and a ring of
// chords shown under a held finger. Their state lives with their panel's; their steps run in the control frame.
#pragma once

#include "controls/control_steps.h"
#include "input/key_ring.h"
#include "input/key_sequence.h"
#include "layout/layout.h"
#include "platform/types.h"

#include <array>
#include <cstdint>

namespace padly {

struct ControlView;

// A sequence button's run: the player, the chords gone down in it (the next chord's binding follows them), the
// binding down now, and the let-go count it began under (a let-go since has ended it, its keys with it).
struct SequenceRun {
    KeySequencePlayer player;
    std::int32_t chords = 0;
    int down = 0; // a BindingId (0: none)
    std::uint32_t downAt = 0;
    std::uint32_t letGoes = 0;
    // A point lay on the button in the last frame that stepped it: a run starts with a touch's first frame.
    bool touched = false;
};

// A ring's touch: the point that landed on the control (-1: none) with its identifier, where and when it landed,
// whether it moved away before the ring showed, the ring shown and its selection, and the chord it sent last
// frame (its keys go up in this one).
struct RingTouch {
    int point = -1;
    std::int32_t id = 0;
    Point landing;
    std::uint32_t since = 0;
    bool moved = false;
    bool shown = false;
    int selected = -1;
    RingPlacement placement;
    int sent = 0; // a BindingId (0: none)
    std::uint32_t sentAt = 0;
    std::uint32_t letGoes = 0;
    // The point holding the ring open is still down: the other controls see it lifted (takeRingPoints).
    bool held = false;
    // The points down in the last frame that stepped the ring, by their identifiers: a point lands on the ring
    // when it goes down there, not when it slides onto it.
    std::array<std::int32_t, 6> lastIds{};
    std::array<bool, 6> lastDown{};
};

// Has a chord that went down at downAt been down for a frame interval? Its keys go up in the first frame after
// that: a frame that input brings early (a finger landing or lifting elsewhere) does not cut it short, so a game
// that looks at the keys once a frame sees it.
inline bool chordHeldAFrame(std::uint32_t downAt, std::uint32_t now, std::int32_t frameIntervalMs)
{
    return static_cast<std::int32_t>(now - downAt) >= (frameIntervalMs > 0 ? frameIntervalMs : 1);
}

void sequenceButtonStep(const ControlView& v, const Control& control, const SequenceButton& button);
void keyRingStep(const ControlView& v, const Control& control, const KeyRing& ring);
// The points that hold a ring open belong to it until they lift: for the other controls of the frame they are up.
// takeRingPoints lifts them (and notes them with their rings), giveBackRingPoints puts them down again after the
// controls have stepped.
std::array<bool, EvaluatedPoints> takeRingPoints(const ControlView& v);
void giveBackRingPoints(const ControlView& v, const std::array<bool, EvaluatedPoints>& taken);
// The control leaves the screen (its layer went off): a sequence stops and a ring closes, their keys let go.
void stopPlayedControl(const ControlView& v, const Control& control);
// The label size of a ring's labels: the control's own box.
inline Point ringLabelSize(const Control& control)
{
    return Point{control.box.x1 - control.box.x0, control.box.y1 - control.box.y0};
}

} // namespace padly
