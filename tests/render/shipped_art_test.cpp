// The shipped pictures, drawn the way the program draws them: pads are see-through only outside their
// plates (a touch on pure black falls through to the program below), at every pad size and with every
// button pressed; the menu picture is see-through only outside its panel.
#include "app/pad_drawing.h"
#include "platform/sim/sim_bmp.h"
#include "platform/sim/sim_png.h"
#include "render/composition.h"
#include "render/skins.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

namespace padly {
namespace {

using test::RenderTest;

class ShippedArt : public RenderTest {
protected:
    void SetUp() override { copyShippedArt(); }

    // Pure black pixels inside the part of a window that lies well within the pad plate (design units
    // 12 from every edge), and whether the window's corners are pure black.
    int blackInsidePlate(WindowHandle window, int designWidth, bool& cornersBlack) const
    {
        const SimWindow& w = sim.windows.at(window);
        const double unit = app.settings().padSize / 200.0;
        int black = 0;
        for (int y = static_cast<int>(12 * unit); y < static_cast<int>(238 * unit); ++y)
            for (int x = static_cast<int>(12 * unit); x < static_cast<int>((designWidth - 12) * unit); ++x)
                black += presentedAt(window, x, y) == 0;
        cornersBlack = presentedAt(window, 0, 0) == 0 && presentedAt(window, w.presentedWidth - 1, 0) == 0 &&
                       presentedAt(window, 0, w.presentedHeight - 1) == 0 &&
                       presentedAt(window, w.presentedWidth - 1, w.presentedHeight - 1) == 0;
        return black;
    }
};

#if PADLY_HAVE_PNG
TEST_F(ShippedArt, EveryPadImageDecodesAtItsDrawingResolution)
{
    renderSetup(renderView(app));
    for (int slot = 0; slot < PadImageCount; ++slot) {
        const PadImage& image = app.render.images[slot];
        ASSERT_NE(image.image, 0u) << slot;
        const SimImage& decoded = sim.images.at(image.image);
        const int expectedWidth = slot == ImageWL ? 408 : slot == ImageWR ? 488 : 120;
        const int expectedHeight = slot <= ImageWR ? 508 : 120;
        EXPECT_EQ(decoded.width, expectedWidth) << slot;
        EXPECT_EQ(decoded.height, expectedHeight) << slot;
    }
}

TEST_F(ShippedArt, PadsAreSeeThroughOnlyOutsideTheirPlatesAtEveryPadSize)
{
    for (int padSize : {150, 200, 257, 300, 400}) {
        SCOPED_TRACE(padSize);
        setPadSize(padSize);
        renderSetup(renderView(app));
        rebuildPadBackgrounds(renderView(app));
        for (bool pressed : {false, true}) {
            SCOPED_TRACE(pressed ? "every button pressed" : "idle");
            app.controls.leftPressMarks.fill(pressed);
            app.controls.rightPressMarks.fill(pressed);
            app.controls.mouseMode = app.controls.padsHidden = pressed;
            composePads(app);
            bool leftCorners = false, rightCorners = false;
            EXPECT_EQ(blackInsidePlate(app.windows.padWindow(Panel::Left), 200, leftCorners), 0);
            EXPECT_EQ(blackInsidePlate(app.windows.padWindow(Panel::Right), 240, rightCorners), 0);
            EXPECT_TRUE(leftCorners);
            EXPECT_TRUE(rightCorners);
        }
        releaseRenderSurfaces(renderView(app));
    }
}
#endif

TEST_F(ShippedArt, MenuPictureIsSeeThroughOnlyOutsideItsPanel)
{
    SimImage menu;
    ASSERT_TRUE(decodeBmp(dir.read("sys/img/Menu.bmp"), menu));
    ASSERT_EQ(menu.width, 650);
    ASSERT_EQ(menu.height, 650);
    EXPECT_EQ(menu.argb[0] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(menu.argb[650 * 650 - 1] & 0xFFFFFF, 0xFFFFFFu);
    int white = 0;
    for (int y = 14; y < 636; ++y)
        for (int x = 14; x < 636; ++x)
            white += (menu.argb[static_cast<std::size_t>(y) * 650 + x] & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_EQ(white, 0);
}

TEST_F(ShippedArt, BuiltInSkinIsPaleAndNeverBlack)
{
    SimImage skin;
    ASSERT_TRUE(decodeBmp(dir.read("res/skin.bmp"), skin));
    ASSERT_EQ(skin.width, 440);
    ASSERT_EQ(skin.height, 250);
    int darkest = 255;
    for (std::uint32_t p : skin.argb)
        darkest = std::min({darkest, static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                            static_cast<int>(p & 0xFF)});
    EXPECT_GT(darkest, 200);
    EXPECT_EQ(skin.argb[125 * 440 + 100] & 0xFFFFFF, 0xF7F4F2u) << "the skin's base colour away from its bands";
}

} // namespace
} // namespace padly
