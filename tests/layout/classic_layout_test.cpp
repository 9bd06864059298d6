// The classic layout gives exactly the pads' areas of the arithmetic that placed, hit, drew and labelled them
// before there was a layout: every control's box, every point of the direction pad, every picture and label in
// pixels, the grid's bands of the edit guide, and both placements of the windows, for pad sizes, overlaps, zones,
// guard margins and screens at the edges of their ranges.
#include "app/app.h"
#include "app/placement.h"
#include "controls/control_geometry.h"
#include "layout/layout.h"
#include "render/key_labels.h"
#include "render/pad_images.h"
#include "support/pad_program.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace padly {
namespace {

struct Case {
    int padSize, buttonOverlap, deadZone, centerZone, guardMargin, screenWidth, screenHeight;
};

// Each range at its edges: the smallest pad and the largest a screen takes, sizes where the truncating divisions
// step (a multiple of 4, 5 and 200 and one beside it), no overlap, the widest the file allows and one beyond it
// (a pinch keeps the old overlap), a negative one (the line has no lower bound), no dead zone and the whole of it,
// no centre and half the pad, no guard and a wide one, the smallest screen the pads fit and large ones.
const Case cases[] = {
    {20, 0, 0, 0, 0, 320, 240},          {20, 10, 20, 10, 1, 320, 240},       {21, 1, 1, 1, 1, 1920, 1080},
    {24, 12, 19, 12, 20, 1920, 1080},    {25, 13, 10, 12, 20, 1920, 1080},    {99, 49, 10, 20, 20, 800, 600},
    {199, 99, 10, 20, 20, 1920, 1080},   {200, 20, 10, 20, 20, 1920, 1080},   {200, 100, 0, 100, 20, 1920, 1080},
    {200, 101, 20, 0, 0, 1920, 1080},    {200, -1, 10, 20, 20, 1920, 1080},   {200, -40, 10, 20, 20, 1920, 1080},
    {201, 21, 10, 21, 21, 1920, 1080},   {299, 30, 9, 31, 50, 2560, 1600},    {300, 30, 10, 30, 20, 2560, 1600},
    {301, 150, 11, 150, 20, 2560, 1600}, {333, 166, 10, 20, 20, 2560, 1600},  {333, 167, 10, 20, 20, 2560, 1600},
    {400, 0, 5, 199, 100, 2560, 1600},   {864, 432, 10, 20, 20, 1920, 1080},  {864, 433, 20, 432, 0, 1920, 1080},
    {1280, 640, 10, 640, 300, 2560, 1600},
};

Settings settingsOf(const Case& c)
{
    Settings s;
    s.padSize = c.padSize;
    s.buttonOverlap = c.buttonOverlap;
    s.deadZone = c.deadZone;
    s.centerZone = c.centerZone;
    s.guardMargin = c.guardMargin;
    s.leftPadX = 10;
    s.rightPadX = 20;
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

        // Every point of the left pad and one pixel around it votes for the same directions.
        const Control& pad = layout.controls.front();
        const DirectionPad* kind = std::get_if<DirectionPad>(&pad.kind);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(pad.binding.rows, (std::array<int, 4>{RowUp, RowDown, RowLeft, RowRight}));
        int mismatches = 0;
        for (int y = -1; y <= d.padWindowHeight; ++y)
            for (int x = -1; x <= d.leftPadWidth; ++x)
                if (!(classifyDirection(*kind, pad.box, x - pad.box.x0, y - pad.box.y0) ==
                      classifyDirection(d, x, y - d.leftStripHeight)))
                    ++mismatches;
        EXPECT_EQ(mismatches, 0);

        // The pictures at their pixels, on their pads, from their files.
        ASSERT_EQ(layout.pictures.size(), static_cast<std::size_t>(PadImageCount));
        const double unit = c.padSize / 200.0;
        for (int slot = 0; slot < PadImageCount; ++slot) {
            const PadImageSpec& spec = padImageSpec(slot);
            const Picture& pic = layout.pictures[static_cast<std::size_t>(slot)];
            EXPECT_STREQ(pic.path, spec.path);
            EXPECT_EQ(pic.panel == Panel::Left, spec.side == PadSide::Left) << "slot " << slot;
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
        ASSERT_EQ(labelled.size(), keyLabelPlaces().size());
        for (std::size_t i = 0; i < labelled.size(); ++i) {
            const KeyLabelPlace& place = keyLabelPlaces()[i];
            const LabelPlace& label = labelled[i]->look.label;
            EXPECT_EQ(labelled[i]->binding.rows[0], place.row);
            EXPECT_EQ(labelled[i]->panel == Panel::Left, place.pad == LabelPad::Left);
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
        const Settings s = settingsOf(c);
        Settings& held = p.app.settings();
        held.padSize = s.padSize;
        held.buttonOverlap = s.buttonOverlap;
        held.guardMargin = s.guardMargin;
        held.leftPadX = s.leftPadX;
        held.rightPadX = s.rightPadX;
        held.leftPadY = 5;
        held.rightPadY = -7;
        p.derive();
        const PadGeometry& d = p.app.config.geometry;
        const int g = c.guardMargin;
        const int gw = d.leftPadWidth + 2 * g, gwr = d.rightPadWidth + 2 * g, gh = d.padWindowHeight + 2 * g;
        const int rightLeft = c.screenWidth - d.rightPadWidth - s.rightPadX;
        placePads(p.app, 0);
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.leftPadWindow),
                             Rect{10, d.leftPadTop, 10 + d.leftPadWidth, d.leftPadTop + d.padWindowHeight}));
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.rightPadWindow),
                             Rect{rightLeft, d.rightPadTop, rightLeft + d.rightPadWidth,
                                  d.rightPadTop + d.padWindowHeight}));
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.leftGuardWindow),
                             Rect{10 - g, d.leftPadTop - g, 10 - g + gw, d.leftPadTop - g + gh}));
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.rightGuardWindow),
                             Rect{rightLeft - g, d.rightPadTop - g, rightLeft - g + gwr, d.rightPadTop - g + gh}));

        placePads(p.app, 1);
        const int q = d.quarterPad;
        const int col = (d.padSize * 4 / 5) / 2;
        const int top = c.screenHeight - q;
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.leftPadWindow),
                             Rect{-d.leftPadWidth, top, 0, top + d.padWindowHeight}));
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.rightPadWindow),
                             Rect{c.screenWidth + q - col, top, c.screenWidth + q - col + d.rightPadWidth,
                                  top + d.padWindowHeight}));
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.leftGuardWindow), Rect{-gw, top, 0, top + gh}));
        EXPECT_TRUE(sameRect(p.rectOf(p.app.windows.rightGuardWindow),
                             Rect{c.screenWidth - q - col, top, c.screenWidth - q - col + gwr, top + gh}));
    }
}

} // namespace
} // namespace padly
