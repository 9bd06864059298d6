/*
 * Drives the layout editor's touch functions with made-up fingers and a made-up clock, and checks
 * what they do to the controls of a layout text held in memory. A long press on free space opens
 * the palette, a palette cell adds a control and opens the editor beside it, and the editor's keys
 * cell opens the picker, whose OK puts the chosen keys into the control. The fixture's helpers
 * work out the pixel of a cell from the editor's own metrics and tap there, so they need the right
 * window to be open already. The edited controls are then written back over the starting text and
 * compared with it, comments and blank lines included. The tests without the fixture check the
 * placing functions and the picker's key groups on their own.
 */
#include "menu/layout_editor.h"

#include "config/key_name_table.h"
#include "config/layout_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace padly {
namespace {

// The tests compare whole texts with this one, so a change of a space, a comment or the order of
// the lines here must be made in the expected texts too. The tests reach its controls by index: 0
// is the CTRL s button at the bottom right, 1 the m button at the top left.
const std::string Mine = "# my layout\n"
                         "[[control]]  # save\n"
                         "kind = \"button\"\n"
                         "anchor = \"bottom-right\"\n"
                         "x = 40\n"
                         "y = 40\n"
                         "width = 80\n"
                         "keys = \"CTRL s\"\n"
                         "\n"
                         "# map\n"
                         "[[control]]\n"
                         "anchor = \"top-left\"\n"
                         "x = 100\n"
                         "y = 100\n"
                         "keys = \"m\"\n";

// The file, the editor and the clock are made anew for each test, and the helpers share them. An
// ASSERT in a helper ends only that helper, so after a failed one the test goes on and later
// failures may merely follow from it.
struct EditorFixture : ::testing::Test {
    LayoutFile file = readLayoutText(Mine);
    LayoutEditor editor;
    // Only touch() moves this clock on. Tests that call the editor's functions directly pass an
    // offset from it instead, such as now + 600, and the clock stays where it was.
    std::uint32_t now = 1000;
    int nextId = 1;

    // Built afresh for each call, and the editor's changes through it show up in the fixture's
    // file. At 96 dpi one layout unit is one pixel, which is why the tests can compare units and
    // pixels directly; at 144 dpi, 48 units are 72 pixels.
    EditorScope scope(std::int32_t dpi = 96) { return EditorScope{file, LayoutScreen{1280, 800, dpi}, dpi, 200, {}}; }

    // For a box that is not empty the middle lies inside it, also when the halving cuts off a
    // fraction.
    Point centre(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // A finger that lands, stays `held` milliseconds and lifts.
    bool touch(Point at, std::uint32_t held = 50, bool free = true)
    {
        // A new id for each touch keeps the editor from taking it for a finger it already knows.
        const int id = nextId++;
        // The result tells whether the editor took the finger as it landed; what happens at the
        // lift is seen only in the editor's state.
        const bool taken = editorTouchDown(editor, scope(), id, at, now, free);
        // Asks for the long press every 10 milliseconds, as a running program would from frame to
        // frame, so a press of 50 asks at 0, 10, 20, 30, 40 and 50. The clock itself moves on only
        // after the loop.
        for (std::uint32_t t = 0; t <= held; t += 10) {
            editorLongPress(editor, scope(), now + t);
        }
        now += held;
        editorTouchUp(editor, scope(), id);
        now += 100;
        return taken;
    }
    // The last question comes less than 10 milliseconds before the lift, so the 20 extra ones make
    // sure that one is asked after the limit has passed.
    void longPress(Point at) { touch(at, LongPressMilliseconds + 20); }

    void tapPalette(LayoutKind kind)
    {
        ASSERT_EQ(editor.open, EditorWindow::Palette);
        // The palette is one row of square cells in the order of PaletteKinds, so a kind's index
        // gives its cell: index 2 is tapped two and a half sides from the window's left edge.
        const int cell = static_cast<int>(std::find(std::begin(PaletteKinds), std::end(PaletteKinds), kind) -
                                          std::begin(PaletteKinds));
        // The metrics are those of 96 dpi, so this helper fits only a palette opened with the
        // default scope.
        const std::int32_t side = editorMetrics(96).cell;
        touch(Point{editor.window.left + cell * side + side / 2, editor.window.top + side / 2});
    }
    void tapEditor(EditorCell cell)
    {
        ASSERT_EQ(editor.open, EditorWindow::Editor);
        LayoutControl* c = selectedControl(editor, file);
        ASSERT_NE(c, nullptr);
        // Which cells the editor shows depends on the kind of the selected control, so a cell's
        // place has to be looked up for that kind. A cell the kind does not have ends the helper
        // here without a tap.
        const std::vector<EditorCell> cells = editorCells(c->kind.value);
        const auto at = std::find(cells.begin(), cells.end(), cell);
        ASSERT_NE(at, cells.end());
        const int i = static_cast<int>(at - cells.begin());
        const EditorMetrics m = editorMetrics(96);
        // The cells fill the rows from left to right: the remainder by EditorColumns gives the
        // column and the quotient the row. With i equal to EditorColumns the tap goes to the first
        // cell of the second row.
        touch(Point{editor.window.left + (i % EditorColumns) * m.wide + m.wide / 2,
                    editor.window.top + (i / EditorColumns) * m.cell + m.cell / 2});
    }
    void tapPicker(PickerCell cell)
    {
        ASSERT_EQ(editor.open, EditorWindow::Picker);
        // The rectangle is relative to the picker's corner and depends on the group being shown,
        // so the window's place is added for the tap. The check below stops a tap on a cell that
        // has no width.
        const Rect r = pickerCellRect(cell, editor.group, editorMetrics(96));
        ASSERT_LT(r.left, r.right);
        touch(Point{editor.window.left + (r.left + r.right) / 2, editor.window.top + (r.top + r.bottom) / 2});
    }
    void pickKey(KeyGroup group, int code)
    {
        // The group must be tapped first: the key's cell is then worked out from editor.group, and
        // an index into one group means another key in the next.
        tapPicker({PickerCell::Group, static_cast<int>(group)});
        const std::vector<int>& codes = keyGroupCodes(group);
        const auto at = std::find(codes.begin(), codes.end(), code);
        ASSERT_NE(at, codes.end());
        // A key cell is numbered by its position in the group's list, not by its key code.
        tapPicker({PickerCell::Key, static_cast<int>(at - codes.begin())});
    }
    // Goes with Mine alone, because the edits are written over the text the controls were read
    // from. A test that reads another text has to call writeLayoutEdits with that text itself.
    std::string written()
    {
        std::string out;
        EXPECT_TRUE(writeLayoutEdits(Mine, editor.before, file.controls, out));
        return out;
    }
};

TEST_F(EditorFixture, OnlyALongPressOfAStillFingerOnFreeSpaceOpensThePalette)
{
    const Point at{600, 400};
    touch(at, LongPressMilliseconds - 20);
    EXPECT_EQ(editor.open, EditorWindow::None) << "a shorter press";
    // A finger that wanders, and one on a pad or the menu.
    const int id = nextId++;
    // The finger wanders 30 pixels off, after which no length of holding counts as a long press.
    // The clock has not moved since it landed, so now + 600 is 600 milliseconds of holding.
    editorTouchDown(editor, scope(), id, at, now, true);
    editorTouchMove(editor, scope(), id, Point{at.x + 30, at.y});
    EXPECT_FALSE(editorLongPress(editor, scope(), now + 600));
    editorTouchUp(editor, scope(), id);
    // Held as long as the wandering finger, but not on free space, so the place alone must keep
    // the palette shut.
    touch(at, 600, false);
    EXPECT_EQ(editor.open, EditorWindow::None);
    // A still finger: a wobble of a few pixels is still.
    const int still = nextId++;
    editorTouchDown(editor, scope(), still, at, now, true);
    editorTouchMove(editor, scope(), still, Point{at.x + 3, at.y - 3});
    // Pins the limit to the millisecond: one before it nothing opens, exactly on it the palette
    // does.
    EXPECT_FALSE(editorLongPress(editor, scope(), now + LongPressMilliseconds - 1));
    EXPECT_TRUE(editorLongPress(editor, scope(), now + LongPressMilliseconds));
    EXPECT_EQ(editor.open, EditorWindow::Palette);
    // The press keeps the point where the finger landed, not the one it wobbled to, because a new
    // control is centred there.
    EXPECT_EQ(editor.pressAt, at);
    EXPECT_TRUE(editor.window.left <= at.x && at.x < editor.window.right && editor.window.top <= at.y &&
                at.y < editor.window.bottom);
    // A tap outside closes it and adds nothing.
    editorTouchUp(editor, scope(), still);
    touch(Point{100, 700});
    EXPECT_EQ(editor.open, EditorWindow::None);
    EXPECT_EQ(file.controls.size(), 2u);
}

TEST_F(EditorFixture, APaletteCellAddsItsKindCentredOnThePressAtHalfAnInchSelected)
{
    struct Case {
        std::int32_t dpi;
        Point at;
        LayoutAnchor anchor;
    };
    // The anchor expected is the corner nearest the press. On 1280 x 800 the middle is 640, 400,
    // so 900, 600 lies to the right and below it and gives BottomRight.
    const Case cases[] = {
        {96, {900, 600}, LayoutAnchor::BottomRight},
        {96, {300, 200}, LayoutAnchor::TopLeft},
        {144, {1000, 150}, LayoutAnchor::TopRight},
        {144, {200, 700}, LayoutAnchor::BottomLeft},
    };
    for (const Case& c : cases) {
        for (LayoutKind kind : PaletteKinds) {
            file = readLayoutText(Mine);
            // Without a new editor the open window and the selection of the round before would
            // take part in this one.
            editor = LayoutEditor{};
            const EditorScope s = scope(c.dpi);
            editorTouchDown(editor, s, 1, c.at, now, true);
            ASSERT_TRUE(editorLongPress(editor, s, now + LongPressMilliseconds));
            editorTouchUp(editor, s, 1);
            const int cell = static_cast<int>(std::find(std::begin(PaletteKinds), std::end(PaletteKinds), kind) -
                                              std::begin(PaletteKinds));
            // The tap is worked out here because tapPalette knows only the metrics of 96 dpi.
            const std::int32_t side = editorMetrics(c.dpi).cell;
            // The cell acts as the finger lands: the checks that follow need no lift. The finger
            // is not on free space, and the palette must take it all the same.
            EXPECT_TRUE(editorTouchDown(
                editor, s, 2, Point{editor.window.left + cell * side + side / 2, editor.window.top + side / 2}, now,
                false));
            ASSERT_EQ(file.controls.size(), 3u);
            const LayoutControl& added = file.controls.back();
            EXPECT_EQ(added.kind.value, kind);
            // The text has two tables, 0 and 1, so the new control counts as the third.
            EXPECT_EQ(added.table, 2);
            EXPECT_EQ(added.anchor.value, c.anchor);
            EXPECT_EQ(added.width.value, 48);
            EXPECT_EQ(added.height.value, 48);
            EXPECT_TRUE(added.keys.value.empty());
            const Rect box = controlBox(added, s.screen);
            // Half an inch is 48 units, which makes 48 pixels at 96 dpi and 72 at 144.
            EXPECT_EQ(box.right - box.left, 48 * c.dpi / 96);
            // One pixel of leeway, since halving and turning pixels into units and back can each
            // lose a fraction.
            EXPECT_LE(std::abs((box.left + box.right) / 2 - c.at.x), 1);
            EXPECT_LE(std::abs((box.top + box.bottom) / 2 - c.at.y), 1);
            EXPECT_EQ(editor.selected, 2);
            EXPECT_EQ(editor.open, EditorWindow::Editor);
        }
    }
}

TEST_F(EditorFixture, AddPickAChordSwitchTurboDuplicateAndDeleteWriteOnlyThoseChanges)
{
    longPress(Point{300, 200});
    tapPalette(LayoutKind::Button);
    tapEditor(EditorCell::Keys);
    pickKey(KeyGroup::Modifiers, 17);
    pickKey(KeyGroup::Letters, 83);
    EXPECT_EQ(editor.chosen, (std::vector<int>{17, 83}));
    tapPicker({PickerCell::Ok, 0});
    EXPECT_EQ(editor.open, EditorWindow::Editor);
    EXPECT_EQ(file.controls.back().keys.value, (std::vector<int>{17, 83}));
    // The label follows from the keys picked, and the text written at the end has no label line
    // for it.
    EXPECT_EQ(file.controls.back().label.value, "CTRL S");
    tapEditor(EditorCell::Turbo);
    EXPECT_TRUE(file.controls.back().turbo.value);

    // The map button: selected by a tap, duplicated (a quarter inch to the right, selected), then deleted.
    const Rect map = controlBox(file.controls[1], scope().screen);
    EXPECT_TRUE(touch(centre(map)));
    EXPECT_EQ(editor.selected, 1);
    tapEditor(EditorCell::Duplicate);
    ASSERT_EQ(file.controls.size(), 4u);
    EXPECT_EQ(editor.selected, 3);
    const Rect copy = controlBox(file.controls.back(), scope().screen);
    // A quarter of an inch is 24 pixels at 96 dpi.
    EXPECT_EQ(copy.left, map.left + 24);
    EXPECT_EQ(copy.top, map.top);
    // Duplicating selected the copy, so this removes the copy and leaves the map button, which is
    // then tapped and deleted by itself.
    tapEditor(EditorCell::Delete);
    EXPECT_EQ(file.controls.size(), 3u);
    EXPECT_TRUE(touch(centre(map)));
    tapEditor(EditorCell::Delete);
    ASSERT_EQ(file.controls.size(), 2u);
    EXPECT_EQ(editor.open, EditorWindow::None);

    // The first button keeps its text to the letter, the map button goes together with the comment
    // above its table, and the copy leaves no trace. The new table comes last, with its corner
    // half a control from the press: 300 - 24 = 276 and 200 - 24 = 176.
    EXPECT_EQ(written(), "# my layout\n"
                         "[[control]]  # save\n"
                         "kind = \"button\"\n"
                         "anchor = \"bottom-right\"\n"
                         "x = 40\n"
                         "y = 40\n"
                         "width = 80\n"
                         "keys = \"CTRL s\"\n"
                         "\n"
                         "[[control]]\n"
                         "kind = \"button\"\n"
                         "anchor = \"top-left\"\n"
                         "x = 276\n"
                         "y = 176\n"
                         "width = 48\n"
                         "height = 48\n"
                         "keys = \"CTRL s\"\n"
                         "turbo = true\n");
}

TEST_F(EditorFixture, ThePickerTakesUpToThreeKeysRemovesTheLastAndCancelKeepsWhatWasThere)
{
    EXPECT_TRUE(touch(centre(controlBox(file.controls[0], scope().screen))));
    tapEditor(EditorCell::Keys);
    // The picker starts with the keys the control has, so removing the last takes away S and
    // leaves CTRL with room for two more.
    EXPECT_EQ(editor.chosen, (std::vector<int>{17, 83}));
    tapPicker({PickerCell::RemoveLast, 0});
    pickKey(KeyGroup::FunctionKeys, 115);
    pickKey(KeyGroup::Navigation, 38);
    pickKey(KeyGroup::Digits, 49); // a fourth: not taken
    EXPECT_EQ(editor.chosen, (std::vector<int>{17, 115, 38}));
    // A tap beside the picker does nothing while it is open.
    touch(Point{2, 2});
    EXPECT_EQ(editor.open, EditorWindow::Picker);
    tapPicker({PickerCell::Cancel, 0});
    // The choice is kept in the editor until OK, so cancelling has nothing to undo in the control.
    EXPECT_EQ(file.controls[0].keys.value, (std::vector<int>{17, 83}));
    tapEditor(EditorCell::Keys);
    tapPicker({PickerCell::RemoveLast, 0});
    tapPicker({PickerCell::RemoveLast, 0});
    // Only two keys were there: the third removal meets an empty list and must do nothing.
    tapPicker({PickerCell::RemoveLast, 0});
    pickKey(KeyGroup::Rest, 32);
    tapPicker({PickerCell::Ok, 0});
    EXPECT_EQ(file.controls[0].keys.value, std::vector<int>{32});
    EXPECT_EQ(file.controls[0].label.value, "SPACE");
    tapEditor(EditorCell::Toggle);
    tapEditor(EditorCell::OpacityDown);
    tapEditor(EditorCell::LayerUp);
    tapEditor(EditorCell::Shape);
    // Only the keys line is rewritten in place, and the comments stay. The new lines come as
    // toggle, shape, layer and opacity, although the cells were tapped in another order.
    EXPECT_EQ(written(), "# my layout\n"
                         "[[control]]  # save\n"
                         "kind = \"button\"\n"
                         "anchor = \"bottom-right\"\n"
                         "x = 40\n"
                         "y = 40\n"
                         "width = 80\n"
                         "keys = \"SPACE\"\n"
                         "toggle = true\n"
                         "shape = \"square\"\n"
                         "layer = 1\n"
                         "opacity = 185\n"
                         "\n"
                         "# map\n"
                         "[[control]]\n"
                         "anchor = \"top-left\"\n"
                         "x = 100\n"
                         "y = 100\n"
                         "keys = \"m\"\n");
}

TEST_F(EditorFixture, SizeAndATouchpadsValuesStepAndStayOnTheScreen)
{
    longPress(Point{1270, 790});
    tapPalette(LayoutKind::Touchpad);
    // A reference into the file's list of controls: it holds only as long as nothing in this test
    // adds or deletes one.
    LayoutControl& pad = file.controls.back();
    // Centred on 1270, 790, a control of 48 would reach to 1294, 814, so it is pushed back until
    // it ends at the screen's edges.
    const Rect was = controlBox(pad, scope().screen);
    EXPECT_EQ(was.right, 1280);
    EXPECT_EQ(was.bottom, 800);
    tapEditor(EditorCell::SizeUp);
    tapEditor(EditorCell::SizeUp);
    const Rect grown = controlBox(pad, scope().screen);
    // Two steps of 8 pixels: 48 + 8 + 8 = 64. The control grows away from the corner, and its
    // right and bottom edges stay put.
    EXPECT_EQ(grown.right - grown.left, 64);
    EXPECT_EQ(grown.right, 1280);
    EXPECT_EQ(grown.bottom, 800);
    // Far more steps than the size has, so the last ones must stop at the smallest size instead of
    // going below it.
    for (int i = 0; i < 20; ++i)
        tapEditor(EditorCell::SizeDown);
    EXPECT_EQ(controlBox(pad, scope().screen).right - controlBox(pad, scope().screen).left, MinControlSize);
    tapEditor(EditorCell::SensitivityUp);
    EXPECT_DOUBLE_EQ(pad.sensitivityX.value, 1.25);
    for (int i = 0; i < 10; ++i)
        tapEditor(EditorCell::SensitivityDown);
    // Steps of 0.25 come down from 1.25 to 0.25 in four taps, and the other six must change
    // nothing. The step up was checked on the x value and this one on the y value, since one cell
    // moves both.
    EXPECT_DOUBLE_EQ(pad.sensitivityY.value, 0.25);
    tapEditor(EditorCell::Tap);
    EXPECT_EQ(pad.tap.value, MouseButtonName::Left);
    const LayoutFile read = readLayoutText(written());
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(read.controls.size(), 3u);
    EXPECT_EQ(read.controls[2].kind.value, LayoutKind::Touchpad);
    EXPECT_DOUBLE_EQ(read.controls[2].sensitivityX.value, 0.25);
    EXPECT_EQ(read.controls[2].tap.value, MouseButtonName::Left);
    // Equal boxes after reading back show that place, size and anchor all went into the text.
    EXPECT_EQ(controlBox(read.controls[2], scope().screen), controlBox(pad, scope().screen));

    // Dragged elsewhere (as arranging does): the editor follows it, still beside it.
    pad.anchor.value = LayoutAnchor::TopLeft;
    pad.x.value = 600;
    pad.y.value = 300;
    // The control is moved behind the editor's back, so the window stays where it was until
    // followSelected is called, and the changed version tells that it has moved.
    const std::uint32_t version = editor.version;
    followSelected(editor, scope());
    EXPECT_NE(editor.version, version);
    EXPECT_EQ(editor.window.left, 600 + MinControlSize + editorMetrics(96).gap);
    EXPECT_EQ(editor.window.top, 300);
}

// The right and bottom edges lie just outside a rectangle, so one that ends at the screen's width
// is still on it. An empty rectangle does not pass.
bool onScreen(const Rect& r, const LayoutScreen& s)
{
    return r.left >= 0 && r.top >= 0 && r.right <= s.width && r.bottom <= s.height && r.left < r.right &&
           r.top < r.bottom;
}

// Rectangles that only share an edge do not overlap, so a window may stand right against a
// control.
bool overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(LayoutEditorPlaces, EveryWindowStaysOnTheScreenAtEachCornerAndTheEditorNeverCoversItsControl)
{
    for (const LayoutScreen screen : {LayoutScreen{1280, 800, 96}, LayoutScreen{800, 600, 96},
                                      LayoutScreen{2560, 1600, 192}, LayoutScreen{1366, 768, 144}}) {
        const EditorMetrics m = editorMetrics(screen.dpi);
        const std::int32_t w = screen.width;
        const std::int32_t h = screen.height;
        EXPECT_TRUE(onScreen(pickerRect(m, screen), screen));
        // Beside a menu in the middle, where there is room.
        const Rect menu{w / 2 - w / 6, h / 6, w / 2 + w / 6, h - h / 6};
        const Rect off = pickerRect(m, screen, {menu});
        EXPECT_TRUE(onScreen(off, screen));
        // The menu leaves the same room on both sides, so the picker can be asked to stay off it
        // only if its width fits into one of them.
        if (menu.left >= off.right - off.left) {
            EXPECT_FALSE(overlap(off, menu));
        }
        // The palette and an editor next to the menu stay off it.
        for (const Point at :
             {Point{menu.left - 5, h / 2}, Point{menu.right + 5, menu.top + 3}, Point{w / 2, menu.bottom + 2}}) {
            EXPECT_FALSE(overlap(paletteRect(at, m, screen, {menu}), menu)) << at.x << "," << at.y;
            // A box of 8 pixels round the point. Below the menu, where the point is 2 pixels under
            // its edge, the box reaches 2 pixels into the menu, and the editor must still stay off
            // both.
            const Rect box{at.x - 4, at.y - 4, at.x + 4, at.y + 4};
            const Rect editor = editorRect(box, LayoutKind::Button, m, screen, {menu});
            EXPECT_TRUE(onScreen(editor, screen));
            EXPECT_FALSE(overlap(editor, box));
            EXPECT_FALSE(overlap(editor, menu)) << at.x << "," << at.y;
        }
        for (const Point at :
             {Point{0, 0}, Point{w - 1, 0}, Point{0, h - 1}, Point{w - 1, h - 1}, Point{w / 2, h / 2}}) {
            EXPECT_TRUE(onScreen(paletteRect(at, m, screen), screen)) << at.x << "," << at.y;
            for (const std::int32_t side : {8, 48, 200, h}) {
                const std::int32_t s = std::min({side, w, h});
                // Pushes the box onto the screen when the point is in a corner: with side 48 at
                // 1279, 799 on 1280 x 800 it starts at 1232, 752. Only the left and top are used
                // from here.
                const Rect control{std::clamp(at.x - s / 2, 0, w - s), std::clamp(at.y - s / 2, 0, h - s), 0, 0};
                const Rect box{control.left, control.top, control.left + s, control.top + s};
                for (LayoutKind kind : PaletteKinds) {
                    const Rect editor = editorRect(box, kind, m, screen);
                    EXPECT_TRUE(onScreen(editor, screen));
                    // Lets off only the side that is as long as the screen is high. On 800 x 600
                    // such a box in the middle leaves just 100 pixels on either side, so the
                    // editor may have no free place.
                    if (s < h / 2) {
                        EXPECT_FALSE(overlap(editor, box)) << at.x << "," << at.y << " side " << s;
                    }
                }
            }
        }
    }
}

TEST(LayoutEditorPicker, EveryKeyNameIsInExactlyOneGroupAndEveryCellIsInsideThePicker)
{
    // A multiset keeps duplicates, so a key listed in two groups shows up as a count of 2.
    std::multiset<int> seen;
    const EditorMetrics m = editorMetrics(96);
    const Rect picker = pickerRect(m, LayoutScreen{1280, 800, 96});
    const Rect inside{0, 0, picker.right - picker.left, picker.bottom - picker.top};
    for (int g = 0; g < KeyGroupCount; ++g) {
        const KeyGroup group = static_cast<KeyGroup>(g);
        const std::vector<int>& codes = keyGroupCodes(group);
        seen.insert(codes.begin(), codes.end());
        for (int k = 0; k < static_cast<int>(codes.size()); ++k) {
            const Rect r = pickerCellRect({PickerCell::Key, k}, group, m);
            // The cells are relative to the picker's corner, and keys must stay out of its bottom
            // row.
            EXPECT_TRUE(r.left >= 0 && r.right <= inside.right && r.bottom <= inside.bottom - m.cell);
            // The two functions must be each other's inverse: the middle of a cell's rectangle has
            // to lead back to the same cell, or a tap would pick another key than the one shown.
            const PickerCell hit = pickerCellAt(group, Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, m);
            EXPECT_EQ(hit.kind, PickerCell::Key);
            EXPECT_EQ(hit.index, k);
        }
    }
    // The total rules out codes that have no name, and the counts below rule out names left out or
    // listed twice.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(KeyNameCount));
    for (int i = 0; i < KeyNameCount; ++i)
        EXPECT_EQ(seen.count(keyNameEntries()[i].code), 1u) << keyNameEntries()[i].name;
    EXPECT_EQ(keyGroupCodes(KeyGroup::Letters).size(), 26u);
    EXPECT_EQ(keyGroupCodes(KeyGroup::Digits).size(), 10u);
    EXPECT_EQ(keyGroupCodes(KeyGroup::FunctionKeys).size(), 24u);
}

TEST_F(EditorFixture, KeysPickedForAButtonThatPlaysASequenceBecomeItsOneStep)
{
    const std::string played = "[[control]]\nanchor = \"top-left\"\nx = 100\ny = 100\n"
                               "sequence = [\"CTRL c\", 40, \"CTRL v\"]  # copy, paste\n";
    file = readLayoutText(played);
    ASSERT_EQ(file.controls.size(), 1u);
    EXPECT_TRUE(touch(centre(controlBox(file.controls[0], scope().screen))));
    tapEditor(EditorCell::Keys);
    // The picker can show one chord only, so it starts with the first step of the sequence.
    EXPECT_EQ(editor.chosen, (std::vector<int>{17, 67}));
    tapPicker({PickerCell::RemoveLast, 0});
    pickKey(KeyGroup::Letters, 88);
    tapPicker({PickerCell::Ok, 0});
    std::string out;
    ASSERT_TRUE(writeLayoutEdits(played, editor.before, file.controls, out));
    // OK replaces the whole sequence: the pause of 40 and the second chord are gone, while the
    // line stays a sequence and keeps its comment.
    EXPECT_EQ(out, "[[control]]\nanchor = \"top-left\"\nx = 100\ny = 100\nsequence = [\"CTRL x\"]  # copy, paste\n");
    EXPECT_TRUE(readLayoutText(out).warnings.empty());
}

TEST_F(EditorFixture, ALayerButtonsLayerAndModeStepAndItsLabelFollows)
{
    longPress(Point{300, 200});
    tapPalette(LayoutKind::Layer);
    LayoutControl& layer = file.controls.back();
    EXPECT_EQ(layer.label.value, "L1");
    tapEditor(EditorCell::To);
    tapEditor(EditorCell::Mode);
    EXPECT_EQ(layer.to.value, 2);
    EXPECT_EQ(layer.label.value, "L2");
    EXPECT_EQ(layer.mode.value, LayerMode::Hold);
    // The layers go round from 1 to MaxLayer: from 2, MaxLayer - 2 taps reach the last one and one
    // more comes back to 1.
    for (int i = 0; i < MaxLayer - 1; ++i)
        tapEditor(EditorCell::To);
    EXPECT_EQ(layer.to.value, 1);
    // Ends on 2, not on the 1 a new layer button starts with, so the values read back below must
    // come from the text.
    tapEditor(EditorCell::To);
    const LayoutFile read = readLayoutText(written());
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(read.controls.size(), 3u);
    EXPECT_EQ(read.controls[2].kind.value, LayoutKind::Layer);
    EXPECT_EQ(read.controls[2].to.value, 2);
    EXPECT_EQ(read.controls[2].mode.value, LayerMode::Hold);
    EXPECT_EQ(read.controls[2].label.value, "L2");
}

TEST_F(EditorFixture, OnlyAStillLoneFingerSelectsAControlADragOrAPinchOfItDoesNot)
{
    const Point on = centre(controlBox(file.controls[0], scope().screen));
    // A drag: the finger moves away before it lifts.
    editorTouchDown(editor, scope(), 1, on, now, false);
    editorTouchMove(editor, scope(), 1, Point{on.x + 40, on.y});
    editorTouchUp(editor, scope(), 1);
    EXPECT_EQ(editor.open, EditorWindow::None);
    // A pinch: a second finger joins it.
    editorTouchDown(editor, scope(), 2, on, now, false);
    // Both fingers stay still and lift one after the other. Neither lift may count as a tap, not
    // even that of the last finger, which is alone by then.
    editorTouchDown(editor, scope(), 3, Point{on.x + 10, on.y}, now, false);
    editorTouchUp(editor, scope(), 2);
    editorTouchUp(editor, scope(), 3);
    EXPECT_EQ(editor.selected, -1);
    // A tap, with a wobble of a few pixels.
    editorTouchDown(editor, scope(), 4, on, now, false);
    editorTouchMove(editor, scope(), 4, Point{on.x + 2, on.y + 2});
    EXPECT_EQ(editor.selected, -1) << "selected at the lift";
    editorTouchUp(editor, scope(), 4);
    EXPECT_EQ(editor.selected, 0);
    EXPECT_EQ(editor.open, EditorWindow::Editor);
    // The count stands for changes to controls, so opening the editor on one must leave it at
    // zero.
    EXPECT_EQ(editor.changes, 0u) << "selecting changes no control";
}

} // namespace
} // namespace padly
