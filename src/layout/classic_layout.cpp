// The classic pads as a layout: the left pad's strip (L, Menu, Mouse) over the direction pad, the right pad's strip
// (Hide, S, R) over the 2 x 3 grid, and the pictures of the pad image set. Neighbouring grid and strip buttons
// overlap by a band, so one finger between them holds both (four where the bands cross).
#include "layout/layout.h"

#include <algorithm>

namespace padly {

namespace {

// The pictures in slot order: file, panel, when it shows (with its press mark), place in design units.
constexpr Picture pictureTable[PadImageCount] = {
    {"sys/img/WL.png", Panel::Left, Shows::Background, 0, -2, -2, 204, 254},
    {"sys/img/WR.png", Panel::Right, Shows::Background, 0, -2, -2, 244, 254},
    {"sys/img/PushDbt.png", Panel::Left, Shows::MouseMode, 0, 154, 4, 40, 40},
    {"sys/img/PushLbt.png", Panel::Left, Shows::Mark, 1, 29, 4, 40, 40},
    {"sys/img/PushMN.png", Panel::Left, Shows::MenuOpen, 0, 104, 4, 40, 40},
    {"sys/img/PushA_1_1.png", Panel::Left, Shows::Mark, 7, 0, 52, 40, 40},
    {"sys/img/PushA_1_2.png", Panel::Left, Shows::Mark, 3, 79, 52, 40, 40},
    {"sys/img/PushA_1_3.png", Panel::Left, Shows::Mark, 8, 158, 52, 40, 40},
    {"sys/img/PushA_2_1.png", Panel::Left, Shows::Mark, 5, 0, 130, 40, 40},
    {"sys/img/PushA_2_3.png", Panel::Left, Shows::Mark, 6, 158, 130, 40, 40},
    {"sys/img/PushA_3_1.png", Panel::Left, Shows::Mark, 9, 0, 209, 40, 40},
    {"sys/img/PushA_3_2.png", Panel::Left, Shows::Mark, 4, 79, 209, 40, 40},
    {"sys/img/PushA_3_3.png", Panel::Left, Shows::Mark, 10, 158, 209, 40, 40},
    {"sys/img/PushHbt.png", Panel::Right, Shows::PadsHidden, 0, -4, 3, 40, 40},
    {"sys/img/PushSbt.png", Panel::Right, Shows::Mark, 1, 36, 3, 40, 40},
    {"sys/img/PushRbt.png", Panel::Right, Shows::Mark, 2, 140, 3, 40, 40},
    {"sys/img/PushB_1_1.png", Panel::Right, Shows::Mark, 3, 21, 78, 40, 40},
    {"sys/img/PushB_1_2.png", Panel::Right, Shows::Mark, 4, 101, 78, 40, 40},
    {"sys/img/PushB_1_3.png", Panel::Right, Shows::Mark, 5, 181, 78, 40, 40},
    {"sys/img/PushB_2_1.png", Panel::Right, Shows::Mark, 6, 21, 178, 40, 40},
    {"sys/img/PushB_2_2.png", Panel::Right, Shows::Mark, 7, 101, 178, 40, 40},
    {"sys/img/PushB_2_3.png", Panel::Right, Shows::Mark, 8, 181, 178, 40, 40},
};

// The key buttons: row, panel, press mark, label box in design units (centre, size, one key's character height)
// and the strip letter. Every label sits in the middle of its button, where a pressed image darkens it but leaves it
// readable. On the strip buttons it takes the place of the button's letter, which shows while labels are off or the
// button sends nothing; their boxes lie inside the buttons' pills (34 high, as wide as the box), S's clear of the
// HideButton's chevron beside it. The grid rows go down each column before the next column: 6 and 7 are column 1
// top and bottom.
struct KeyButtonSpec {
    int row;
    Panel panel;
    int mark;
    int centreX, centreY, width, height, fullHeight;
    char letter;
};

constexpr KeyButtonSpec lButton{RowLButton, Panel::Left, 1, 49, 24, 64, 30, 20, 'L'};
constexpr KeyButtonSpec gridButtons[] = {
    {6, Panel::Right, 3, 41, 98, 60, 28, 22, 0},   {7, Panel::Right, 6, 41, 198, 60, 28, 22, 0},
    {8, Panel::Right, 4, 121, 98, 60, 28, 22, 0},  {9, Panel::Right, 7, 121, 198, 60, 28, 22, 0},
    {10, Panel::Right, 5, 201, 98, 60, 28, 22, 0}, {11, Panel::Right, 8, 201, 198, 60, 28, 22, 0},
};
constexpr KeyButtonSpec sButton{RowSButton, Panel::Right, 1, 56, 23, 40, 28, 20, 'S'};
constexpr KeyButtonSpec rButton{RowRButton, Panel::Right, 2, 160, 23, 90, 30, 20, 'R'};

// The direction pad's marks: up, down, left, right, up-left, up-right, down-left, down-right.
constexpr std::array<int, 8> directionMarks{3, 4, 5, 6, 7, 8, 9, 10};

// One design unit is padSize / 200 pixels; conversions truncate toward zero, so -2 units at scale 1.5 are -3
// pixels.
int toPixels(double units, double scale)
{
    return static_cast<int>(units * scale);
}

Control keyButton(const KeyButtonSpec& k, const Area& box, double scale)
{
    Control c;
    c.panel = k.panel;
    c.box = box;
    c.kind = KeyButton{};
    c.bindings = {k.row, NoBinding, NoBinding, NoBinding};
    c.look.marks[0] = k.mark;
    c.look.letter = k.letter;
    LabelPlace& l = c.look.label;
    l.shown = true;
    l.centreX = k.centreX;
    l.centreY = k.centreY;
    l.width = k.width;
    l.height = k.height;
    l.fullHeight = k.fullHeight;
    const int left = toPixels(k.centreX - k.width / 2.0, scale);
    const int top = toPixels(k.centreY - k.height / 2.0, scale);
    l.box = Rect{left, top, left + toPixels(k.width, scale), top + toPixels(k.height, scale)};
    l.fullHeightPixels = std::max(1, toPixels(k.fullHeight, scale));
    l.letterHeight = std::max(1, toPixels(22, scale));
    l.edge = std::max(1, static_cast<int>(scale + 0.5));
    return c;
}

Control functionButton(Panel panel, const Area& box, PadFunction function)
{
    Control c;
    c.panel = panel;
    c.box = box;
    c.kind = FunctionButton{function};
    return c;
}

} // namespace

void relayout(Layout& layout, const PadGeometry& d)
{
    layout.sizes = d;
    const std::int32_t p = d.padSize;
    const std::int32_t q = d.quarterPad;
    const std::int32_t h = d.halfPad;
    const std::int32_t ov = d.overlapHalf;
    const std::int32_t sl = d.leftStripHeight;
    const std::int32_t sr = d.rightStripHeight;
    const double scale = p / 200.0;

    // The grid: one, two and three button columns wide, below the right strip.
    GridBands& b = layout.bands;
    b.columnSplits[1] = (4 * p) / 5;
    b.columnSplits[0] = b.columnSplits[1] / 2;
    b.right = (3 * b.columnSplits[1]) / 2;
    b.top = sr;
    b.rowSplit = sr + h;
    b.bottom = sr + p;
    b.half = ov;
    const std::int32_t w1 = b.columnSplits[0];
    const std::int32_t w2 = b.columnSplits[1];

    layout.panels.assign(PanelCount, PanelShape{});
    layout.panels[static_cast<std::size_t>(Panel::Left)] = {d.leftPadWidth, d.padWindowHeight, Area{0, p, 0, sl + p},
                                                            Point{}};
    layout.panels[static_cast<std::size_t>(Panel::Right)] = {d.rightPadWidth, d.padWindowHeight,
                                                             Area{0, b.right, 0, sr + p}, Point{}};

    // Binding r is key row r; the direction rows send their key-downs every frame.
    layout.bindings.assign(static_cast<std::size_t>(LastRow) + 1, KeyBinding{});
    layout.boundRows.valid = false;
    for (int row = FirstRow; row <= LastRow; ++row) {
        KeyBinding& binding = layout.bindings[static_cast<std::size_t>(row)];
        binding.row = row;
        binding.repeat = row <= LastDirectionRow ? KeyRepeat::EveryFrame : KeyRepeat::Paced;
    }

    std::vector<Control>& controls = layout.controls;
    controls.clear();
    // The left pad: the direction pad in the square below its strip, then the strip from left to right.
    Control pad;
    pad.panel = Panel::Left;
    pad.box = Area{0, p, sl, sl + p};
    pad.kind = DirectionPad{h, d.centerHalf, d.liveZone, q};
    pad.bindings = {RowUp, RowDown, RowLeft, RowRight};
    pad.look.marks = directionMarks;
    controls.push_back(pad);
    controls.push_back(keyButton(lButton, Area{0, h, 0, q}, scale));
    controls.push_back(functionButton(Panel::Left, Area{h, (3 * p) / 4, 0, q}, PadFunction::Menu));
    controls.push_back(functionButton(Panel::Left, Area{(3 * p) / 4, p, 0, q}, PadFunction::MouseMode));

    // The right pad: the grid, then the strip's key buttons, then the HideButton in its left corner. Columns and
    // rows grow by ov into each neighbour; the outer edges do not move.
    const Area columns[3] = {{0, w1 + ov, 0, 0}, {w1 - ov, w2 + ov, 0, 0}, {w2 - ov, b.right, 0, 0}};
    const std::int32_t topRow[2] = {b.top, b.rowSplit + ov};
    const std::int32_t bottomRow[2] = {b.rowSplit - ov, b.bottom};
    for (int i = 0; i < 6; ++i) {
        const Area& col = columns[i / 2];
        const std::int32_t* band = i % 2 == 0 ? topRow : bottomRow;
        controls.push_back(keyButton(gridButtons[i], Area{col.x0, col.x1, band[0], band[1]}, scale));
    }
    controls.push_back(keyButton(sButton, Area{w1 - q, w1 + ov, 0, q}, scale));
    controls.push_back(keyButton(rButton, Area{w1 - ov, b.right, 0, q}, scale));
    controls.push_back(functionButton(Panel::Right, Area{0, w1 - q, 0, q}, PadFunction::Hide));

    layout.pictures.clear();
    for (Picture pic : pictureTable) {
        pic.px = toPixels(pic.x, scale);
        pic.py = toPixels(pic.y, scale);
        pic.pw = toPixels(pic.w, scale);
        pic.ph = toPixels(pic.h, scale);
        layout.pictures.push_back(pic);
    }
}

Layout classicLayout(const PadGeometry& sizes)
{
    Layout layout;
    relayout(layout, sizes);
    return layout;
}

void relayout(Layout& layout, const Settings& settings, std::int32_t screenHeight)
{
    const PadGeometry sizes = deriveSizes(settings, screenHeight);
    if (layout.controls.empty() || layout.sizes != sizes)
        relayout(layout, sizes);
}

Layout classicLayout(const Settings& settings, std::int32_t screenHeight)
{
    Layout layout;
    relayout(layout, settings, screenHeight);
    return layout;
}

} // namespace padly
