// The classic layout gives exactly the pads' areas of the arithmetic that placed, hit, drew and labelled them
// before there was a layout: every control's box, the direction pad's square and zones, every picture and label in
// pixels, the grid's bands of the edit guide, and both placements of the windows, for pad sizes, overlaps, zones,
// guard margins and screens at the edges of their ranges.
#include "app/app.h"
#include "app/placement.h"
#include "layout/layout.h"
#include "support/pad_program.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace padly {
namespace {

// The arithmetic that placed, hit, drew and labelled the pads before there was a layout, as it stood: the
// reference the layout is held to.
namespace before {

struct GridWidths {
    std::int32_t w1 = 0, w2 = 0, w3 = 0;
};

GridWidths gridWidths(std::int32_t padSize)
{
    GridWidths g;
    g.w2 = (4 * padSize) / 5;
    g.w1 = g.w2 / 2;
    g.w3 = (3 * g.w2) / 2;
    return g;
}

Area keyButtonArea(const PadGeometry& d, int row)
{
    const std::int32_t p = d.padSize;
    const std::int32_t h = d.halfPad;
    const std::int32_t ov = d.overlapHalf;
    const std::int32_t sr = d.rightStripHeight;
    const GridWidths g = gridWidths(p);
    const Area columns[3] = {{0, g.w1 + ov, 0, 0}, {g.w1 - ov, g.w2 + ov, 0, 0}, {g.w2 - ov, g.w3, 0, 0}};
    const std::int32_t topRow[2] = {sr, sr + h + ov};
    const std::int32_t bottomRow[2] = {sr + h - ov, sr + p};
    if (row == RowLButton)
        return Area{0, p / 2, 0, p / 4};
    if (row >= FirstGridRow && row <= LastGridRow) {
        const Area& col = columns[(row - FirstGridRow) / 2];
        const std::int32_t* band = (row - FirstGridRow) % 2 == 0 ? topRow : bottomRow;
        return Area{col.x0, col.x1, band[0], band[1]};
    }
    if (row == RowSButton)
        return Area{g.w1 - p / 4, g.w1 + ov, 0, p / 4};
    if (row == RowRButton)
        return Area{g.w1 - ov, g.w3, 0, p / 4};
    return Area{};
}

int rightPadMark(int row)
{
    static constexpr int gridMarks[] = {3, 6, 4, 7, 5, 8};
    if (row >= FirstGridRow && row <= LastGridRow)
        return gridMarks[row - FirstGridRow];
    return row == RowSButton ? 1 : row == RowRButton ? 2 : 0;
}

Area menuButtonArea(const PadGeometry& g)
{
    return Area{g.padSize / 2, (3 * g.padSize) / 4, 0, g.padSize / 4};
}

Area mouseModeButtonArea(const PadGeometry& g)
{
    return Area{(3 * g.padSize) / 4, g.padSize, 0, g.padSize / 4};
}

Area hideButtonArea(const PadGeometry& g)
{
    return Area{0, gridWidths(g.padSize).w1 - g.padSize / 4, 0, g.padSize / 4};
}

Area leftPadArea(const PadGeometry& g)
{
    return Area{0, g.padSize, 0, g.leftStripHeight + g.padSize};
}

Area rightPadArea(const PadGeometry& g)
{
    return Area{0, gridWidths(g.padSize).w3, 0, g.rightStripHeight + g.padSize};
}

// The pad image set: file, left pad, place in design units (one unit = padSize / 200 pixels).
struct PadImageSpec {
    const char* path;
    bool left;
    int x, y, w, h;
};
const PadImageSpec imageTable[PadImageCount] = {
    {"sys/img/WL.png", true, -2, -2, 204, 254},         {"sys/img/WR.png", false, -2, -2, 244, 254},
    {"sys/img/PushDbt.png", true, 154, 4, 40, 40},      {"sys/img/PushLbt.png", true, 29, 4, 40, 40},
    {"sys/img/PushMN.png", true, 104, 4, 40, 40},       {"sys/img/PushA_1_1.png", true, 0, 52, 40, 40},
    {"sys/img/PushA_1_2.png", true, 79, 52, 40, 40},    {"sys/img/PushA_1_3.png", true, 158, 52, 40, 40},
    {"sys/img/PushA_2_1.png", true, 0, 130, 40, 40},    {"sys/img/PushA_2_3.png", true, 158, 130, 40, 40},
    {"sys/img/PushA_3_1.png", true, 0, 209, 40, 40},    {"sys/img/PushA_3_2.png", true, 79, 209, 40, 40},
    {"sys/img/PushA_3_3.png", true, 158, 209, 40, 40},  {"sys/img/PushHbt.png", false, -4, 3, 40, 40},
    {"sys/img/PushSbt.png", false, 36, 3, 40, 40},      {"sys/img/PushRbt.png", false, 140, 3, 40, 40},
    {"sys/img/PushB_1_1.png", false, 21, 78, 40, 40},   {"sys/img/PushB_1_2.png", false, 101, 78, 40, 40},
    {"sys/img/PushB_1_3.png", false, 181, 78, 40, 40},  {"sys/img/PushB_2_1.png", false, 21, 178, 40, 40},
    {"sys/img/PushB_2_2.png", false, 101, 178, 40, 40}, {"sys/img/PushB_2_3.png", false, 181, 178, 40, 40},
};

// The key labels: row, left pad, centre and box in design units, one key's character height.
struct KeyLabelPlace {
    int row;
    bool left;
    int centreX, centreY, width, height;
    int fullHeight;
};
const KeyLabelPlace labelPlaces[] = {
    {RowLButton, true, 49, 24, 64, 30, 20},   {6, false, 41, 98, 60, 28, 22},
    {7, false, 41, 198, 60, 28, 22},          {8, false, 121, 98, 60, 28, 22},
    {9, false, 121, 198, 60, 28, 22},         {10, false, 201, 98, 60, 28, 22},
    {11, false, 201, 198, 60, 28, 22},        {RowSButton, false, 56, 23, 40, 28, 20},
    {RowRButton, false, 160, 23, 90, 30, 20},
};

Rect keyLabelRect(const KeyLabelPlace& place, int padSize)
{
    const double s = padSize / 200.0;
    const int left = static_cast<int>((place.centreX - place.width / 2.0) * s);
    const int top = static_cast<int>((place.centreY - place.height / 2.0) * s);
    return Rect{left, top, left + static_cast<int>(place.width * s), top + static_cast<int>(place.height * s)};
}

} // namespace before

using namespace before;

struct Case {
    int padSize, buttonOverlap, deadZone, centerZone, guardMargin, screenWidth, screenHeight;
};

// Each range at its edges: the smallest pad and the largest a screen takes, sizes where the truncating divisions
// step (a multiple of 4, 5 and 200 and one beside it), no overlap, the widest the file allows and one beyond it
// (a pinch keeps the old overlap), a negative one (the line has no lower bound), no dead zone and the whole of it,
// no centre and half the pad, no guard and a wide one, the smallest screen the pads fit and large ones.
const Case cases[] = {
    {20, 0, 0, 0, 0, 320, 240},         {20, 10, 20, 10, 1, 320, 240},
    {21, 1, 1, 1, 1, 1920, 1080},       {24, 12, 19, 12, 20, 1920, 1080},
    {25, 13, 10, 12, 20, 1920, 1080},   {99, 49, 10, 20, 20, 800, 600},
    {199, 99, 10, 20, 20, 1920, 1080},  {200, 20, 10, 20, 20, 1920, 1080},
    {200, 100, 0, 100, 20, 1920, 1080}, {200, 101, 20, 0, 0, 1920, 1080},
    {200, -1, 10, 20, 20, 1920, 1080},  {200, -40, 10, 20, 20, 1920, 1080},
    {201, 21, 10, 21, 21, 1920, 1080},  {299, 30, 9, 31, 50, 2560, 1600},
    {300, 30, 10, 30, 20, 2560, 1600},  {301, 150, 11, 150, 20, 2560, 1600},
    {333, 166, 10, 20, 20, 2560, 1600}, {333, 167, 10, 20, 20, 2560, 1600},
    {400, 0, 5, 199, 100, 2560, 1600},  {864, 432, 10, 20, 20, 1920, 1080},
    {864, 433, 20, 432, 0, 1920, 1080}, {1280, 640, 10, 640, 300, 2560, 1600},
};

// The case's settings over the others as they stand, the pads 10 and 20 from their edges, lifted 5 and sunk 7.
Settings settingsOf(const Case& c, Settings s = Settings{})
{
    s.padSize = c.padSize;
    s.buttonOverlap = c.buttonOverlap;
    s.deadZone = c.deadZone;
    s.centerZone = c.centerZone;
    s.guardMargin = c.guardMargin;
    s.leftPadX = 10;
    s.rightPadX = 20;
    s.leftPadY = 5;
    s.rightPadY = -7;
    return s;
}

bool sameRect(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ClassicLayout, GivesExactlyTheAreasOfThePadsArithmetic)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "padSize " << c.padSize << " overlap " << c.buttonOverlap << " dead "
                                        << c.deadZone << " centre " << c.centerZone << " guard " << c.guardMargin
                                        << " screen " << c.screenWidth << "x" << c.screenHeight);
        const Settings s = settingsOf(c);
        const PadGeometry d = deriveSizes(s, c.screenHeight);
        const Layout layout = classicLayout(d);

        // The windows and the bodies mouse mode keeps drags off.
        const PanelShape& left = panelShape(layout, Panel::Left);
        const PanelShape& right = panelShape(layout, Panel::Right);
        EXPECT_EQ(left.width, d.leftPadWidth);
        EXPECT_EQ(right.width, d.rightPadWidth);
        EXPECT_EQ(left.height, d.padWindowHeight);
        EXPECT_EQ(right.height, d.padWindowHeight);
        EXPECT_EQ(left.body, leftPadArea(d));
        EXPECT_EQ(right.body, rightPadArea(d));

        // Every key row's button (none for the direction rows and for rows that do not exist), every function
        // button.
        for (int row = 0; row <= LastRow + 1; ++row)
            EXPECT_EQ(keyButtonBox(layout, row), keyButtonArea(d, row)) << "row " << row;
        EXPECT_EQ(functionBox(layout, PadFunction::Menu), menuButtonArea(d));
        EXPECT_EQ(functionBox(layout, PadFunction::MouseMode), mouseModeButtonArea(d));
        EXPECT_EQ(functionBox(layout, PadFunction::Hide), hideButtonArea(d));
        for (int row = FirstGridRow; row <= RowRButton; ++row) {
            ASSERT_NE(keyButtonFor(layout, row), nullptr);
            EXPECT_EQ(keyButtonFor(layout, row)->look.marks[0], rightPadMark(row)) << "row " << row;
            EXPECT_EQ(keyButtonFor(layout, row)->panel, Panel::Right);
        }
        EXPECT_EQ(keyButtonFor(layout, RowLButton)->panel, Panel::Left);

        // The direction pad: the square below the left strip, voting about its centre with the zones of the sizes
        // (the votes are the arithmetic of these numbers alone; the direction pad's own tests pin them at every
        // edge).
        const Control& pad = layout.controls.front();
        const DirectionPad* kind = std::get_if<DirectionPad>(&pad.kind);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(pad.panel, Panel::Left);
        EXPECT_EQ(pad.box, (Area{0, d.padSize, d.leftStripHeight, d.leftStripHeight + d.padSize}));
        EXPECT_EQ(kind->half, d.halfPad);
        EXPECT_EQ(kind->centerHalf, d.centerHalf);
        EXPECT_EQ(kind->liveZone, d.liveZone);
        EXPECT_EQ(kind->quarter, d.quarterPad);
        EXPECT_EQ(pad.bindings, (std::array<int, 4>{RowUp, RowDown, RowLeft, RowRight}));
        EXPECT_EQ(pad.look.marks, (std::array<int, 8>{3, 4, 5, 6, 7, 8, 9, 10}));

        // The pictures at their pixels, on their pads, from their files.
        ASSERT_EQ(layout.pictures.size(), static_cast<std::size_t>(PadImageCount));
        const double unit = c.padSize / 200.0;
        for (int slot = 0; slot < PadImageCount; ++slot) {
            const PadImageSpec& spec = imageTable[slot];
            const Picture& pic = layout.pictures[static_cast<std::size_t>(slot)];
            EXPECT_STREQ(pic.path, spec.path);
            EXPECT_EQ(pic.panel == Panel::Left, spec.left) << "slot " << slot;
            EXPECT_EQ((std::vector<int>{pic.px, pic.py, pic.pw, pic.ph}),
                      (std::vector<int>{static_cast<int>(spec.x * unit), static_cast<int>(spec.y * unit),
                                        static_cast<int>(spec.w * unit), static_cast<int>(spec.h * unit)}))
                << "slot " << slot;
        }

        // The labels: the same buttons in the same order, the same boxes and heights.
        std::vector<const Control*> labelled;
        for (const Control& control : layout.controls)
            if (control.look.label.shown)
                labelled.push_back(&control);
        ASSERT_EQ(labelled.size(), std::size(labelPlaces));
        for (std::size_t i = 0; i < labelled.size(); ++i) {
            const KeyLabelPlace& place = labelPlaces[i];
            const LabelPlace& label = labelled[i]->look.label;
            EXPECT_EQ(labelled[i]->bindings[0], place.row);
            EXPECT_EQ(labelled[i]->panel == Panel::Left, place.left);
            EXPECT_TRUE(sameRect(label.box, keyLabelRect(place, c.padSize))) << "label " << i;
            EXPECT_EQ(label.fullHeightPixels, std::max(1, static_cast<int>(place.fullHeight * unit)));
            EXPECT_EQ(label.letterHeight, std::max(1, static_cast<int>(22 * unit)));
            EXPECT_EQ(label.edge, std::max(1, static_cast<int>(unit + 0.5)));
        }

        // The grid's bands as the menu's edit guide drew them.
        const int P = d.padSize;
        EXPECT_EQ(layout.bands.top, d.quarterPad);
        EXPECT_EQ(layout.bands.rowSplit, d.quarterPad + d.halfPad);
        EXPECT_EQ(layout.bands.bottom, P + d.quarterPad);
        EXPECT_EQ(layout.bands.columnSplits[0], P * 6 / 15);
        EXPECT_EQ(layout.bands.columnSplits[1], P * 12 / 15);
        EXPECT_EQ(layout.bands.half, d.overlapHalf);
        EXPECT_EQ(right.width, P * 6 / 5);
    }
}

// The windows' places, normal and hidden, as the arithmetic over the settings and the screen gives them.
TEST(ClassicLayout, PlacesThePadsAndGuardsWhereTheirArithmeticDoes)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "padSize " << c.padSize << " guard " << c.guardMargin << " screen "
                                        << c.screenWidth << "x" << c.screenHeight);
        test::PadProgram p;
        p.app.windows.screenWidth = c.screenWidth;
        p.app.windows.screenHeight = c.screenHeight;
        const Settings s = p.app.settings() = settingsOf(c, p.app.settings());
        p.derive();
        const PadGeometry& d = layoutOf(p.app).sizes;
        const int g = c.guardMargin;
        const int gw = d.leftPadWidth + 2 * g, gwr = d.rightPadWidth + 2 * g, gh = d.padWindowHeight + 2 * g;
        const int rightLeft = c.screenWidth - d.rightPadWidth - s.rightPadX;
        placePads(p.app, 0);
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.padWindow(Panel::Left)),
                             Rect{10, d.leftPadTop, 10 + d.leftPadWidth, d.leftPadTop + d.padWindowHeight}));
        EXPECT_TRUE(
            sameRect(p.rectOf(p.app.windows.padWindow(Panel::Right)),
                     Rect{rightLeft, d.rightPadTop, rightLeft + d.rightPadWidth, d.rightPadTop + d.padWindowHeight}));
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.guardWindow(Panel::Left)),
                             Rect{10 - g, d.leftPadTop - g, 10 - g + gw, d.leftPadTop - g + gh}));
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.guardWindow(Panel::Right)),
                             Rect{rightLeft - g, d.rightPadTop - g, rightLeft - g + gwr, d.rightPadTop - g + gh}));

        placePads(p.app, 1);
        const int q = d.quarterPad;
        const int col = (d.padSize * 4 / 5) / 2;
        const int top = c.screenHeight - q;
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.padWindow(Panel::Left)),
                             Rect{-d.leftPadWidth, top, 0, top + d.padWindowHeight}));
        EXPECT_TRUE(sameRect(
            p.rectOf(p.app.windows.padWindow(Panel::Right)),
            Rect{c.screenWidth + q - col, top, c.screenWidth + q - col + d.rightPadWidth, top + d.padWindowHeight}));
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.guardWindow(Panel::Left)), Rect{-gw, top, 0, top + gh}));
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.guardWindow(Panel::Right)),
                             Rect{c.screenWidth - q - col, top, c.screenWidth - q - col + gwr, top + gh}));
    }
}

} // namespace
} // namespace padly
