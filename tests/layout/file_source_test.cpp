// The layout's file controls are laid out again when the file's controls change, and only then: a new read of the
// file, a change made in place and noted, and a file that was never read (compared value by value).
#include "config/layout_file.h"
#include "layout/layout.h"

#include <gtest/gtest.h>

namespace padly {
namespace {

constexpr const char* OneButton = "[[control]]\nanchor = \"top-left\"\nx = 100\ny = 50\nwidth = 80\nkeys = \"F5\"\n";

struct Laid {
    Settings settings;
    LayoutScreen screen{1920, 1080, 96};
    Layout layout;

    Laid() { settings.padSize = 300; }
    // The left edge of the first file control's window after the layout's upkeep.
    std::int32_t firstLeft(const LayoutFile& file)
    {
        relayout(layout, settings, screen.height, file, screen);
        EXPECT_GT(layout.panels.size(), FirstFilePanel);
        return layout.panels.size() > FirstFilePanel ? layout.panels[FirstFilePanel].at.x : -1;
    }
};

TEST(FileSource, EachReadGetsItsOwnNumber)
{
    const LayoutFile a = readLayoutText(OneButton);
    const LayoutFile b = readLayoutText(OneButton);
    EXPECT_NE(a.reading, 0u);
    EXPECT_NE(a.reading, b.reading);
    EXPECT_EQ(LayoutFile{}.reading, 0u);
}

TEST(FileSource, LaidOutAgainWhenTheControlsChange)
{
    Laid laid;
    LayoutFile file = readLayoutText(OneButton);
    EXPECT_EQ(laid.firstLeft(file), 100);
    EXPECT_EQ(laid.firstLeft(file), 100);

    // Changed in place and noted.
    file.controls[0].x.value = 300;
    noteLayoutChanged(file);
    EXPECT_EQ(laid.firstLeft(file), 300);

    // Read again, from other bytes.
    LayoutFile again = readLayoutText(std::string(OneButton) + "\n" + OneButton);
    ASSERT_EQ(again.controls.size(), 2u);
    again.controls[0].x.value = 700;
    noteLayoutChanged(again);
    EXPECT_EQ(laid.firstLeft(again), 700);
    EXPECT_EQ(laid.layout.panels.size(), FirstFilePanel + 2);

    // A file that was never read (made by hand) is compared value by value.
    LayoutFile byHand = again;
    byHand.reading = 0;
    byHand.controls.pop_back();
    byHand.controls[0].x.value = 900;
    EXPECT_EQ(laid.firstLeft(byHand), 900);
    EXPECT_EQ(laid.layout.panels.size(), FirstFilePanel + 1);
    byHand.controls[0].x.value = 950;
    EXPECT_EQ(laid.firstLeft(byHand), 950);

    // No file: the classic pads alone.
    relayout(laid.layout, laid.settings, laid.screen.height, LayoutFile{}, laid.screen);
    EXPECT_EQ(laid.layout.panels.size(), FirstFilePanel);
}

} // namespace
} // namespace padly
