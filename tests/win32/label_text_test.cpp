// Label text: measured widths, and text with an edge drawn over a picture without a background of its own,
// never leaving a pure black pixel (the pads' transparent colour), whatever is under it.
#include "win32_fixture.h"

namespace padly::test {
namespace {

class LabelTextTest : public Win32Test {
protected:
    Colour pixel(SurfaceHandle s, int x, int y) const
    {
        // GetPixel hands back a COLORREF, which the tests compare directly with values made by
        // rgb(). Coordinates outside the bitmap would give CLR_INVALID, so callers stay within the
        // surface's size.
        return static_cast<Colour>(GetPixel(platform->surfaceDc(s), x, y));
    }
};

TEST_F(LabelTextTest, WidthsGrowWithTheTextAndTheHeight)
{
    FontHandle small = platform->createLabelFont(12, "Segoe UI");
    FontHandle large = platform->createLabelFont(24, "Segoe UI");
    ASSERT_NE(small, 0u);
    ASSERT_NE(large, 0u);
    const int z = platform->measureTextWidth("Z", small);
    const int shift = platform->measureTextWidth("SHIFT", small);
    EXPECT_GT(z, 0);
    // Five letters against three Z widths is a loose bound that leaves room for a narrow I.
    EXPECT_GT(shift, 3 * z);
    // Twice the height should give about twice the width; asking only for half as much again
    // leaves room for rounding and hinting at small sizes.
    EXPECT_GT(platform->measureTextWidth("SHIFT", large), shift * 3 / 2);
    EXPECT_GT(platform->measureTextWidth("\u2191", large), 0);
    EXPECT_EQ(platform->measureTextWidth("", large), 0);
    platform->deleteFont(small);
    platform->deleteFont(large);
}

TEST_F(LabelTextTest, OutlinedTextShowsBothColoursKeepsThePictureAroundItAndIsNeverPureBlack)
{
    const Colour text = rgb(250, 248, 244), edge = rgb(44, 40, 38);
    struct Case {
        const char* label;
        Colour under;
        int edgeWidth;
    };
    // The pictures run from nearly white through mid grey to rgb(1, 1, 1), one step from pure
    // black, where a blend that rounds down would show first.
    const Case cases[] = {
        {"SHIFT", rgb(247, 244, 242), 1}, {"\u2191", rgb(247, 244, 242), 2}, {"ESC", rgb(128, 128, 128), 1},
        {"Z", rgb(1, 1, 1), 1},           {"F12", rgb(1, 1, 1), 2},
    };
    FontHandle font = platform->createLabelFont(20, "Segoe UI");
    ASSERT_NE(font, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SurfaceHandle s = platform->createSurface(0, 120, 60);
        platform->fillRect(s, Rect{0, 0, 120, 60}, c.under);
        const Rect box{20, 15, 100, 45};
        platform->drawOutlinedText(s, c.label, box, font, text, edge, c.edgeWidth);
        // GDI may batch a thread's drawing calls, so they are completed before any pixel is read
        // back.
        GdiFlush();
        int textPixels = 0, edgePixels = 0, black = 0, changedOutside = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x) {
                const Colour p = pixel(s, x, y);
                // Only exact matches count here; a smoothed pixel between two colours counts as
                // neither text nor edge.
                textPixels += p == text;
                edgePixels += p == edge;
                black += p == rgb(0, 0, 0);
                // The edge, at most 2 pixels wide here, may spill past the box, so 4 pixels are
                // allowed on each side: x from 16 to 103 and y from 11 to 48. Any change beyond
                // that is an error.
                const bool nearBox = x >= box.left - 4 && x < box.right + 4 && y >= box.top - 4 && y < box.bottom + 4;
                changedOutside += !nearBox && p != c.under;
            }
        EXPECT_GT(textPixels, 3);
        EXPECT_GT(edgePixels, textPixels / 4);
        EXPECT_EQ(black, 0);
        EXPECT_EQ(changedOutside, 0);
        // No opaque box: the rectangle's corner keeps the picture.
        EXPECT_EQ(pixel(s, box.left, box.top), c.under);
        platform->deleteSurface(s);
    }
    platform->deleteFont(font);
}

} // namespace
} // namespace padly::test
