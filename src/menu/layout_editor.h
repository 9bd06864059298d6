// Making and changing a layout file's controls by touch while the settings menu is open: a long press on free
// space opens the palette of kinds, a tap on a control selects it and opens its editor, the editor's keys cell
// opens the key picker. The model works on the layout file's controls as the program holds them (what the pads
// show) and remembers the file as the session found it, so that the menu's close writes only what changed
// (writeLayoutEdits) and QUIT, which never gets there, writes nothing.
//
// Every point and box is in screen pixels, from the screen's top left corner; the controls' values stay in the
// file's units.
#pragma once

#include "config/layout_file.h"
#include "platform/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace padly {

// How long a finger stays still on free space before the palette opens.
constexpr std::uint32_t LongPressMilliseconds = 500;

// The kinds the palette offers, in the order of its cells.
constexpr LayoutKind PaletteKinds[] = {LayoutKind::Button, LayoutKind::Layer, LayoutKind::Touchpad,
                                       LayoutKind::Mouse,  LayoutKind::Dpad,  LayoutKind::Ring};
constexpr int PaletteCellCount = static_cast<int>(sizeof PaletteKinds / sizeof PaletteKinds[0]);

// What the editor's cells do.
enum class EditorCell {
    Keys,
    Toggle,
    Turbo,
    Shape,
    LayerDown,
    LayerUp,
    OpacityDown,
    OpacityUp,
    SizeDown,
    SizeUp,
    SensitivityDown,
    SensitivityUp,
    Tap,
    // A layer button's layer and how it holds it.
    To,
    Mode,
    Duplicate,
    Delete,
};
// The editor's cells for a kind, in the order they are laid out (EditorColumns a row).
std::vector<EditorCell> editorCells(LayoutKind kind);
constexpr int EditorColumns = 3;
// A cell's text, with the control's value where the cell switches one ("Turbo on").
std::string editorCellText(EditorCell cell, const LayoutControl& control);

// The key picker's groups, in the order of their cells.
enum class KeyGroup { Letters, Digits, FunctionKeys, Navigation, Modifiers, Rest };
constexpr int KeyGroupCount = 6;
const char* keyGroupName(KeyGroup group);
// The codes of a group in the key name table's order; every name of the table is in exactly one group.
const std::vector<int>& keyGroupCodes(KeyGroup group);
// The picker's layout in cells: a row of the chosen keys (MaxControlKeys of them) and the cell that removes the
// last, a row of the groups, the group's keys PickerColumns a row, and a row with OK and Cancel.
constexpr int PickerColumns = 10;
int pickerRows();

// The sizes the editor's windows are drawn at, for the display's DPI.
struct EditorMetrics {
    std::int32_t cell = 40; // a cell's side
    std::int32_t wide = 80; // the width of a control editor's cell, whose texts are longer
    std::int32_t still = 8; // how far a long press may wander and still be still
    std::int32_t gap = 8;   // between a control and its editor
    std::int32_t inch = 96; // pixels of an inch
};
EditorMetrics editorMetrics(std::int32_t displayDpi);

// The windows' places, each wholly on the screen (a screen too small for one gets it at its top left corner) and
// clear of the windows in `avoid` (the menu's, as a touch on the menu is the menu's, and the pads') wherever
// there is room; where there is none, on the screen all the same.
// The palette: one row, centred on the press point, else as near to it as it is clear.
Rect paletteRect(Point at, const EditorMetrics& m, const LayoutScreen& screen, const std::vector<Rect>& avoid = {});
// A control's editor: beside its box (right, left, below, above: the first side with room), never over it.
Rect editorRect(const Rect& control, LayoutKind kind, const EditorMetrics& m, const LayoutScreen& screen,
                const std::vector<Rect>& avoid = {});
// The key picker: at the middle of the screen, else beside one of the windows it would cover.
Rect pickerRect(const EditorMetrics& m, const LayoutScreen& screen, const std::vector<Rect>& avoid = {});

// What a point of the picker (from its window's top left corner) is.
struct PickerCell {
    enum Kind { None, Chosen, RemoveLast, Group, Key, Ok, Cancel } kind = None;
    int index = 0; // the chosen key's place, the group, the key's place in its group
};
PickerCell pickerCellAt(KeyGroup group, Point at, const EditorMetrics& m);
// The box of a picker cell in its window (empty for one the group does not have).
Rect pickerCellRect(PickerCell cell, KeyGroup group, const EditorMetrics& m);

enum class EditorWindow { None, Palette, Editor, Picker };

struct LayoutEditor {
    // A session began with the first touch the editor took while the menu was open; `before` is the file's
    // controls as it found them.
    bool begun = false;
    LayoutFile before;
    // The table the next control added becomes.
    int nextTable = 0;
    // The window open (one at a time) and its place.
    EditorWindow open = EditorWindow::None;
    Rect window{};
    // Where the long press that opened the palette was.
    Point pressAt{};
    // The selected control's table, -1 for none.
    int selected = -1;
    // The picker's group and the keys chosen so far.
    KeyGroup group = KeyGroup::Letters;
    std::vector<int> chosen;
    // The finger that may become a long press.
    struct Press {
        bool down = false;
        int id = 0;
        Point at{};
        std::uint32_t since = 0;
    } press;
    // The finger on a control that selects it if it lifts where it landed, the only finger down meanwhile (one
    // that moves or is joined by another drags or pinches the control instead).
    struct Tap {
        bool down = false;
        int id = 0;
        Point at{};
        int table = -1;
    } tap;
    // The fingers down now (as the editor was told).
    int fingers = 0;
    // Counts what the windows show: a change of it draws them again.
    std::uint32_t version = 0;
    // Counts the changes of the controls themselves: their windows are made and placed again.
    std::uint32_t changes = 0;
    // The program's touch slots down at its last look (a bit a slot).
    std::uint32_t slotsDown = 0;
};

// What the editor works on: the program's layout file (its controls change), the screen its lengths are on, the
// display's DPI and the pads' alpha (a control's opacity before it has one).
struct EditorScope {
    LayoutFile& file;
    LayoutScreen screen;
    std::int32_t displayDpi = 96;
    std::int32_t padAlpha = 255;
    // The windows the editor's windows keep clear of where they can: the menu's and the pads'.
    std::vector<Rect> avoid;
};

// A finger landed at `at` with the menu open. `free` says the point lies on no pad, no control and not on the
// menu. True when the touch was the editor's (a cell of its window, or a control it may select at the lift). A
// touch elsewhere closes the window open; one on free space may become a long press.
bool editorTouchDown(LayoutEditor& editor, const EditorScope& scope, int id, Point at, std::uint32_t now, bool free);
// A finger moved or lifted: a long press, and a tap that selects a control, stay within EditorMetrics::still of
// where they landed.
void editorTouchMove(LayoutEditor& editor, const EditorScope& scope, int id, Point at);
void editorTouchUp(LayoutEditor& editor, const EditorScope& scope, int id);
// Called each frame: true when a long press has just opened the palette.
bool editorLongPress(LayoutEditor& editor, const EditorScope& scope, std::uint32_t now);

// The parts of the model the cells act through (also for tests and tools).
// Adds a control of the kind centred on `at`, 1/2 inch square, no keys, anchored at the nearest screen corner,
// and selects it; the new control's table.
int addControl(LayoutEditor& editor, const EditorScope& scope, LayoutKind kind, Point at);
// Does what an editor cell does to the selected control.
void applyEditorCell(LayoutEditor& editor, const EditorScope& scope, EditorCell cell);
// Each frame: the editor follows its control when that was dragged or pinched.
void followSelected(LayoutEditor& editor, const EditorScope& scope);
// The selected control (null for none).
LayoutControl* selectedControl(LayoutEditor& editor, LayoutFile& file);
// The box of a control on the screen as the pads show it.
Rect controlBox(const LayoutControl& control, const LayoutScreen& screen);

// The session begins (once; the first touch begins it otherwise): the file's controls as they are now are what
// the menu's close compares with.
void beginEditing(LayoutEditor& editor, const EditorScope& scope);
// The menu closed: the window goes, the session ends (the program has written or forgotten what it did).
void endEditing(LayoutEditor& editor);

} // namespace padly
