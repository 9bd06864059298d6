// The model's drawing must behave like GDI and GDI+ where the pads depend on it: colour-key black, blending,
// scaling, the wide pen of the guides, the OR copy of the skins.
#include "platform/sim/sim_png.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

namespace padly {
namespace {

using test::RenderTest;

class SimDrawing : public RenderTest {
protected:
    SurfaceHandle surface(int width, int height, std::uint32_t fill)
    {
        SurfaceHandle s = sim.createSurface(app.windows.padWindow(Panel::Left), width, height);
        sim.fillRect(s, Rect{0, 0, width, height}, rgb((fill >> 16) & 0xFF, (fill >> 8) & 0xFF, fill & 0xFF));
        return s;
    }
};

TEST_F(SimDrawing, OpaqueImagePixelsReplaceTheSurfaceExactlySoBlackStaysTransparent)
{
    SurfaceHandle s = surface(20, 20, 0xF7F4F2);
    // Scaled up, down and not at all: opaque black must come out as pure black, never as a near-black.
    for (int size : {4, 8, 19}) {
        sim.drawImage(s, solidImage(0xFF000000u, 8, 8), 0, 0, size, size);
        EXPECT_EQ(surfaceAt(s, 0, 0), 0u) << size;
        EXPECT_EQ(surfaceAt(s, size - 1, size - 1), 0u) << size;
        EXPECT_EQ(surfaceAt(s, size, size), 0xF7F4F2u) << size;
        sim.fillRect(s, Rect{0, 0, 20, 20}, rgb(0xF7, 0xF4, 0xF2));
    }
}

TEST_F(SimDrawing, ImageAlphaBlendsOverTheSurface)
{
    struct Case {
        std::uint32_t image, under, expected;
    };
    const Case cases[] = {
        {0x00FF0000u, 0x102030u, 0x102030u}, // fully transparent: untouched
        {0x80FF0000u, 0x000000u, 0x800000u}, // half red over black
        {0x80FF0000u, 0xFFFFFFu, 0xFF7F7Fu}, // half red over white
        {0xFF123456u, 0xFFFFFFu, 0x123456u}, // opaque
    };
    for (const Case& c : cases) {
        SurfaceHandle s = surface(4, 4, c.under);
        sim.drawImage(s, solidImage(c.image), 0, 0, 4, 4);
        EXPECT_EQ(surfaceAt(s, 1, 1), c.expected) << std::hex << c.image;
    }
}

TEST_F(SimDrawing, ScaledImagesSampleBetweenSourcePixelsAndClipAtTheEdges)
{
    // Two columns, red then blue, drawn at 4 pixels wide: the outer pixels keep their colour, the inner
    // ones mix; drawn half off the surface, only the visible part is drawn.
    ImageHandle h = solidImage(0xFFFF0000u, 2, 1);
    sim.images[h].argb[1] = 0xFF0000FFu;
    SurfaceHandle s = surface(6, 1, 0xFFFFFF);
    sim.drawImage(s, h, 1, 0, 4, 1);
    EXPECT_EQ(surfaceAt(s, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(surfaceAt(s, 1, 0), 0xFF0000u);
    EXPECT_EQ(surfaceAt(s, 2, 0), 0xBF0040u);
    EXPECT_EQ(surfaceAt(s, 3, 0), 0x4000BFu);
    EXPECT_EQ(surfaceAt(s, 4, 0), 0x0000FFu);
    EXPECT_EQ(surfaceAt(s, 5, 0), 0xFFFFFFu);

    SurfaceHandle t = surface(3, 3, 0xFFFFFF);
    sim.drawImage(t, solidImage(0xFF00FF00u), -2, -2, 4, 4);
    EXPECT_EQ(surfaceAt(t, 1, 1), 0x00FF00u);
    EXPECT_EQ(surfaceAt(t, 2, 2), 0xFFFFFFu);
}

TEST_F(SimDrawing, WidePenIsCentredOnTheRectangleOutline)
{
    SurfaceHandle s = surface(40, 40, 0xFFFFFF);
    // Pen and brush differ here so both parts can be seen; a width-5 pen reaches 2 pixels outside.
    sim.drawRectangle(s, Rect{10, 10, 30, 30}, rgb(255, 0, 0), 5, rgb(0, 0, 255));
    struct Case {
        int x, y;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {7, 20, 0xFFFFFF},  {8, 20, 0xFF0000},  {12, 20, 0xFF0000}, {13, 20, 0x0000FF}, {26, 20, 0x0000FF},
        {27, 20, 0xFF0000}, {31, 20, 0xFF0000}, {32, 20, 0xFFFFFF}, {20, 8, 0xFF0000},  {20, 7, 0xFFFFFF},
        {20, 31, 0xFF0000}, {20, 32, 0xFFFFFF}, {8, 8, 0xFF0000},   {31, 31, 0xFF0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(surfaceAt(s, c.x, c.y), c.expected) << c.x << "," << c.y;

    SurfaceHandle thin = surface(10, 10, 0xFFFFFF);
    sim.drawRectangle(thin, Rect{2, 2, 6, 6}, rgb(255, 0, 0), 1, rgb(0, 0, 255));
    EXPECT_EQ(surfaceAt(thin, 2, 2), 0xFF0000u);
    EXPECT_EQ(surfaceAt(thin, 5, 5), 0xFF0000u);
    EXPECT_EQ(surfaceAt(thin, 3, 3), 0x0000FFu);
    EXPECT_EQ(surfaceAt(thin, 6, 6), 0xFFFFFFu);
}

TEST_F(SimDrawing, CopiesPlainOrOredAndStretchesToTheNearestPixel)
{
    SurfaceHandle src = surface(2, 2, 0x000000);
    sim.fillRect(src, Rect{1, 0, 2, 2}, rgb(254, 0, 0));
    SurfaceHandle ored = surface(2, 2, 0x010101);
    sim.bitBlt(ored, 0, 0, 2, 2, src, 0, 0, BlitOp::Paint);
    EXPECT_EQ(surfaceAt(ored, 0, 0), 0x010101u);
    EXPECT_EQ(surfaceAt(ored, 1, 0), 0xFF0101u);
    SurfaceHandle copied = surface(2, 2, 0x777777);
    sim.bitBlt(copied, 1, 0, 2, 2, src, 0, 0, BlitOp::Copy);
    EXPECT_EQ(surfaceAt(copied, 0, 0), 0x777777u);
    EXPECT_EQ(surfaceAt(copied, 1, 0), 0x000000u);

    SurfaceHandle stretched = surface(6, 3, 0xFFFFFF);
    sim.stretchBlt(stretched, 0, 0, 6, 3, src, 0, 0, 2, 2);
    EXPECT_EQ(surfaceAt(stretched, 2, 2), 0x000000u);
    EXPECT_EQ(surfaceAt(stretched, 3, 0), 0xFE0000u);
    EXPECT_EQ(surfaceAt(stretched, 5, 2), 0xFE0000u);
}

TEST_F(SimDrawing, BuiltInSkinResourceIsTheShippedSkinPicture)
{
    int w = 0, h = 0;
    // Without the picture the model still gives a pale skin of the resource's size.
    SurfaceHandle plain = sim.loadBitmapResource("IDB_LEFTRIGHTZERO", app.windows.padWindow(Panel::Left), w, h);
    ASSERT_NE(plain, 0u);
    EXPECT_EQ(w, 440);
    EXPECT_EQ(h, 250);
    EXPECT_EQ(surfaceAt(plain, 100, 100), 0xF7F4F2u);

    copyShippedArt();
    SurfaceHandle skin = sim.loadBitmapResource("IDB_LEFTRIGHTZERO", app.windows.padWindow(Panel::Left), w, h);
    int fw = 0, fh = 0;
    SurfaceHandle file = sim.loadBitmapFile("res/skin.bmp", app.windows.padWindow(Panel::Left), fw, fh);
    ASSERT_NE(file, 0u);
    EXPECT_EQ(w, 440);
    EXPECT_EQ(h, 250);
    EXPECT_EQ(sim.surfaces.at(skin).pixels, sim.surfaces.at(file).pixels);
    EXPECT_EQ(sim.loadBitmapResource("NO_SUCH_BITMAP", app.windows.padWindow(Panel::Left), w, h), 0u);
}

#if PADLY_HAVE_PNG
TEST_F(SimDrawing, ScreenshotOfAWindowReadsBackAsWhatItShowed)
{
    SurfaceHandle s = surface(3, 2, 0x123456);
    sim.fillRect(s, Rect{2, 1, 3, 2}, rgb(0xAB, 0xCD, 0xEF));
    sim.present(app.windows.padWindow(Panel::Left), s, 3, 2);
    const std::string path = (dir.path() / "shot.png").string();
    ASSERT_TRUE(savePresentedPng(sim, app.windows.padWindow(Panel::Left), path));
    SimImage back;
    ASSERT_TRUE(decodePng(dir.read("shot.png"), back));
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(back.argb[0], 0xFF123456u);
    EXPECT_EQ(back.argb[5], 0xFFABCDEFu);
    EXPECT_FALSE(savePresentedPng(sim, app.windows.padWindow(Panel::Right), path)) << "nothing presented there yet";
}

TEST_F(SimDrawing, UndecodableImageFilesLoadAsNothing)
{
    dir.write("sys/img/bad.png", "\x89PNG\r\n\x1a\n garbage");
    dir.write("sys/img/empty.png", "");
    EXPECT_EQ(sim.loadImage("sys/img/bad.png"), 0u);
    EXPECT_EQ(sim.loadImage("sys/img/empty.png"), 0u);
    EXPECT_EQ(sim.loadImage("sys/img/missing.png"), 0u);
}
#endif

} // namespace
} // namespace padly
