// The pads as data: a layout is a list of controls, each living in a panel (a pad window) at a box of pixels,
// of a kind that says how it is touched, with a binding that says what it sends, a look and a layer. The
// classic layout (the direction pad, the grid and the two strips) is derived by relayout from the pad sizes the
// settings give (deriveSizes, called there only); hit-testing, drawing, labels, arranging, mouse mode and the menu's
// edit guides ask the layout.
//
// Every box is in pixel offsets from its panel's client origin, half-open (lower bound in, upper bound out), and
// every division truncates toward zero, so the layout is the same on every screen and for every pad size.
#pragma once

#include "config/layout_file.h"
#include "config/settings.h"
#include "platform/types.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace padly {

// A half-open rectangle of offsets from a window's client origin: x in [x0, x1), y in [y0, y1).
struct Area {
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y0 = 0;
    std::int32_t y1 = 0;
    friend bool operator==(const Area& a, const Area& b)
    {
        return a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1;
    }
};

inline bool contains(const Area& a, std::int32_t relX, std::int32_t relY)
{
    return relX >= a.x0 && relX < a.x1 && relY >= a.y0 && relY < a.y1;
}

// The window a control lives in: the classic layout's two pads, then one panel for each control of a layout file
// (Panel{2} on), each a small window of its own.
enum class Panel : std::int32_t { Left = 0, Right = 1 };
constexpr int PanelCount = 2;
inline std::size_t panelIndex(Panel panel)
{
    return static_cast<std::size_t>(panel);
}

// What a function button does; it sends no key.
enum class PadFunction : std::int32_t { Menu, MouseMode, Hide };

// The kinds of control, a closed set: each has one step the control frame runs for it.
// A key button holds its binding while any point lies on its box.
struct KeyButton {};
// The eight-way direction pad: each point on its box (a square) votes for up to two of its four bindings by where it
// lies around the centre; the centre square and the dead corners vote for nothing.
struct DirectionPad {
    std::int32_t half = 0;       // the centre's offset from the box's corner
    std::int32_t centerHalf = 0; // half the side of the centre square
    std::int32_t liveZone = 0;   // 20 less the dead zone: how far out a diagonal's second way joins in
    std::int32_t quarter = 0;    // a quarter of the side, the unit of the live zone
};
// A button that acts once per touch and only while the function buttons are armed.
struct FunctionButton {
    PadFunction function = PadFunction::Menu;
};
// A button that turns a numbered layer on: until it is touched again (then layer 1), or while it is held (then
// back to the layer that was on).
struct LayerButton {
    std::int32_t to = 1;
    LayerMode mode = LayerMode::Toggle;
};
// A button that plays a sequence of chords and pauses once per touch: its chords are the bindings from first on,
// one for each chord step, in the sequence's order.
struct SequenceButton {
    std::vector<SequenceStep> steps;
    int first = 0; // a BindingId (0: none)
};
// A ring of chords under a held finger: count bindings from first on (the first at the top, the rest clockwise),
// each with its label, the chord a short touch sends (none: 0), and how long the finger stays still
// before the ring shows.
struct KeyRing {
    int first = 0; // BindingIds (0: none)
    std::int32_t count = 0;
    int tap = 0;
    std::uint32_t holdMs = 250;
    std::vector<std::string> labels;
};
// A layout file's touchpad zone: a finger that lands on it moves the mouse by its movement until it lifts, stepped
// by touch intake as its moves arrive (the frame steps nothing of it), and a tap may click a button.
struct Touchpad {
    double sensitivityX = 1.0;
    double sensitivityY = 1.0;
    double acceleration = 0.0;
    // Screen pixels in one unit of the file's length, and in an inch (the tap's tenth of an inch).
    double pixelsPerUnit = 1.0;
    double pixelsPerInch = 96.0;
    MouseButtonName tap = MouseButtonName::None;
};
// A layout file's mouse control: its binding holds a mouse button while touched (a toggle binding latches it), or
// it turns the wheel a notch at a time while touched.
struct MouseControl {
    MouseButtonName button = MouseButtonName::Left;
    WheelWay wheel = WheelWay::None;
};
using ControlKind =
    std::variant<KeyButton, DirectionPad, FunctionButton, LayerButton, SequenceButton, KeyRing, Touchpad, MouseControl>;

// The direction pad's ways, in the order of its bindings and of its marks in a look.
enum Way : int { WayUp, WayDown, WayLeft, WayRight };

// A key chord a control sends and how: up to three keys (key slots 1 to 3, 0 an empty slot), whether a touch
// latches it (toggle) or it goes down and up by itself while held (turbo), and how a held chord sends its
// key-downs again. row is the options file's key row the binding stands for (its keys, toggle and turbo come
// from that row and the options' row lists), 0 for a binding with a chord of its own.
struct KeyBinding {
    KeySlots keys{};
    bool toggle = false;
    bool turbo = false;
    KeyRepeat repeat = KeyRepeat::Paced;
    int row = 0;
};

// A binding's number in the layout's list of bindings; 0 is no binding. The classic layout's bindings are the key
// rows: binding r is row r (1 to 13).
using BindingId = int;
constexpr BindingId NoBinding = 0;

// What a control sends: its bindings (a key button's one first; a direction pad's up, down, left and right by
// Way), NoBinding for none.
using ControlBindings = std::array<BindingId, 4>;

// The press marks a control raises on its panel (1 to 10; 0 raises none): a key button its one, the direction pad
// one per way it shows (up, down, left, right, then up-left, up-right, down-left, down-right).
enum DirectionMark : int {
    MarkUp,
    MarkDown,
    MarkLeft,
    MarkRight,
    MarkUpLeft,
    MarkUpRight,
    MarkDownLeft,
    MarkDownRight,
};

// A key button's label: its box in design units (one unit = padSize / 200 pixels, as the pictures), the character
// height of a one-key label before it shrinks to fit, and the same in pixels at the current pad size.
struct LabelPlace {
    int centreX = 0, centreY = 0, width = 0, height = 0;
    int fullHeight = 0;
    Rect box; // pixels
    int fullHeightPixels = 0;
    // The strip letter's character height and the label's dark edge, in pixels.
    int letterHeight = 0;
    int edge = 0;
    bool shown = false; // a control without a label has none
};

struct Look {
    std::array<int, 8> marks{};
    LabelPlace label;
    // The letter a strip button shows while it has no label (0: none).
    char letter = 0;
    // A layout file's control: its label's text, its shape and its opacity (0 to 255).
    std::string text;
    bool round = false;
    std::int32_t alpha = 255;
};

struct Control {
    Panel panel = Panel::Left;
    Area box;
    ControlKind kind;
    ControlBindings bindings{};
    Look look;
    // The numbered layer the control is on (1 to 8), or 0 for every layer: the classic pads are on every layer.
    int layer = 0;
};

// Is the control on the screen and pressed while the numbered layer is on?
inline bool onLayer(const Control& control, int layer)
{
    return control.layer == 0 || control.layer == layer;
}

// When a picture shows: always under the rest (a pad's background), while a press mark of its panel is raised,
// or while the program is in a state (mouse mode, the menu open, the pads hidden).
enum class Shows : std::int32_t { Background, Mark, MouseMode, MenuOpen, PadsHidden };

// A picture of the pad image set: its file, its panel, when it shows, its place in design units and in pixels.
struct Picture {
    const char* path = "";
    Panel panel = Panel::Left;
    Shows when = Shows::Mark;
    int mark = 0;
    int x = 0, y = 0, w = 0, h = 0; // design units
    int px = 0, py = 0, pw = 0, ph = 0;
};

// The classic layout's pictures, in the order they are drawn: the slots of the pad image set.
enum PadImageId : int {
    ImageWL,
    ImageWR,
    ImagePushDbt,
    ImagePushLbt,
    ImagePushMN,
    ImagePushA_1_1,
    ImagePushA_1_2,
    ImagePushA_1_3,
    ImagePushA_2_1,
    ImagePushA_2_3,
    ImagePushA_3_1,
    ImagePushA_3_2,
    ImagePushA_3_3,
    ImagePushHbt,
    ImagePushSbt,
    ImagePushRbt,
    ImagePushB_1_1,
    ImagePushB_1_2,
    ImagePushB_1_3,
    ImagePushB_2_1,
    ImagePushB_2_2,
    ImagePushB_2_3,
    PadImageCount,
};

// A pad window: its size, and its body (the part mouse mode keeps drags off). A layout file's control's window has
// its place on the screen from the file (the classic pads' places come from the settings).
struct PanelShape {
    std::int32_t width = 0;
    std::int32_t height = 0;
    Area body;
    Point at;
    // A layout file's control's window: the file's [[control]] table it shows (-1 for the pads).
    int fileTable = -1;
};

// The grid's bands, where neighbouring buttons overlap: its top, the line between its rows and its bottom, the
// lines between its columns and its right edge, and half the width of a band.
struct GridBands {
    std::int32_t top = 0;
    std::int32_t rowSplit = 0;
    std::int32_t bottom = 0;
    std::array<std::int32_t, 2> columnSplits{};
    std::int32_t right = 0;
    std::int32_t half = 0;
};

struct Layout {
    // The sizes the layout was derived from.
    PadGeometry sizes;
    // By Panel: the windows the controls live in, each with a guard behind it.
    std::vector<PanelShape> panels;
    // In the order the control frame steps them.
    std::vector<Control> controls;
    // What the controls send, by BindingId (the first, NoBinding, sends nothing).
    std::vector<KeyBinding> bindings;
    // What bindKeyRows gave the bindings last, so that it gives them again only what changed.
    struct KeyRowSource {
        bool valid = false;
        KeyRows keyRows{};
        std::int32_t toggleButtons = 0;
        std::int32_t turboButtons = 0;
    } boundRows;
    // In the order they are drawn (the image slots' order).
    std::vector<Picture> pictures;
    GridBands bands;
    // The layout file's controls the layout holds (after the classic ones, from panel PanelCount and binding
    // LastRow + 1 on), and what they were placed for: laid out again when either changes.
    struct FileSource {
        std::vector<LayoutControl> controls;
        LayoutScreen screen;
        std::int32_t padAlpha = 0;
        std::uint64_t reading = 0; // the file's read they came from (LayoutFile::reading)
    } fileSource;
};

// The classic pads at the sizes derived from the settings, laid into layout (its lists reused). Its bindings are
// the key rows 1 to 13, with no keys until bindKeyRows gives them theirs.
void relayout(Layout& layout, const PadGeometry& sizes);
Layout classicLayout(const PadGeometry& sizes);
// The one place the pad sizes are derived: from the settings and the screen's height (deriveSizes). The classic
// pads are laid out again at them if they are not those the layout was derived from.
void relayout(Layout& layout, const Settings& settings, std::int32_t screenHeight);
Layout classicLayout(const Settings& settings, std::int32_t screenHeight);
// Gives the bindings that stand for key rows the rows' keys and the options' toggle and turbo lists; the others
// keep their own.
void bindKeyRows(Layout& layout, const KeyRows& keyRows, const Settings& settings);
// The classic pads as relayout derives them, and after them the layout file's controls placed on the screen: each
// in a panel of its own (its window's size and place), a button with a binding of its own (its keys, toggle and
// turbo), a control of a numbered layer only on it. Laid out again only when the sizes, the file's controls, the
// screen or the pads' alpha changed; with no file controls, the classic layout alone.
void relayout(Layout& layout, const Settings& settings, std::int32_t screenHeight, const LayoutFile& file,
              const LayoutScreen& screen);
// The number of the layout file's first panel and first binding.
constexpr std::size_t FirstFilePanel = PanelCount;
constexpr BindingId FirstFileBinding = LastRow + 1;
// The key state keeps up to this many bindings (MaxBindings): the file's controls beyond are left out.
constexpr BindingId MaxLayoutBindings = 256;

const PanelShape& panelShape(const Layout& layout, Panel panel);
// The key button that sends a binding (its first) or the control that does a function; none when the layout has
// none.
const Control* keyButtonFor(const Layout& layout, BindingId binding);
const Control* functionButton(const Layout& layout, PadFunction function);
inline const FunctionButton* asFunction(const Control& control)
{
    return std::get_if<FunctionButton>(&control.kind);
}
// The box of the control, an empty area when there is none.
Area keyButtonBox(const Layout& layout, BindingId binding);
// What NoBinding and a number the layout has not send: nothing.
inline const KeyBinding NoKeyBinding{};
// The layout's binding; NoKeyBinding for NoBinding or a number the layout has not. (Inline: the control frame asks
// it for every binding.)
inline const KeyBinding& bindingOf(const Layout& layout, BindingId binding)
{
    if (binding <= NoBinding || static_cast<std::size_t>(binding) >= layout.bindings.size())
        return NoKeyBinding;
    return layout.bindings[static_cast<std::size_t>(binding)];
}
// How a binding repeats its key-downs while held (Paced for a number the layout has not).
inline KeyRepeat bindingRepeat(const Layout& layout, BindingId binding)
{
    return bindingOf(layout, binding).repeat;
}
Area functionBox(const Layout& layout, PadFunction function);

// The directions one down point adds to; each is 0 or 1.
struct DirectionVote {
    std::int32_t up = 0;
    std::int32_t down = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    friend bool operator==(const DirectionVote& a, const DirectionVote& b)
    {
        return a.up == b.up && a.down == b.down && a.left == b.left && a.right == b.right;
    }
};

// Classifies a point given as offsets from the direction pad's box's top-left corner. Points outside the box or
// inside the centre square vote for nothing.
DirectionVote classifyDirection(const DirectionPad& pad, const Area& box, std::int32_t relX, std::int32_t relY);

} // namespace padly
