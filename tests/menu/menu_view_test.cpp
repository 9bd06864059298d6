// The menu's value texts and their places, the edit guides on the pads, and opening and closing the menu.
#include "menu/menu_view.h"

#include "menu/menu_actions.h"

#include "app/placement.h"
#include "platform/win_constants.h"
#include "support/menu_texts.h"
#include "support/pad_program.h"
#include "support/support.h"

#include "config/options_table.h"

#include <gtest/gtest.h>

#include <functional>

namespace padly {
namespace {

using test::PadProgram;

constexpr std::uint32_t GuidePixel = 0x525150; // rgb(82, 81, 80) as the simulated surface stores it
// White has three equal bytes, so this value reads the same whatever the byte order. GuidePixel
// differs in each byte and therefore also checks the order, red in the high byte.
constexpr std::uint32_t WhitePixel = 0xFFFFFF;

// Fixture for the tests below: a program whose menu window is placed and whose menu and pad
// surfaces already exist, so a test can open the menu by setting menuOpen and calling updateMenu,
// with no main loop. The temporary folder is the root of the simulated files, which keeps each
// test's files apart.
struct MenuView : PadProgram {
    test::TempDir folder;

    MenuView()
    {
        sim.root = folder.path();
        placeMenuWindow(app);
        // 712 pixels for the 650 design units of the menu, a scale of about 1.095. Tests that
        // leave menuScale alone expect their coordinates at this scale.
        app.render.menuSurface = sim.createSurface(app.windows.menuWindow, 712, 712);
        // A pad of 200 with the 50 high button strip above it makes 200 x 250, so the middle of
        // the direction pad is at (100, 150) on this surface, not at (100, 125).
        leftPad = sim.createSurface(app.windows.padWindow(Panel::Left), 200, 250);
        rightPad = sim.createSurface(app.windows.padWindow(Panel::Right), 240, 250);
        // Must stay last: the setup above may leave calls in the log, and the window tests expect
        // an empty log, or exactly one ShowWindow, counted from here.
        sim.actions.clear();
    }
    // The pictures of the two pads as a composition draws them, each with its edit guide over it.
    SurfaceHandle leftPad = 0;
    SurfaceHandle rightPad = 0;
    // The menu's step of a composition, and the guide over each pad when it drew.
    void compose()
    {
        // Drawn is returned for as long as the menu is open, even when no text had to be redrawn,
        // so the guides are painted at each such step. On Closed or Ended the pads are left
        // untouched, and a guide painted earlier stays in their pixels until a test fills them
        // again.
        if (updateMenu(menuContext(app)) != MenuStep::Drawn)
            return;
        drawEditGuide(menuContext(app), Panel::Left, leftPad);
        drawEditGuide(menuContext(app), Panel::Right, rightPad);
    }
    // The picture is made in design size, 650 x 650, and not in the window's size, so drawing it
    // on the 712 pixel menu needs the stretch.
    void givePicture(Colour colour)
    {
        app.render.menuPicture = sim.createSurface(app.windows.menuWindow, 650, 650);
        sim.fillRect(app.render.menuPicture, Rect{0, 0, 650, 650}, colour);
    }
    // Pixels lie row by row: on a surface 200 wide, (10, 60) is element 60 * 200 + 10 = 12010.
    // at() throws for an unknown handle or an index past the end, but an x beyond the width lands
    // silently in a following row.
    std::uint32_t pixel(SurfaceHandle surface, int x, int y) const
    {
        const SimSurface& s = sim.surfaces.at(surface);
        return s.pixels.at(static_cast<std::size_t>(y) * s.width + x);
    }
    // The list grows with each text drawn and is not emptied by a redraw, so tests count redraws
    // by its growth. It is a reference into the surface's own record: don't hold it past the
    // deletion of that surface.
    const std::vector<std::pair<std::string, Rect>>& textsOn(SurfaceHandle surface) const
    {
        return sim.surfaces.at(surface).texts;
    }
};

TEST(MenuTexts, EachValueTextShowsItsOwnSettingAtItsCell)
{
    MenuView v;
    Settings& s = v.app.settings();
    const std::vector<const OptionEntry*>& values = menuEntries();
    // A value of its own for every setting, none that a switch shows as a word.
    for (std::size_t i = 0; i < values.size(); ++i)
        s.*values[i]->field = 11 + static_cast<std::int32_t>(i);
    // At scale 1.0 a cell is 50 pixels wide and high, so the places expected below are plain
    // multiples of 50.
    v.app.settings().menuScale = 1.0;
    formatMenuTexts(menuContext(v.app));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const OptionEntry& e = *values[i];
        EXPECT_EQ(v.app.menu.menuCellTexts[i], std::to_string(11 + i)) << e.name;
        // The text is centred on its cell and lies between the cells that step it.
        const Rect& r = v.app.menu.menuCellRects[i];
        // For padSize, in column 2 and row 3, the box runs from 80 to 170: its middle is 125 = 2 *
        // 50 + 25. It is wider than its cell and reaches 20 into each neighbour, which is why the
        // limits below are the outer edges of those neighbours and not of the cell itself.
        EXPECT_EQ((r.left + r.right) / 2, e.menu.textColumn * 50 + 25) << e.name;
        EXPECT_EQ(r.top, e.menu.row * 50) << e.name;
        EXPECT_EQ(r.bottom, e.menu.row * 50 + 50) << e.name;
        EXPECT_GT(r.left, (e.menu.textColumn - 1) * 50) << e.name;
        EXPECT_LT(r.right, (e.menu.textColumn + 2) * 50) << e.name;
    }
}

TEST(MenuTexts, TheValueTextsStandInTheOrderOfTheMenuPicture)
{
    MenuView v;
    Settings& s = v.app.settings();
    s.skinIndex = 3;
    s.imeAutoOff = 1;
    s.inputMode = 2;
    s.guardMargin = 17;
    s.padAlpha = 125;
    s.leftPadX = 11;
    s.leftPadY = -15;
    s.rightPadX = 13;
    s.rightPadY = -240;
    s.padSize = 196;
    s.deadZone = 6;
    s.centerZone = 44;
    s.buttonOverlap = -7;
    formatMenuTexts(menuContext(v.app));
    // The order of this list matters: the last loop compares each entry with the one after it. A
    // setting added to the menu belongs here at its place in the picture, row by row and left to
    // right.
    const std::pair<std::int32_t Settings::*, const char*> want[] = {
        {&Settings::skinIndex, "3"},      {&Settings::imeAutoOff, "Cut"}, {&Settings::inputMode, "2"},
        {&Settings::guardMargin, "17"},   {&Settings::padAlpha, "125"},   {&Settings::leftPadX, "11"},
        {&Settings::leftPadY, "-15"},     {&Settings::rightPadX, "13"},   {&Settings::rightPadY, "-240"},
        {&Settings::padSize, "196"},      {&Settings::deadZone, "6"},     {&Settings::centerZone, "44"},
        {&Settings::buttonOverlap, "-7"},
    };
    // The text is looked up by its field, so this loop checks the content alone and holds in
    // whatever order the texts stand. The order is left to the loop after it.
    for (const auto& [field, text] : want)
        EXPECT_EQ(v.app.menu.menuCellTexts[test::valueText(field)], text) << optionEntry(field)->name;
    // In the order of their places, row by row, as the menu picture shows them.
    for (std::size_t i = 0; i + 1 < std::size(want); ++i)
        EXPECT_LT(test::valueText(want[i].first), test::valueText(want[i + 1].first)) << i;
}

TEST(MenuTexts, SwitchesShowTheirWords)
{
    struct Case {
        std::function<void(Settings&)> set;
        std::size_t index;
        const char* text;
    };
    const std::size_t ime = test::valueText(&Settings::imeAutoOff);
    const std::size_t mode = test::valueText(&Settings::inputMode);
    const Case cases[] = {
        {[](Settings& s) { s.imeAutoOff = 1; }, ime, "Cut"}, {[](Settings& s) { s.imeAutoOff = 0; }, ime, "-"},
        {[](Settings& s) { s.inputMode = 0; }, mode, "Off"}, {[](Settings& s) { s.inputMode = 1; }, mode, "1"},
        {[](Settings& s) { s.inputMode = 3; }, mode, "3"},
    };
    // A fresh program for each case, so that a switch set by one case cannot decide the text of
    // the next.
    for (const Case& c : cases) {
        MenuView v;
        c.set(v.app.settings());
        formatMenuTexts(menuContext(v.app));
        EXPECT_EQ(v.app.menu.menuCellTexts[c.index], c.text);
    }
}

TEST(MenuTexts, KeyTextsFollowTheMenuRowsAndShowAnEmptySlotAsASpace)
{
    MenuView v;
    KeyRows& rows = v.app.config.keyRows;
    // The empty slot is in the middle on purpose: SHIFT has to stay in the third place and not
    // move up into the second.
    rows[6].key = {65, 0, 16};    // a, empty, SHIFT
    rows[11].key = {38, 40, 0};   // UP, DOWN, empty
    rows[5].key = {32, 0, 0};     // SPACE
    rows[12].key = {112, 109, 0}; // F1, keypad minus
    rows[13].key = {13, 27, 186}; // ENTER, ESCAPE, COLON
    // Code 90 would show as "z", which no other row here uses, so the loop at the end can search
    // all texts for it.
    rows[1].key = {90, 0, 0};     // a direction row: never shown
    formatMenuTexts(menuContext(v.app));
    const auto& t = v.app.menu.menuCellTexts;
    // Menu rows 4 to 12 hold the grid's rows 6 to 11, then L, S and R: key row 6 is the first, 11 the sixth.
    struct Case {
        std::size_t index;
        const char* text;
    };
    const Case cases[] = {
        {test::keyText(0, 1), "a"},     {test::keyText(0, 2), " "},      {test::keyText(0, 3), "SHIFT"},
        {test::keyText(5, 1), "UP"},    {test::keyText(5, 2), "DOWN"},   {test::keyText(5, 3), " "},
        {test::keyText(6, 1), "SPACE"}, {test::keyText(6, 2), " "},      {test::keyText(6, 3), " "},
        {test::keyText(7, 1), "F1"},    {test::keyText(7, 2), "-"},      {test::keyText(7, 3), " "},
        {test::keyText(8, 1), "ENTER"}, {test::keyText(8, 2), "ESCAPE"}, {test::keyText(8, 3), "COLON"},
        {test::keyText(1, 1), " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t[c.index], c.text) << "text " << c.index;
    for (const std::string& text : t)
        EXPECT_NE(text, "z");
}

TEST(MenuTexts, RectanglesScaleTheDesignUnitsAndAreComputedOnce)
{
    MenuView v;
    // 975 is 650 * 1.5, so size and scale describe the same menu.
    v.app.settings().menuSize = 975;
    v.app.settings().menuScale = 1.5;
    formatMenuTexts(menuContext(v.app));
    struct Case {
        std::size_t index;
        Rect rect;
    };
    // Each edge is the design unit times 1.5, cut to a whole number. The first key box spans 75 to
    // 225, giving 112.5 and 337.5, hence 112 and 337; its row 4 starts at 200, giving 300. The
    // skin's value spans 230 to 320, giving exactly 345 and 480.
    const Case cases[] = {
        {test::valueText(&Settings::skinIndex), {345, 0, 480, 75}},
        {test::valueText(&Settings::inputMode), {195, 75, 330, 150}},
        {test::valueText(&Settings::padSize), {120, 225, 255, 300}},
        {test::valueText(&Settings::buttonOverlap), {795, 225, 930, 300}},
        {test::keyText(0, 1), {112, 300, 337, 375}},
        {test::keyText(0, 2), {412, 300, 637, 375}},
        {test::keyText(0, 3), {712, 300, 937, 375}},
        {test::keyText(5, 3), {712, 675, 937, 750}},
        {test::keyText(6, 1), {112, 750, 337, 825}},
        {test::keyText(7, 3), {712, 825, 937, 900}},
        {test::keyText(8, 3), {712, 900, 937, 975}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(v.app.menu.menuCellRects[c.index], c.rect) << "rectangle " << c.index;
    // A fractional scale truncates each coordinate: 712 / 650 of 230 is 251.94.
    MenuView w;
    formatMenuTexts(menuContext(w.app));
    EXPECT_EQ(w.app.menu.menuCellRects[test::valueText(&Settings::skinIndex)], (Rect{251, 0, 350, 54}));

    // The same menu is formatted again at another scale and keeps its first rectangles. Computed
    // anew, this one would be 230, 0, 320, 50. A test that needs another scale must therefore set
    // it before the first formatMenuTexts.
    v.app.settings().menuScale = 1.0;
    formatMenuTexts(menuContext(v.app));
    EXPECT_EQ(v.app.menu.menuCellRects[test::valueText(&Settings::skinIndex)], (Rect{345, 0, 480, 75}));
}

TEST(MenuWindow, OpensWithoutActivationDrawsWhenAValueChangedAndClosesOnce)
{
    MenuView v;
    v.givePicture(rgb(10, 20, 30));
    EXPECT_EQ(updateMenu(menuContext(v.app)), MenuStep::Closed);
    EXPECT_TRUE(v.sim.actions.empty()) << "closed and not opening: nothing";

    v.app.controls.menuOpen = true;
    formatMenuTexts(menuContext(v.app));
    EXPECT_EQ(updateMenu(menuContext(v.app)), MenuStep::Drawn);
    // Command 4 is SW_SHOWNOACTIVATE: the menu appears without taking the focus from the window
    // the user types in. Comparing the whole list also proves that there was no second call.
    EXPECT_EQ(v.calls("ShowWindow"), (std::vector<std::string>{"ShowWindow window=Menu cmd=4"}));
    EXPECT_EQ(v.textsOn(v.app.render.menuSurface).size(), static_cast<std::size_t>(menuTextCount()));

    EXPECT_EQ(updateMenu(menuContext(v.app)), MenuStep::Drawn);
    EXPECT_EQ(v.calls("ShowWindow").size(), 1u) << "shown once";
    EXPECT_EQ(v.textsOn(v.app.render.menuSurface).size(), static_cast<std::size_t>(menuTextCount()))
        << "not drawn again while its texts stay";
    // A value changed: its text is drawn again over the background, with the texts that reach into its box,
    // and the menu looks as one drawn whole.
    v.app.settings().padAlpha -= 1;
    // Changing the setting does not touch the menu by itself. The texts must be formatted again
    // first, because updateMenu decides what to redraw from the texts and not from the settings.
    formatMenuTexts(menuContext(v.app));
    EXPECT_EQ(updateMenu(menuContext(v.app)), MenuStep::Drawn);
    const auto& texts = v.textsOn(v.app.render.menuSurface);
    // The first full drawing added menuTextCount() entries, so whatever exceeds that number was
    // drawn by this last step and stands at the end of the list.
    const std::size_t redrawn = texts.size() - static_cast<std::size_t>(menuTextCount());
    EXPECT_GE(redrawn, 1u);
    EXPECT_LE(redrawn, 3u) << "only the changed text and its neighbours";
    const std::size_t alpha = test::valueText(&Settings::padAlpha);
    bool alphaRedrawn = false;
    for (std::size_t i = texts.size() - redrawn; i < texts.size(); ++i)
        alphaRedrawn = alphaRedrawn || (texts[i].first == v.app.menu.menuCellTexts[alpha] &&
                                        texts[i].second == v.app.menu.menuCellRects[alpha]);
    EXPECT_TRUE(alphaRedrawn);
    EXPECT_EQ(v.app.render.menuPendingArea, v.app.menu.menuCellRects[alpha]) << "only its box is presented";
    // A copy, not a reference: the next step draws on the same surface and would otherwise be
    // compared with itself.
    const std::vector<std::uint32_t> partial = v.sim.surfaces.at(v.app.render.menuSurface).pixels;
    // With no record of what was drawn, the next step draws the whole menu again. Equal pixels
    // then show that the partial redraw left no remains of the old value and cut nothing from its
    // neighbours.
    v.app.menu.menuDrawnTexts.clear();
    updateMenu(menuContext(v.app));
    EXPECT_EQ(v.sim.surfaces.at(v.app.render.menuSurface).pixels, partial) << "as the whole menu drawn anew";

    v.app.controls.menuOpen = false;
    // Marks the end of the log so far, so the checks below see just the calls made while closing.
    // Command 0 there is SW_HIDE.
    std::size_t closing = v.sim.actions.size();
    EXPECT_EQ(updateMenu(menuContext(v.app)), MenuStep::Ended) << "the program then writes and reads back";
    EXPECT_EQ(v.calls("ShowWindow", closing), (std::vector<std::string>{"ShowWindow window=Menu cmd=0"}));
    EXPECT_TRUE(v.calls("ReplaceFile", closing).empty()) << "the menu itself writes nothing";
    // updateMenu reports Ended and leaves the release of the menu's surfaces to its caller, who
    // has to call endMenu before the next step. The log is measured again after it, so its own
    // calls do not count against the quiet of a closed menu.
    endMenu(menuContext(v.app));

    std::size_t after = v.sim.actions.size();
    EXPECT_EQ(updateMenu(menuContext(v.app)), MenuStep::Closed);
    EXPECT_EQ(v.sim.actions.size(), after) << "a closed menu stays quiet";
}

TEST(MenuWindow, ItsSurfacesLiveOnlyWhileItIsOpen)
{
    MenuView v;
    // The fixture's ready-made surface has to go first, and its handle be set to 0, so that the
    // menu makes its own. The count taken after this is what each round must come back to.
    v.sim.deleteSurface(v.app.render.menuSurface);
    v.app.render.menuSurface = 0;
    const std::size_t closedSurfaces = v.sim.surfaces.size();
    const WindowHandle window = v.app.windows.menuWindow;
    // Several rounds, because a surface left behind once per opening shows as a growing count, and
    // a handle not reset to 0 would spoil the next opening.
    for (int round = 0; round < 3; ++round) {
        v.app.controls.menuOpen = true;
        formatMenuTexts(menuContext(v.app));
        updateMenu(menuContext(v.app));
        ASSERT_NE(v.app.render.menuSurface, 0u) << "round " << round;
        EXPECT_EQ(v.sim.surfaces.at(v.app.render.menuSurface).width, 712);
        // Without a picture: the plain panel's five labels, then the menu's texts.
        EXPECT_EQ(v.textsOn(v.app.render.menuSurface).size(), 5u + static_cast<std::size_t>(menuTextCount()))
            << "drawn on the surface made for it";
        EXPECT_TRUE(v.sim.windows.at(window).visible);
        // A second step while open: a surface made again at each step would be left over in the
        // count after endMenu.
        updateMenu(menuContext(v.app));
        v.app.controls.menuOpen = false;
        ASSERT_EQ(updateMenu(menuContext(v.app)), MenuStep::Ended);
        endMenu(menuContext(v.app));
        EXPECT_EQ(v.app.render.menuSurface, 0u);
        EXPECT_EQ(v.app.render.menuPicture, 0u);
        EXPECT_EQ(v.sim.surfaces.size(), closedSurfaces) << "round " << round << ": nothing kept, nothing leaked";
        EXPECT_FALSE(v.sim.windows.at(window).visible);
    }
}

TEST(MenuWindow, DrawsThePictureStretchedUnderTheTexts)
{
    MenuView v;
    v.givePicture(rgb(10, 20, 30));
    // This corner block of the picture starts at 600 of 650, about 657 on the menu, and pixel 711
    // falls into it only if the picture is stretched. Copied at its own size, it would end at 650.
    v.sim.fillRect(v.app.render.menuPicture, Rect{600, 600, 650, 650}, rgb(200, 0, 0));
    v.app.controls.menuOpen = true;
    formatMenuTexts(menuContext(v.app));
    updateMenu(menuContext(v.app));
    const SurfaceHandle menu = v.app.render.menuSurface;
    EXPECT_EQ(v.pixel(menu, 711, 711), 0xC80000u) << "the picture's corner reaches the menu's corner";
    EXPECT_EQ(v.pixel(menu, 5, 5), 0x0A141Eu);
    // A text box stands on the text background colour.
    EXPECT_EQ(v.pixel(menu, 300, 20), GuidePixel);
}

TEST(MenuWindow, WithoutAPictureShowsAPlainPanelRatherThanNothing)
{
    MenuView v;
    v.app.controls.menuOpen = true;
    formatMenuTexts(menuContext(v.app));
    updateMenu(menuContext(v.app));
    const SurfaceHandle menu = v.app.render.menuSurface;
    // White is the menu window's transparent colour: the panel must not be white anywhere.
    for (auto [x, y] : {std::pair{5, 5}, {711, 711}, {50, 600}, {356, 356}})
        EXPECT_NE(v.pixel(menu, x, y), WhitePixel) << x << "," << y;
    bool closeLabelled = false;
    // The label is found by its place and not by its words: column 11 starts at 550 design units,
    // cut to 602 pixels, in the top row, the cell whose tap closes the menu.
    for (const auto& [text, rect] : v.textsOn(menu))
        closeLabelled = closeLabelled || (rect.left == static_cast<int>(550 * 712 / 650.0) && rect.top == 0);
    EXPECT_TRUE(closeLabelled) << "the close cell is marked";
}

TEST(MenuGuides, DeadZoneOfTwentyCoversTheWholeDirectionPad)
{
    MenuView v;
    v.app.settings().deadZone = 20;
    v.app.menu.editGuide = GuideDeadZone;
    v.app.controls.menuOpen = true;
    v.compose();
    const SurfaceHandle left = v.leftPad;
    // Corners grow by 5 pixels per step of the dead zone at this pad size, so 20 gives 100, half
    // the pad, and the four meet in the middle. Counting the misses gives one failure with a
    // number instead of up to 40000 failures. The rows start at 50, below the button strip.
    int uncovered = 0;
    for (int y = 50; y < 250; ++y)
        for (int x = 0; x < 200; ++x)
            uncovered += v.pixel(left, x, y) != GuidePixel;
    EXPECT_EQ(uncovered, 0);
    EXPECT_EQ(v.pixel(left, 100, 10), WhitePixel) << "the button strip stays clear";
}

TEST(MenuGuides, EachGuideMarksItsOwnAreaOnItsOwnPad)
{
    struct Probe {
        bool right; // on the right pad, else the left
        int x, y;
        bool marked;
    };
    struct Case {
        const char* name;
        EditGuide guide;
        // Coordinates count from the top of the surface, strip included. The centre of the left
        // pad is (100, 150); (84, 134) is 16 off on both axes, inside a square reaching 20 each
        // way, though a circle of radius 20 would miss it at 22.6. For the dead zone, (40, 90) is
        // 40 from both edges of the pad, past the corner of 25. Each guide is also probed on the
        // other pad, where it must not appear.
        std::vector<Probe> probes;
    };
    // padSize 200: strip 50 high, halfPad 100; deadZone 5 gives corners of 25; centerZone 40; overlap 20.
    const Case cases[] = {
        {"dead zone",
         GuideDeadZone,
         {{false, 10, 60, true},
          {false, 190, 60, true},
          {false, 10, 240, true},
          {false, 190, 240, true},
          {false, 100, 150, false},
          {false, 40, 90, false},
          {true, 10, 60, false}}},
        {"centre zone",
         GuideCenterZone,
         {{false, 100, 150, true},
          {false, 84, 134, true},
          {false, 70, 150, false},
          {false, 10, 60, false},
          {true, 100, 150, false}}},
        {"overlap",
         GuideOverlap,
         {{true, 5, 50, true},
          {true, 230, 150, true},
          {true, 80, 10, true},
          {true, 80, 240, true},
          {true, 160, 100, true},
          {true, 160, 10, false},
          {true, 40, 100, false},
          {true, 120, 200, false},
          {false, 80, 150, false}}},
        {"none", GuideNone, {{false, 10, 60, false}, {false, 100, 150, false}, {true, 80, 10, false}}},
    };
    for (const Case& c : cases) {
        MenuView v;
        Settings& s = v.app.settings();
        s.deadZone = 5;
        s.centerZone = 40;
        s.buttonOverlap = 20;
        v.derive();
        v.app.menu.editGuide = c.guide;
        v.app.controls.menuOpen = true;
        v.compose();
        for (const Probe& p : c.probes) {
            SurfaceHandle surface = p.right ? v.rightPad : v.leftPad;
            // Compared in both directions: a marked point without the guide fails, and so does a
            // guide colour where none belongs.
            EXPECT_EQ(v.pixel(surface, p.x, p.y) == GuidePixel, p.marked)
                << c.name << (p.right ? " right " : " left ") << p.x << "," << p.y;
        }
    }
}

TEST(MenuGuides, ZoneGuideShowsUntilTheNextTapAndTheCloseTapEndsIt)
{
    MenuView v;
    // One below the value at which the corners cover the whole pad, so the tap below both raises
    // it to 20 and turns the guide on.
    v.app.settings().deadZone = 19;
    v.app.controls.menuOpen = true;
    v.compose();
    menuTap(menuContext(v.app), 6, 3); // deadZone + 1
    const SurfaceHandle left = v.leftPad;
    auto compose = [&] {
        // Drawing the guide paints over the surface and nothing here removes it. Without this fill
        // the last check would read the guide left by an earlier composition.
        v.sim.fillRect(left, Rect{0, 0, 200, 250}, rgb(255, 255, 255)); // each composition starts afresh
        v.compose();
        return v.pixel(left, 10, layoutOf(v.app).sizes.quarterPad + 10);
    };
    EXPECT_EQ(compose(), GuidePixel);
    EXPECT_EQ(compose(), GuidePixel) << "the guide stays while no other cell is tapped";

    menuTap(menuContext(v.app), 11, 0); // close: a tap like any other
    // This step lets the menu see that it was closed; it returns before drawing a guide. Setting
    // menuOpen again without it would look like one unbroken session, and the reopening would not
    // be tested.
    v.compose();
    v.app.controls.menuOpen = true;
    EXPECT_EQ(compose(), WhitePixel) << "a reopened menu starts without a guide";
}

} // namespace
} // namespace padly
