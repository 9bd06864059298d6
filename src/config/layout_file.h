// Layout files: a player's own controls in sys/layouts/<name>.toml, one [[control]] table each. The reader
// turns the file's bytes into plain descriptions with a warning (and the file's line) for everything it could
// not use as written; the writers change a file's text in place, so that comments, order and every line they
// do not touch stay byte for byte.
#pragma once

#include "config/key_steps.h"
#include "platform/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace padly {

class Files;

constexpr const char* LayoutsFolder = "sys/layouts";

enum class LayoutKind { Button, Layer, Touchpad, Mouse, Dpad, Ring };
// The side, corner or middle of the screen the control's x and y count from.
enum class LayoutAnchor { BottomLeft, BottomRight, TopLeft, TopRight, Bottom, Top, Left, Right, Center };
enum class LayoutShape { Round, Square };
enum class LayerMode { Toggle, Hold };
// A mouse button a control holds or a touchpad's tap clicks (None: a tap clicks nothing).
enum class MouseButtonName { None, Left, Right, Middle };
// The wheel a mouse control turns, a notch at a time (None: it holds its button instead).
enum class WheelWay { None, Up, Down };

// A value with the line of the file it was read from (1-based, as an editor counts); line 0 when the file does
// not give it (or gives nothing usable) and the value is the default.
template <class T> struct LayoutValue {
    T value{};
    int line = 0;
    bool given() const { return line > 0; }
};

// The limits of the values; a value beyond them is held to them.
constexpr std::int32_t MaxLayoutOffset = 10000;
constexpr std::int32_t MinControlSize = 8;
constexpr std::int32_t MaxControlSize = 10000;
constexpr std::int32_t DefaultControlSize = 80;
constexpr std::int32_t MaxLayer = 8;
constexpr std::size_t MaxControlKeys = 3;
// A direction pad's chords (up, down, left, right) and a ring's (from the top, clockwise).
constexpr std::size_t DpadChords = 4;
constexpr std::size_t MinRingChords = 2;
constexpr std::size_t MaxRingChords = 8;
// A touchpad's sensitivity (mouse counts per unit, negative turns an axis round) and acceleration.
constexpr double MaxSensitivity = 100.0;
constexpr double MaxAcceleration = 100.0;
// How long a ring's finger stays before the ring shows, in milliseconds.
constexpr std::int32_t DefaultRingHold = 250;
constexpr std::int32_t MinRingHold = 50;
constexpr std::int32_t MaxRingHold = 5000;
// A file with more controls than this gives the first ones; more warnings than this end in one that counts
// the rest.
constexpr std::size_t MaxLayoutControls = 100;
constexpr std::size_t MaxLayoutWarnings = 100;

struct LayoutControl {
    // Which [[control]] table of the file this is, from 0, counting those skipped: what the writers address.
    int table = 0;
    // The line of its [[control]] header.
    int line = 0;
    LayoutValue<LayoutKind> kind;
    LayoutValue<LayoutAnchor> anchor;
    // In the file's units, from the anchor: see placeControl.
    LayoutValue<std::int32_t> x, y;
    LayoutValue<std::int32_t> width{DefaultControlSize};
    LayoutValue<std::int32_t> height{DefaultControlSize}; // the width when the file gives none
    LayoutValue<std::vector<int>> keys;                   // key codes in the order written, at most three
    LayoutValue<std::string> label;                       // the keys' short names when the file gives none
    LayoutValue<LayoutShape> shape;
    LayoutValue<bool> toggle, turbo;
    LayoutValue<std::int32_t> layer; // 0: on every layer
    // 0 to 255; not given() when the file says nothing, and then the pads' alpha applies.
    LayoutValue<std::int32_t> opacity;
    // Layer buttons: the layer they turn on, and how.
    LayoutValue<std::int32_t> to;
    LayoutValue<LayerMode> mode;
    // Buttons: chords and pauses played once per touch in place of keys (then keys is empty), at most
    // MaxSequenceSteps steps and MaxSequenceMilliseconds in all.
    LayoutValue<std::vector<SequenceStep>> sequence;
    // Direction pads: the chords of up, down, left and right (DpadChords, an empty one sends nothing). Rings:
    // MinRingChords to MaxRingChords chords, the first at the top, the rest clockwise. Key codes as in keys.
    LayoutValue<std::vector<std::vector<int>>> chords;
    // Touchpads: mouse counts per unit of the file's length on each axis (sensitivity gives both, sensitivityX
    // and sensitivityY each one), the acceleration (0: none) and the button a tap clicks.
    LayoutValue<double> sensitivityX{1.0}, sensitivityY{1.0};
    LayoutValue<double> acceleration;
    LayoutValue<MouseButtonName> tap;
    // Mouse controls: the button held while touched (toggle latches it), or the wheel turned instead.
    LayoutValue<MouseButtonName> button{MouseButtonName::Left};
    LayoutValue<WheelWay> wheel;
    // Rings: how long the finger stays before the ring shows, and the chord a shorter touch sends (empty: none).
    LayoutValue<std::int32_t> hold{DefaultRingHold};
    LayoutValue<std::vector<int>> tapKeys;
};

struct LayoutWarning {
    int line = 0; // 0: the file as a whole
    std::string text;
};

struct LayoutFile {
    std::vector<LayoutControl> controls;
    // How many [[control]] tables the file holds, those skipped included: the table an added control becomes.
    int tables = 0;
    std::vector<LayoutWarning> warnings; // in the order of their lines
    // Which read this is: a number no other read in the program gave (0: not read). The layout laid out from a
    // file is laid out again only when this number changed (or, for a file not read, its controls), so a change
    // made in place to a read file's controls gives it a new number with noteLayoutChanged.
    std::uint64_t reading = 0;
};

// A new reading number for a file whose controls were changed in place.
void noteLayoutChanged(LayoutFile& file);

// The controls of a layout file's bytes. Bad input never stops the read: a control that cannot be used is
// skipped, a value that cannot be used gives its default, each with a warning; bytes that are no TOML give
// one warning with the line of the fault and no controls.
LayoutFile readLayoutText(const std::string& bytes);
// The file at `path` (as "sys/layouts/example.toml") through the Files role; one warning and no controls
// when it cannot be read.
LayoutFile readLayoutFile(Files& files, const std::string& path);

// The names of an anchor, a kind, a shape and a layer mode as the file writes them.
const char* anchorName(LayoutAnchor anchor);
const char* kindName(LayoutKind kind);
const char* shapeName(LayoutShape shape);
const char* modeName(LayerMode mode);
const char* mouseButtonName(MouseButtonName button);
const char* wheelName(WheelWay wheel);

// What the lengths are measured against: the primary display's whole screen in pixels, and the DPI of a unit
// (a unit is dpi / 96 pixels: the display's DPI with the display scale on, 96 when the lengths are pixels).
struct LayoutScreen {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t dpi = 96;
};

struct PlacedControl {
    Rect box; // screen pixels, from the screen's top left corner
    // Set (with the control's line) when the box would have lain off the screen and was moved (and, when
    // larger than the screen, shrunk) to lie wholly on it.
    bool moved = false;
    LayoutWarning warning;
};

// The control's box on the screen. Corner anchors: x and y are the distances from the named sides to the box's
// near edges. Side anchors: the distance from that side to the near edge is y (bottom, top) or x (left, right);
// the other value moves the box's centre from the side's middle, x to the right, y upwards. center: the box's
// centre is the screen's centre moved by x to the right and y upwards.
PlacedControl placeControl(const LayoutControl& control, const LayoutScreen& screen);

// x, y, width and height in the file's units for a box on the screen, from the given anchor: what the file
// says for the box to be placed there again.
struct LayoutBoxValues {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
LayoutBoxValues boxValues(LayoutAnchor anchor, const Rect& box, const LayoutScreen& screen);

// The writers take the file's bytes as they are on disk and give the new bytes in `out`; false (and `out`
// untouched) when the bytes are no TOML, hold no such table, or the change cannot be written in them (below).
//
// The control at `table` with new x, y, width and height: only those values' text changes; a value the table
// lacks gets a line of its own after the one before it in that order (height after width), with that line's
// indent and line end. Refused when one of the four is a table of its own ([control.x] or x.a = 1).
bool spliceControlBox(const std::string& bytes, int table, const LayoutBoxValues& values, std::string& out);
// The control as a new [[control]] table at the end of the file, after a blank line (one the file ends in
// already serves), in the file's line ends, with every value its kind has that differs from the default; refused
// when the file's controls are written otherwise (control = [ ... ]).
bool appendControl(const std::string& bytes, const LayoutControl& control, std::string& out);
// The file without the control at `table`: its header, its values, the comment lines right above its header
// and everything up to the next table's own comments. A control written inline (control = [{ ... }]) is not
// removed.
bool removeControl(const std::string& bytes, int table, std::string& out);

} // namespace padly
