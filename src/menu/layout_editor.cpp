/*
 * Turns touches on a game pad layout into edits of the layout file and decides where the editor's
 * own windows stand. A touch that goes down, stays still and comes up on a control selects it and
 * opens its editor, whose cells change the control; a long press on a free spot opens a palette
 * that adds one. The key picker, opened from the editor, gathers keys in a working list and writes
 * them on OK. State between calls lives in LayoutEditor, which refers to controls by table number,
 * and the file's state before the first edit is kept there.
 */
#include "menu/layout_editor.h"

#include "config/key_name_table.h"
#include "config/key_short_names.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace padly {

namespace {

constexpr std::int32_t SizeStepUnits = 8;
// Seventeen steps of 15 span the whole range from 0 to 255.
constexpr std::int32_t OpacityStep = 15;
// Also the least magnitude a step can leave, so stepping down never reaches zero.
constexpr double SensitivityStep = 0.25;

std::int32_t width(const Rect& r)
{
    return r.right - r.left;
}
std::int32_t height(const Rect& r)
{
    return r.bottom - r.top;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap. That lets the
// picker stand flush against a window it has to avoid.
bool overlaps(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// An empty or inverted rectangle in the list is passed over. Without that test a rectangle of no
// size lying within r would still count as an overlap, and would block a place for nothing.
bool clearOf(const Rect& r, const std::vector<Rect>& windows)
{
    for (const Rect& a : windows)
        if (a.left < a.right && a.top < a.bottom && overlaps(r, a))
            return false;
    return true;
}

// The right and bottom edges are outside, so a point on the border of two cells belongs to one of
// them, and an empty rectangle holds no point at all.
bool inside(const Rect& r, Point p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The box moved (not resized) to lie wholly on the screen; at its top left corner when larger than the screen.
Rect keptOnScreen(Rect box, const LayoutScreen& screen)
{
    const std::int32_t w = width(box);
    const std::int32_t h = height(box);
    // The order of min and max matters: a box 1200 wide on a screen 1000 wide gives -200 from min,
    // and the outer max brings it back to 0.
    box.left = std::max(0, std::min(box.left, screen.width - w));
    box.top = std::max(0, std::min(box.top, screen.height - h));
    box.right = box.left + w;
    box.bottom = box.top + h;
    return box;
}

Rect boxAt(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h)
{
    return Rect{left, top, left + w, top + h};
}

// Units of the file to pixels and back (a unit is dpi / 96 pixels).
std::int32_t pixels(std::int32_t units, const LayoutScreen& screen)
{
    // For example, 48 units at 144 dpi are 72 pixels. Rounding is symmetric about zero, so a step
    // of -8 units shrinks by as many pixels as a step of 8 grows.
    return static_cast<std::int32_t>(std::lround(units * static_cast<double>(screen.dpi) / 96.0));
}

// Half an inch in the file's units: 48 with the display scale on, the display's half inch of pixels without.
std::int32_t halfInchUnits(const EditorScope& scope)
{
    // On a display of 144 dpi, a screen.dpi of 144 gives 48 units and a screen.dpi of 96 gives 72;
    // both come out as 72 pixels once converted. The divisor is held at 1 or more against a zero
    // dpi.
    return std::max(MinControlSize,
                    static_cast<std::int32_t>(std::lround(scope.displayDpi * 48.0 / std::max(1, scope.screen.dpi))));
}

// The corner of the screen nearest the box's centre.
LayoutAnchor nearestCorner(const Rect& box, const LayoutScreen& screen)
{
    // Left plus right is twice the centre, so comparing it with the full width avoids halving and
    // its rounding. A box from 100 to 200 on a width of 1000 gives 300 and counts as left; an
    // exact tie goes to the right, or to the bottom.
    const bool left = box.left + box.right < screen.width;
    const bool top = box.top + box.bottom < screen.height;
    return top ? (left ? LayoutAnchor::TopLeft : LayoutAnchor::TopRight)
               : (left ? LayoutAnchor::BottomLeft : LayoutAnchor::BottomRight);
}

// The control's x, y, width and height set for a box on the screen, from its own anchor.
void setBox(LayoutControl& control, const Rect& box, const LayoutScreen& screen)
{
    // The values are measured from the anchor the control already has, so moving or resizing a
    // control does not change its anchor. A caller that wants another corner sets the anchor
    // first, as addControl does.
    const LayoutBoxValues v = boxValues(control.anchor.value, box, screen);
    const int line = control.line > 0 ? control.line : 0;
    control.x = {v.x, line};
    control.y = {v.y, line};
    control.width = {v.width, line};
    control.height = {v.height, line};
}

// An edited value counts as given (a file that lacked it gains it), at its control's header line.
template <class T> void setValue(LayoutValue<T>& value, T to, const LayoutControl& control)
{
    // A control added in the editor has no header line yet, and a line of 0 would leave the value
    // looking as if the file lacked it; hence 1.
    value = {std::move(to), control.line > 0 ? control.line : 1};
}

// The label the control shows when the file gives none, once its keys changed.
std::string chordLabel(const std::vector<int>& codes)
{
    std::string label;
    for (int code : codes)
        label += (label.empty() ? "" : " ") + keyShortName(code);
    return label;
}

void followKeys(LayoutControl& control)
{
    // A label the file gives is the player's own and stays, whatever the keys become.
    if (control.label.given() || control.kind.value != LayoutKind::Button)
        return;
    // Only the text is set, not through setValue, so the label still counts as not given and
    // follows the next change of keys as well.
    control.label.value = chordLabel(control.keys.value);
}

int cellCount(const std::vector<EditorCell>& cells)
{
    return static_cast<int>(cells.size());
}

// The size alone, at the origin; editorRect finds the place. The row count is rounded up, so a
// last row that is only partly filled still gets its full height.
Rect editorSize(LayoutKind kind, const EditorMetrics& m)
{
    const int n = cellCount(editorCells(kind));
    const int rows = (n + EditorColumns - 1) / EditorColumns;
    return Rect{0, 0, EditorColumns * m.wide, rows * m.cell};
}

bool editorTap(LayoutEditor& editor, const EditorScope& scope, Point at)
{
    LayoutControl* control = selectedControl(editor, scope.file);
    if (control == nullptr)
        return false;
    // The same metrics and cell list that sized the window turn the point back into a cell. A
    // different dpi or kind here would make a tap hit the wrong cell.
    const EditorMetrics m = editorMetrics(scope.displayDpi);
    const std::vector<EditorCell> cells = editorCells(control->kind.value);
    const int column = (at.x - editor.window.left) / m.wide;
    const int row = (at.y - editor.window.top) / m.cell;
    const int index = row * EditorColumns + column;
    // The last row may have unfilled places; a tap there gives an index past the list and does
    // nothing, though it still counts as a tap on the window.
    if (column >= 0 && column < EditorColumns && index >= 0 && index < cellCount(cells))
        applyEditorCell(editor, scope, cells[static_cast<std::size_t>(index)]);
    return true;
}

// Works on editor.chosen, a copy of the control's keys, so choosing and removing keys leaves the
// file alone until OK. Cancel therefore has nothing to undo.
void pickerTap(LayoutEditor& editor, const EditorScope& scope, Point at)
{
    const EditorMetrics m = editorMetrics(scope.displayDpi);
    const PickerCell cell = pickerCellAt(editor.group, Point{at.x - editor.window.left, at.y - editor.window.top}, m);
    switch (cell.kind) {
    case PickerCell::RemoveLast:
        if (!editor.chosen.empty())
            editor.chosen.pop_back();
        break;
    case PickerCell::Group:
        editor.group = static_cast<KeyGroup>(cell.index);
        break;
    case PickerCell::Key: {
        const int code = keyGroupCodes(editor.group)[static_cast<std::size_t>(cell.index)];
        // Up to three keys, each once.
        if (editor.chosen.size() < MaxControlKeys &&
            std::find(editor.chosen.begin(), editor.chosen.end(), code) == editor.chosen.end())
            editor.chosen.push_back(code);
        break;
    }
    case PickerCell::Ok:
    case PickerCell::Cancel:
        // OK and Cancel both lead back to the editor, placed afresh since the picker had its own
        // place. If the control is no longer in the file there is nothing to edit, and the window
        // just closes.
        if (LayoutControl* control = selectedControl(editor, scope.file); control != nullptr) {
            if (cell.kind == PickerCell::Ok)
                ++editor.changes;
            if (cell.kind == PickerCell::Ok && !control->sequence.value.empty()) {
                // A button that plays a sequence gets the chord as its one step.
                SequenceStep step;
                step.keys.assign(editor.chosen.begin(), editor.chosen.end());
                // The whole sequence is replaced: its other steps and pauses go, and the keys
                // value is left as it was.
                setValue(control->sequence, std::vector<SequenceStep>{step}, *control);
                control->label.value = control->label.given() ? control->label.value : chordLabel(editor.chosen);
            } else if (cell.kind == PickerCell::Ok) {
                setValue(control->keys, editor.chosen, *control);
                followKeys(*control);
            }
            editor.open = EditorWindow::Editor;
            editor.window =
                editorRect(controlBox(*control, scope.screen), control->kind.value, m, scope.screen, scope.avoid);
        } else {
            editor.open = EditorWindow::None;
        }
        break;
    case PickerCell::Chosen:
    case PickerCell::None:
        break;
    }
}

// Returns early when nothing is open or selected, so touches on an empty screen do not raise the
// version and suggest a change in what is shown.
void closeWindow(LayoutEditor& editor)
{
    if (editor.open == EditorWindow::None && editor.selected < 0)
        return;
    editor.open = EditorWindow::None;
    editor.selected = -1;
    ++editor.version;
}

// Takes the snapshot once per editing session, before anything is changed. Later calls must not
// repeat it, or the edits made so far would become part of the state before them.
void begin(LayoutEditor& editor, const EditorScope& scope)
{
    if (editor.begun)
        return;
    editor.begun = true;
    editor.before = scope.file;
    // New controls are numbered from here upwards. The counter is never lowered, so a number freed
    // by a delete is not given out again in the same session.
    editor.nextTable = scope.file.tables;
}

void select(LayoutEditor& editor, const EditorScope& scope, const LayoutControl& control)
{
    // The table number is kept rather than a pointer, because adding or deleting controls moves
    // the elements of the list.
    editor.selected = control.table;
    editor.open = EditorWindow::Editor;
    editor.window = editorRect(controlBox(control, scope.screen), control.kind.value, editorMetrics(scope.displayDpi),
                               scope.screen, scope.avoid);
    ++editor.version;
}

} // namespace

// The order here is the order on the screen, row by row, and editorSize, editorTap and the cell's
// index all rest on it. Cells particular to the kind come first, then eight that each kind shares:
// a button has 12 cells in all, a ring 9.
std::vector<EditorCell> editorCells(LayoutKind kind)
{
    using C = EditorCell;
    std::vector<EditorCell> cells;
    switch (kind) {
    case LayoutKind::Button:
        cells = {C::Keys, C::Toggle, C::Turbo, C::Shape};
        break;
    case LayoutKind::Mouse:
        cells = {C::Toggle, C::Shape};
        break;
    case LayoutKind::Touchpad:
        cells = {C::SensitivityDown, C::SensitivityUp, C::Tap, C::Shape};
        break;
    case LayoutKind::Layer:
        cells = {C::To, C::Mode, C::Shape};
        break;
    case LayoutKind::Dpad:
    case LayoutKind::Ring:
        cells = {C::Shape};
        break;
    }
    for (C c :
         {C::LayerDown, C::LayerUp, C::OpacityDown, C::OpacityUp, C::SizeDown, C::SizeUp, C::Duplicate, C::Delete})
        cells.push_back(c);
    return cells;
}

// Cells that show a state give the current one, not what a tap leads to: a round control reads
// "Round". The layer number stands on the lower cell alone, as in "Layer 2 -" beside "Layer +".
std::string editorCellText(EditorCell cell, const LayoutControl& c)
{
    switch (cell) {
    case EditorCell::Keys:
        return c.label.value.empty() ? "Keys" : c.label.value;
    case EditorCell::Toggle:
        return "Toggle";
    case EditorCell::Turbo:
        return "Turbo";
    case EditorCell::Shape:
        return c.shape.value == LayoutShape::Round ? "Round" : "Square";
    case EditorCell::LayerDown:
        return "Layer " + std::to_string(c.layer.value) + " -";
    case EditorCell::LayerUp:
        return "Layer +";
    case EditorCell::OpacityDown:
        return "Opacity -";
    case EditorCell::OpacityUp:
        return "Opacity +";
    case EditorCell::SizeDown:
        return "Size -";
    case EditorCell::SizeUp:
        return "Size +";
    case EditorCell::SensitivityDown:
        return "Speed -";
    case EditorCell::SensitivityUp:
        return "Speed +";
    case EditorCell::Tap:
        return std::string("Tap ") + mouseButtonName(c.tap.value);
    case EditorCell::To:
        return "To layer " + std::to_string(c.to.value);
    case EditorCell::Mode:
        return c.mode.value == LayerMode::Toggle ? "Toggle" : "Hold";
    case EditorCell::Duplicate:
        return "Duplicate";
    case EditorCell::Delete:
        return "Delete";
    }
    return "";
}

const char* keyGroupName(KeyGroup group)
{
    // Indexed by the enum's value, so the names must stay in the order of KeyGroup; a group added
    // there needs its name here.
    static constexpr const char* names[] = {"A-Z", "0-9", "F1-F24", "Arrows", "Mods", "More"};
    return names[static_cast<int>(group)];
}

// Sorts the key name table into groups on the first call and keeps the result, so the returned
// reference stays good. Within a group the keys keep the table's order, and a code that fits no
// range goes to Rest.
const std::vector<int>& keyGroupCodes(KeyGroup group)
{
    static const std::vector<std::vector<int>> groups = [] {
        std::vector<std::vector<int>> out(KeyGroupCount);
        const KeyNameEntry* entries = keyNameEntries();
        for (int i = 0; i < KeyNameCount; ++i) {
            const int code = entries[i].code;
            KeyGroup g = KeyGroup::Rest;
            if (code >= 65 && code <= 90)
                g = KeyGroup::Letters;
            else if (code >= 48 && code <= 57)
                g = KeyGroup::Digits;
            else if (code >= 112 && code <= 135)
                g = KeyGroup::FunctionKeys;
            else if ((code >= 33 && code <= 40) || code == 45 || code == 46)
                g = KeyGroup::Navigation;
            else if ((code >= 16 && code <= 18) || code == 20 || code == 91 || code == 92)
                g = KeyGroup::Modifiers;
            out[static_cast<std::size_t>(g)].push_back(code);
        }
        return out;
    }();
    return groups[static_cast<std::size_t>(group)];
}

// Sized for the largest group, so the window and its bottom row stay put when the player switches
// groups. The three added rows are the chosen keys, the group names, and OK with Cancel.
int pickerRows()
{
    std::size_t most = 0;
    for (int g = 0; g < KeyGroupCount; ++g)
        most = std::max(most, keyGroupCodes(static_cast<KeyGroup>(g)).size());
    return 3 + static_cast<int>((most + PickerColumns - 1) / PickerColumns);
}

// Derived from the display's dpi and not the layout's, so the windows keep their physical size
// when the layout's scaling is off. At 96 dpi a cell is 40 pixels, a wide one 80, and a finger may
// stray 8 pixels; at the floor of 48 dpi the cell would be 20 and is raised to 24.
EditorMetrics editorMetrics(std::int32_t displayDpi)
{
    const std::int32_t dpi = std::max(48, displayDpi);
    EditorMetrics m;
    // Cells of 0.4 inch, the least a fingertip hits reliably.
    m.cell = std::max(24, dpi * 40 / 96);
    m.wide = 2 * m.cell;
    m.still = std::max(4, dpi / 12);
    m.gap = std::max(4, dpi / 12);
    m.inch = dpi;
    return m;
}

// Looks for a place near the finger that covers none of the windows to avoid. If no step finds
// one, the palette opens centred on the finger all the same, since a covered window is better than
// no palette.
Rect paletteRect(Point at, const EditorMetrics& m, const LayoutScreen& screen, const std::vector<Rect>& avoid)
{
    const std::int32_t w = PaletteCellCount * m.cell;
    const std::int32_t h = m.cell;
    const Rect centred = keptOnScreen(boxAt(at.x - w / 2, at.y - h / 2, w, h), screen);
    // Moved a cell at a time, up and down first (it stays at the finger's side), until it is clear.
    const std::int32_t reach = std::max(screen.width, screen.height) / std::max(1, m.cell) + 1;
    // The steps start from the centred place already held on the screen. With a longer side of
    // 1920 and cells of 40, reach is 49, enough to cross the screen from any start.
    for (std::int32_t r = 0; r <= reach; ++r) {
        for (const Point d : {Point{0, -r}, Point{0, r}, Point{-r, 0}, Point{r, 0}}) {
            const Rect kept =
                keptOnScreen(boxAt(centred.left + d.x * m.cell, centred.top + d.y * m.cell, w, h), screen);
            if (clearOf(kept, avoid))
                return kept;
        }
    }
    return centred;
}

Rect editorRect(const Rect& control, LayoutKind kind, const EditorMetrics& m, const LayoutScreen& screen,
                const std::vector<Rect>& avoid)
{
    const Rect size = editorSize(kind, m);
    const std::int32_t w = width(size);
    const std::int32_t h = height(size);
    const std::int32_t g = m.gap;
    // Too large for the screen, it cannot stand clear of anything, so the search is skipped.
    if (w > screen.width || h > screen.height)
        return keptOnScreen(boxAt(control.right + g, control.top, w, h), screen);
    // Beside the control, each side in turn: aligned with it, then slid along that side a cell at a time; the
    // first place on the screen, off the control and clear of the windows to avoid. Then the same without them.
    const Rect sides[] = {
        boxAt(control.right + g, control.top, w, h),
        boxAt(control.left - g - w, control.top, w, h),
        boxAt(control.left, control.bottom + g, w, h),
        boxAt(control.left, control.top - g - h, w, h),
    };
    // True where the editor stands to the right or left and so slides up and down; false where it
    // stands below or above and slides sideways. Same order as sides.
    const bool across[] = {true, true, false, false};
    const std::int32_t reach = std::max(screen.width, screen.height) / std::max(1, m.cell) + 1;
    static const std::vector<Rect> none;
    // All four sides are tried against the real list before any is tried against the empty one.
    // Staying off the control being edited thus outranks staying off the other windows.
    for (const std::vector<Rect>* clear : {&avoid, &none}) {
        for (int i = 0; i < 4; ++i) {
            for (std::int32_t r = 0; r <= reach; ++r) {
                // Up or left comes before down or right at the same distance.
                for (const std::int32_t step : {-r, r}) {
                    const Rect& side = sides[i];
                    const Rect slid = across[i] ? boxAt(side.left, side.top + step * m.cell, w, h)
                                                : boxAt(side.left + step * m.cell, side.top, w, h);
                    const Rect kept = keptOnScreen(slid, screen);
                    // Kept on the screen along its side only, never moved towards the control.
                    if (across[i] ? kept.left != slid.left : kept.top != slid.top)
                        break;
                    if (!overlaps(kept, control) && clearOf(kept, *clear))
                        return kept;
                }
            }
        }
    }
    // No side has room: the side with the most, on the screen, over the control only where it must.
    const std::int32_t room[] = {screen.width - control.right, control.left, screen.height - control.bottom,
                                 control.top};
    // The entries of room match those of sides. For a control from 100 to 900 across and 50 to 550
    // down on a screen of 1000 by 600, room is 100, 100, 50, 50; the first of equals wins, so the
    // editor goes to the right and is pushed back over the control.
    const int best = static_cast<int>(std::max_element(std::begin(room), std::end(room)) - std::begin(room));
    return keptOnScreen(sides[best], screen);
}

// Prefers the middle of the screen, as the picker belongs to no spot on it. When every place tried
// beside the windows is taken too, it goes back to the middle and covers what is there.
Rect pickerRect(const EditorMetrics& m, const LayoutScreen& screen, const std::vector<Rect>& avoid)
{
    const std::int32_t w = PickerColumns * m.cell;
    const std::int32_t h = pickerRows() * m.cell;
    const std::int32_t left = (screen.width - w) / 2;
    const std::int32_t top = (screen.height - h) / 2;
    const Rect middle = keptOnScreen(boxAt(left, top, w, h), screen);
    if (clearOf(middle, avoid))
        return middle;
    // Beside one of the windows it would cover, from the middle's height or width outwards a cell at a time.
    const std::int32_t reach = std::max(screen.width, screen.height) / std::max(1, m.cell) + 1;
    // The windows are taken in the list's order and each is searched to its full reach before the
    // next, so the result is the first clear place, not always the nearest to the middle.
    for (const Rect& a : avoid) {
        for (std::int32_t r = 0; r <= reach; ++r) {
            for (const std::int32_t step : {-r, r}) {
                const std::int32_t y = top + step * m.cell;
                const std::int32_t x = left + step * m.cell;
                for (const Rect& beside : {boxAt(a.left - w, y, w, h), boxAt(a.right, y, w, h),
                                           boxAt(x, a.top - h, w, h), boxAt(x, a.bottom, w, h)}) {
                    const Rect kept = keptOnScreen(beside, screen);
                    if (clearOf(kept, avoid))
                        return kept;
                }
            }
        }
    }
    return middle;
}

// Places are relative to the picker's own corner, not the screen. Row 0 holds the chosen keys, row
// 1 the groups, keys start at row 2, and the last row is OK and Cancel.
Rect pickerCellRect(PickerCell cell, KeyGroup group, const EditorMetrics& m)
{
    const std::int32_t c = m.cell;
    switch (cell.kind) {
    case PickerCell::Chosen:
        // Two cells each: a chord's names are long.
        return boxAt(cell.index * 2 * c, 0, 2 * c, c);
    case PickerCell::RemoveLast:
        // With three keys at most, the chosen ones start at columns 0, 2 and 4, and this cell at
        // column 6.
        return boxAt(static_cast<std::int32_t>(MaxControlKeys) * 2 * c, 0, 2 * c, c);
    case PickerCell::Group: {
        const std::int32_t groupWidth = PickerColumns * c / KeyGroupCount;
        return boxAt(cell.index * groupWidth, c, groupWidth, c);
    }
    case PickerCell::Key: {
        // An index past the group's keys gets an empty rectangle, which no point can hit.
        if (cell.index < 0 || static_cast<std::size_t>(cell.index) >= keyGroupCodes(group).size())
            return Rect{};
        return boxAt((cell.index % PickerColumns) * c, (2 + cell.index / PickerColumns) * c, c, c);
    }
    case PickerCell::Ok:
        return boxAt(0, (pickerRows() - 1) * c, PickerColumns * c / 2, c);
    case PickerCell::Cancel:
        return boxAt(PickerColumns * c / 2, (pickerRows() - 1) * c, PickerColumns * c / 2, c);
    case PickerCell::None:
        break;
    }
    return Rect{};
}

// Tests the point against pickerCellRect for each cell instead of computing the cell backwards, so
// a change of the arrangement there carries over to taps. A point in an unfilled key place matches
// nothing and gets a default cell.
PickerCell pickerCellAt(KeyGroup group, Point at, const EditorMetrics& m)
{
    std::vector<PickerCell> cells;
    for (int i = 0; i < static_cast<int>(MaxControlKeys); ++i)
        cells.push_back({PickerCell::Chosen, i});
    cells.push_back({PickerCell::RemoveLast, 0});
    for (int g = 0; g < KeyGroupCount; ++g)
        cells.push_back({PickerCell::Group, g});
    for (int k = 0; k < static_cast<int>(keyGroupCodes(group).size()); ++k)
        cells.push_back({PickerCell::Key, k});
    cells.push_back({PickerCell::Ok, 0});
    cells.push_back({PickerCell::Cancel, 0});
    for (const PickerCell& cell : cells)
        if (inside(pickerCellRect(cell, group, m), at))
            return cell;
    return {};
}

Rect controlBox(const LayoutControl& control, const LayoutScreen& screen)
{
    return placeControl(control, screen).box;
}

// Returns null when nothing is selected or the control has left the file. The pointer is good only
// until a control is added or removed.
LayoutControl* selectedControl(LayoutEditor& editor, LayoutFile& file)
{
    if (editor.selected < 0)
        return nullptr;
    for (LayoutControl& c : file.controls)
        if (c.table == editor.selected)
            return &c;
    return nullptr;
}

// Adds a control half an inch square, centred on the point, selects it and opens its editor.
// Returns its table number.
int addControl(LayoutEditor& editor, const EditorScope& scope, LayoutKind kind, Point at)
{
    begin(editor, scope);
    LayoutControl c;
    c.table = editor.nextTable++;
    c.kind = {kind, 0};
    const std::int32_t side = pixels(halfInchUnits(scope), scope.screen);
    // At 96 dpi the side is 48, so a touch at x = 10 asks for a left edge of -14, which is moved
    // to 0.
    const Rect box = keptOnScreen(boxAt(at.x - side / 2, at.y - side / 2, side, side), scope.screen);
    // The anchor must be set before setBox, which measures from it, and from the box as moved onto
    // the screen, not from the finger.
    c.anchor = {nearestCorner(box, scope.screen), 0};
    setBox(c, box, scope.screen);
    // As the reader gives a control the file says nothing else of.
    if (kind == LayoutKind::Layer) {
        c.to = {1, 0};
        c.label.value = "L1";
    } else if (kind == LayoutKind::Dpad) {
        // A file's direction pad and ring need a key for each of their chords: the arrows, and the digits 1
        // to 4 (what a quick bar holds), until the player writes others.
        c.chords.value = {{38}, {40}, {37}, {39}};
    } else if (kind == LayoutKind::Ring) {
        c.chords.value = {{49}, {50}, {51}, {52}};
    } else if (kind == LayoutKind::Mouse) {
        c.label.value = "Left";
    }
    scope.file.controls.push_back(c);
    // Keeps the file's own count ahead of the numbers given out here.
    scope.file.tables = std::max(scope.file.tables, editor.nextTable);
    ++editor.changes;
    // The stored element is passed, and only after push_back, which may have moved the list.
    select(editor, scope, scope.file.controls.back());
    return c.table;
}

// Applies one tap on an editor cell to the selected control. Most cells change a value and then
// fall to the end, where the editor's window is placed again; Keys, Duplicate and Delete set the
// editor's state themselves and return early.
void applyEditorCell(LayoutEditor& editor, const EditorScope& scope, EditorCell cell)
{
    begin(editor, scope);
    LayoutControl* found = selectedControl(editor, scope.file);
    if (found == nullptr)
        return;
    LayoutControl& c = *found;
    const Rect box = controlBox(c, scope.screen);
    ++editor.version;
    // Opening the picker edits nothing yet; its OK counts the change instead.
    if (cell != EditorCell::Keys)
        ++editor.changes;
    switch (cell) {
    case EditorCell::Keys:
        editor.chosen = c.keys.value;
        if (!c.sequence.value.empty()) {
            // A sequence's first chord.
            editor.chosen.clear();
            for (const SequenceStep& step : c.sequence.value)
                if (!step.isPause() && editor.chosen.empty())
                    editor.chosen.assign(step.keys.begin(), step.keys.end());
        }
        editor.group = KeyGroup::Letters;
        editor.open = EditorWindow::Picker;
        editor.window = pickerRect(editorMetrics(scope.displayDpi), scope.screen, scope.avoid);
        // Returning here keeps the picker's window; the end of the method would replace it with
        // the editor's.
        return;
    // A sequence is played once a touch: it neither latches nor repeats.
    case EditorCell::Toggle:
        if (c.sequence.value.empty())
            setValue(c.toggle, !c.toggle.value, c);
        break;
    case EditorCell::Turbo:
        if (c.sequence.value.empty())
            setValue(c.turbo, !c.turbo.value, c);
        break;
    case EditorCell::Shape:
        setValue(c.shape, c.shape.value == LayoutShape::Round ? LayoutShape::Square : LayoutShape::Round, c);
        break;
    case EditorCell::LayerDown:
    case EditorCell::LayerUp:
        // Held at both ends: down at layer 0 stays at 0, and up at MaxLayer stays there.
        setValue(c.layer, std::clamp(c.layer.value + (cell == EditorCell::LayerUp ? 1 : -1), 0, MaxLayer), c);
        break;
    case EditorCell::OpacityDown:
    case EditorCell::OpacityUp: {
        // A control without an opacity of its own shows the pad's, so the first step starts there:
        // with a pad at 100, a step down gives 85, and from then on the control has its own value.
        const std::int32_t from = c.opacity.given() ? c.opacity.value : scope.padAlpha;
        const std::int32_t step = cell == EditorCell::OpacityUp ? OpacityStep : -OpacityStep;
        setValue(c.opacity, std::clamp(from + step, 0, 255), c);
        break;
    }
    case EditorCell::SizeDown:
    case EditorCell::SizeUp: {
        // About the box's centre, on the screen.
        const std::int32_t step = pixels(cell == EditorCell::SizeUp ? SizeStepUnits : -SizeStepUnits, scope.screen);
        const std::int32_t least = pixels(MinControlSize, scope.screen);
        // At 96 dpi a box 48 wide at left 100 grows to 56, and its left edge moves to 96, so the
        // centre stays at 124. The lower limit must not exceed the screen's size, as std::clamp
        // needs its bounds in order.
        const std::int32_t w = std::clamp(width(box) + step, least, scope.screen.width);
        const std::int32_t h = std::clamp(height(box) + step, least, scope.screen.height);
        const Rect grown =
            keptOnScreen(boxAt(box.left + (width(box) - w) / 2, box.top + (height(box) - h) / 2, w, h), scope.screen);
        setBox(c, grown, scope.screen);
        break;
    }
    case EditorCell::SensitivityDown:
    case EditorCell::SensitivityUp: {
        const double step = cell == EditorCell::SensitivityUp ? SensitivityStep : -SensitivityStep;
        // Steps the magnitude and keeps the sign, so a reversed axis stays reversed: up takes -1.0
        // to -1.25. Stepping the signed value would make such an axis slower on "Speed +".
        const auto stepped = [step](double v) {
            const double magnitude = std::clamp(std::abs(v) + step, SensitivityStep, MaxSensitivity);
            return v < 0 ? -magnitude : magnitude;
        };
        setValue(c.sensitivityX, stepped(c.sensitivityX.value), c);
        setValue(c.sensitivityY, stepped(c.sensitivityY.value), c);
        break;
    }
    case EditorCell::Tap: {
        // Goes through the values 0 to 3 in turn; 3 wraps to 0.
        const int next = (static_cast<int>(c.tap.value) + 1) % 4;
        setValue(c.tap, static_cast<MouseButtonName>(next), c);
        break;
    }
    case EditorCell::To:
        // Runs from 1 to MaxLayer and back to 1, so a tap never leaves layer 0 as the target.
        setValue(c.to, c.to.value % MaxLayer + 1, c);
        if (!c.label.given())
            c.label.value = "L" + std::to_string(c.to.value);
        break;
    case EditorCell::Mode:
        setValue(c.mode, c.mode.value == LayerMode::Toggle ? LayerMode::Hold : LayerMode::Toggle, c);
        break;
    case EditorCell::Duplicate: {
        // A full copy, made before the list grows: push_back may move the elements and leave c
        // pointing at nothing, which is also why this case returns instead of going on to the end.
        LayoutControl copy = c;
        copy.table = editor.nextTable++;
        copy.line = 0;
        // A quarter inch to the right, so that both can be seen; at the screen's right edge the
        // copy is held back and may cover the original.
        const std::int32_t shift = pixels(halfInchUnits(scope) / 2, scope.screen);
        setBox(copy, keptOnScreen(boxAt(box.left + shift, box.top, width(box), height(box)), scope.screen),
               scope.screen);
        scope.file.controls.push_back(copy);
        scope.file.tables = std::max(scope.file.tables, editor.nextTable);
        select(editor, scope, scope.file.controls.back());
        return;
    }
    case EditorCell::Delete: {
        // Copied out first, because erasing shifts the elements c refers to while the comparison
        // still runs.
        const int table = c.table;
        auto& list = scope.file.controls;
        list.erase(
            std::remove_if(list.begin(), list.end(), [table](const LayoutControl& x) { return x.table == table; }),
            list.end());
        editor.open = EditorWindow::None;
        editor.selected = -1;
        return;
    }
    }
    // The editor follows its control (a size changed) and stays off it.
    editor.window = editorRect(controlBox(c, scope.screen), c.kind.value, editorMetrics(scope.displayDpi), scope.screen,
                               scope.avoid);
}

// Returns true when the editor takes the touch. Cells of an open window act at once, on the way
// down, while a control is merely noted and selected when the finger comes up, so that a drag does
// not select it. The caller's free says whether a long press may start at this point.
bool editorTouchDown(LayoutEditor& editor, const EditorScope& scope, int id, Point at, std::uint32_t now, bool free)
{
    begin(editor, scope);
    // A second finger makes neither a tap nor a long press, of the first or of itself.
    const bool alone = ++editor.fingers == 1;
    editor.tap.down = false;
    editor.press.down = false;
    if (editor.open != EditorWindow::None && inside(editor.window, at)) {
        ++editor.version;
        if (editor.open == EditorWindow::Palette) {
            const int cell = (at.x - editor.window.left) / editorMetrics(scope.displayDpi).cell;
            // Closed before adding, because addControl opens the new control's editor and closing
            // afterwards would shut it. The control goes where the long press was, not where the
            // palette was tapped.
            editor.open = EditorWindow::None;
            if (cell >= 0 && cell < PaletteCellCount)
                addControl(editor, scope, PaletteKinds[cell], editor.pressAt);
        } else if (editor.open == EditorWindow::Editor) {
            editorTap(editor, scope, at);
        } else {
            pickerTap(editor, scope, at);
        }
        return true;
    }
    // The picker holds the editor until OK or Cancel.
    if (editor.open == EditorWindow::Picker)
        return true;
    // A control: the topmost (the last) whose box holds the point.
    for (auto c = scope.file.controls.rbegin(); c != scope.file.controls.rend(); ++c) {
        if (inside(controlBox(*c, scope.screen), at)) {
            if (alone)
                editor.tap = {true, id, at, c->table};
            return true;
        }
    }
    // A touch on an empty place closes the palette or the editor; if the finger then stays, it can
    // still become a long press.
    closeWindow(editor);
    if (free && alone)
        editor.press = {true, id, at, now};
    return false;
}

// Drops a tap or a long press once its finger strays. The distance is taken from where the finger
// went down, on each axis by itself: at 96 dpi 8 pixels are allowed and 9 are not. Coming back
// does not restore it.
void editorTouchMove(LayoutEditor& editor, const EditorScope& scope, int id, Point at)
{
    const std::int32_t still = editorMetrics(scope.displayDpi).still;
    const auto moved = [&](Point from) { return std::abs(at.x - from.x) > still || std::abs(at.y - from.y) > still; };
    if (editor.press.down && editor.press.id == id && moved(editor.press.at))
        editor.press.down = false;
    if (editor.tap.down && editor.tap.id == id && moved(editor.tap.at))
        editor.tap.down = false;
}

void editorTouchUp(LayoutEditor& editor, const EditorScope& scope, int id)
{
    // Held at 0, so an up whose down was not counted cannot make the next single finger look like
    // none.
    editor.fingers = std::max(0, editor.fingers - 1);
    if (editor.press.id == id)
        editor.press.down = false;
    if (!editor.tap.down || editor.tap.id != id)
        return;
    editor.tap.down = false;
    // Looked up again by number, since the list may have changed while the finger was down; if the
    // control is gone, nothing is selected.
    for (const LayoutControl& c : scope.file.controls) {
        if (c.table == editor.tap.table) {
            select(editor, scope, c);
            return;
        }
    }
}

// A still finger sends no event, so the caller has to ask repeatedly with the current time.
// Returns true once per press, when the palette opens.
bool editorLongPress(LayoutEditor& editor, const EditorScope& scope, std::uint32_t now)
{
    // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFF00 to
    // 0x00000100 it is 512.
    if (!editor.press.down || now - editor.press.since < LongPressMilliseconds)
        return false;
    editor.press.down = false;
    editor.pressAt = editor.press.at;
    editor.selected = -1;
    editor.open = EditorWindow::Palette;
    editor.window = paletteRect(editor.pressAt, editorMetrics(scope.displayDpi), scope.screen, scope.avoid);
    ++editor.version;
    return true;
}

// Keeps the editor beside its control when the control's box changes other than by a cell, and
// closes it if the control is gone. The palette and the picker are not tied to the control's place
// and stay.
void followSelected(LayoutEditor& editor, const EditorScope& scope)
{
    if (editor.open != EditorWindow::Editor)
        return;
    const LayoutControl* c = selectedControl(editor, scope.file);
    if (c == nullptr) {
        closeWindow(editor);
        return;
    }
    const Rect place = editorRect(controlBox(*c, scope.screen), c->kind.value, editorMetrics(scope.displayDpi),
                                  scope.screen, scope.avoid);
    // An unchanged place leaves the version alone, so this can be called often at no cost to
    // whoever watches it.
    if (place == editor.window)
        return;
    editor.window = place;
    ++editor.version;
}

// Takes the snapshot ahead of the first touch, for a caller about to change the file by other
// means; calling it again in the same session does nothing.
void beginEditing(LayoutEditor& editor, const EditorScope& scope)
{
    begin(editor, scope);
}

// Clears the whole state, the snapshot and the finger count included, but leaves the file as it
// is. Whoever wants the file as it was before must take editor.before first; the next edit then
// starts a new session.
void endEditing(LayoutEditor& editor)
{
    editor = LayoutEditor{};
}

} // namespace padly
