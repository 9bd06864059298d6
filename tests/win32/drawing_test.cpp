// Surfaces, copies, bitmaps, PNG images, rectangles, text and presenting, read back pixel by pixel.
#include "win32_fixture.h"

#include <cstdlib>

namespace padly::test {
namespace {

// Checks drawing by making small surfaces, drawing on them through the platform and reading single
// pixels back from the surface's device context. SetUp starts imaging once the base fixture has
// its platform, and TearDown stops it before the base fixture is torn down. Plain fills and copies
// are compared exactly, while blended or scaled pictures go through closeTo, because rounding may
// move a channel by a step or two. Picture files are built in a WorkingFolder and loaded by
// relative path. The last test reads from the window itself instead of from a surface.
class DrawingTest : public Win32Test {
protected:
    // The base set-up has to run first, since imaging is started on the platform object it leaves
    // behind.
    void SetUp() override
    {
        Win32Test::SetUp();
        platform->startImaging();
    }
    // Reverse order of SetUp: imaging is stopped while the platform is still there to be called.
    void TearDown() override
    {
        platform->stopImaging();
        Win32Test::TearDown();
    }
    // The cast takes the COLORREF from GetPixel as a Colour, so the result can be compared
    // directly with rgb(). For a point outside the surface GetPixel gives CLR_INVALID
    // (0xFFFFFFFF), not a colour.
    Colour pixel(SurfaceHandle s, int x, int y) const
    {
        return static_cast<Colour>(GetPixel(platform->surfaceDc(s), x, y));
    }
};

// Compares channel by channel with the tolerance included, so one channel that is too far off
// fails the whole colour. With rgb(127, 255, 127) and tolerance 2, a red of 125 to 129 passes and
// 124 does not.
bool closeTo(Colour a, Colour b, int tolerance)
{
    return std::abs(red(a) - red(b)) <= tolerance && std::abs(green(a) - green(b)) <= tolerance &&
           std::abs(blue(a) - blue(b)) <= tolerance;
}

TEST_F(DrawingTest, SurfacesStartWhiteAndCopyPlainlyOrByBitwiseOr)
{
    // The first argument is the window a surface belongs to, as in the present test; with 0 the
    // surface stands alone.
    SurfaceHandle target = platform->createSurface(0, 8, 4);
    SurfaceHandle source = platform->createSurface(0, 8, 4);
    ASSERT_NE(target, 0u);
    ASSERT_NE(source, 0u);
    EXPECT_EQ(pixel(target, 0, 0), rgb(255, 255, 255));
    // (7, 3) is the last pixel of an 8 by 4 surface, so the two probes cover opposite corners.
    EXPECT_EQ(pixel(target, 7, 3), rgb(255, 255, 255));

    // The colours are chosen so that OR differs from a plain copy in every channel: 254 | 1 = 255,
    // 0 | 1 = 1 and 16 | 1 = 17.
    platform->fillRect(source, Rect{0, 0, 8, 4}, rgb(254, 0, 16));
    platform->fillRect(target, Rect{0, 0, 8, 4}, rgb(1, 1, 1));
    platform->bitBlt(target, 0, 0, 4, 4, source, 0, 0, BlitOp::Paint);
    EXPECT_EQ(pixel(target, 0, 0), rgb(255, 1, 17)); // skin pixels ORed onto (1, 1, 1) are never pure black
    // The copy was 4 pixels wide, so column 4 is the first one it must leave alone.
    EXPECT_EQ(pixel(target, 4, 0), rgb(1, 1, 1));

    // One black pixel at x 2 of the source. The copy to x 4 puts it at 4 + 2 = 6, where black must
    // replace (1, 1, 1); an OR would have left the old colour standing.
    platform->fillRect(source, Rect{2, 0, 3, 1}, rgb(0, 0, 0));
    platform->bitBlt(target, 4, 0, 4, 4, source, 0, 0, BlitOp::Copy);
    EXPECT_EQ(pixel(target, 6, 0), rgb(0, 0, 0));
    EXPECT_EQ(pixel(target, 4, 0), rgb(254, 0, 16));
    platform->deleteSurface(source);
    platform->deleteSurface(target);
    // A deleted handle no longer leads to a device context; it gives null rather than the old one.
    EXPECT_EQ(platform->surfaceDc(target), nullptr);
}

TEST_F(DrawingTest, StretchCopyTakesTheNearestPixel)
{
    SurfaceHandle source = platform->createSurface(0, 2, 1);
    SurfaceHandle target = platform->createSurface(0, 6, 2);
    // Two source pixels, one red and one blue, so a mixed colour in the result can only come from
    // interpolation.
    platform->fillRect(source, Rect{0, 0, 1, 1}, rgb(200, 0, 0));
    platform->fillRect(source, Rect{1, 0, 2, 1}, rgb(0, 0, 200));
    // The mode belongs to the surface being drawn on and has to be set before the stretch. A
    // blending mode could mix red and blue where they meet.
    platform->setStretchModeColorOnColor(target);
    platform->stretchBlt(target, 0, 0, 6, 2, source, 0, 0, 2, 1);
    // 2 columns stretched to 6 is a factor of 3, so column x takes source column x / 3: 0 to 2 are
    // red, 3 to 5 blue. The single source row fills both target rows.
    const Colour expected[6] = {rgb(200, 0, 0), rgb(200, 0, 0), rgb(200, 0, 0),
                                rgb(0, 0, 200), rgb(0, 0, 200), rgb(0, 0, 200)};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(pixel(target, x, 0), expected[x]) << "x " << x;
        EXPECT_EQ(pixel(target, x, 1), expected[x]) << "x " << x;
    }
}

TEST_F(DrawingTest, BitmapsLoadFromFilesAndFromTheProgramsResources)
{
    // Files are written through this object but loaded by relative path, so it must be alive, with
    // its folder as the current one, while the platform loads.
    WorkingFolder folder;
    // Colours are 0xRRGGBB, row by row from the top. All six differ, so swapped channels, flipped
    // rows or shifted columns would each show up.
    const std::vector<std::uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0x405060, 0x708090};
    folder.write("sys/img/Menu.bmp", bmpFile(3, 2, pixels));
    folder.write("sys/img/broken.bmp", "BM not really");

    // -1 is no possible size, so the checks below prove that the call wrote both values.
    int width = -1, height = -1;
    SurfaceHandle file = platform->loadBitmapFile("sys/img/Menu.bmp", 0, width, height);
    ASSERT_NE(file, 0u);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    for (int i = 0; i < 6; ++i) {
        std::uint32_t p = pixels[static_cast<std::size_t>(i)];
        // Pixel i sits at column i % 3, row i / 3. For i = 4 that is (1, 1), and 0x405060 must
        // read back as rgb(64, 80, 96).
        EXPECT_EQ(pixel(file, i % 3, i / 3), rgb(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF)) << i;
    }

    struct Missing {
        const char* path;
    };
    // A file that is absent and one that only begins like a bitmap must look the same to the
    // caller: handle 0 and both sizes set to 0, not left as they were.
    for (const Missing& m : {Missing{"sys/img/none.bmp"}, Missing{"sys/img/broken.bmp"}}) {
        width = height = -1;
        EXPECT_EQ(platform->loadBitmapFile(m.path, 0, width, height), 0u) << m.path;
        EXPECT_EQ(width, 0) << m.path;
        EXPECT_EQ(height, 0) << m.path;
    }

    // Both sizes are 0 after the loop above, so 440 and 250 must come from this call.
    SurfaceHandle skin = platform->loadBitmapResource("IDB_LEFTRIGHTZERO", 0, width, height);
    ASSERT_NE(skin, 0u);
    EXPECT_EQ(width, 440);
    EXPECT_EQ(height, 250);
}

TEST_F(DrawingTest, APictureDeclaringASideAbove2048IsSkippedLikeAMissingFile)
{
    // Drawn at a few hundred pixels at most; decoded whole, a huge one would take gigabytes.
    struct Case {
        bool png;
        int width;
        int height;
        bool loads;
    };
    // The limit is per side and 2048 itself still loads. The other side is 1, so a refused picture
    // has just 2049 pixels, which shows that the side counts and not the area. Both formats and
    // both directions are covered.
    const Case cases[] = {
        {true, 2048, 1, true},  {true, 2049, 1, false},  {true, 1, 2049, false},
        {false, 2048, 1, true}, {false, 2049, 1, false}, {false, 1, 2049, false},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::string(c.png ? "PNG " : "BMP ") + std::to_string(c.width) + " x " + std::to_string(c.height);
        WorkingFolder folder;
        const std::size_t pixels = static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height);
        if (c.png) {
            // PNG pixels are 0xRRGGBBAA, so this is opaque grey; the bitmap branch uses 0xRRGGBB
            // without alpha.
            folder.write("picture.png", pngFile(c.width, c.height, std::vector<std::uint32_t>(pixels, 0x808080FF)));
            const ImageHandle image = platform->loadImage("picture.png");
            EXPECT_EQ(image != 0, c.loads) << what;
            if (image != 0)
                platform->disposeImage(image);
        } else {
            folder.write("picture.bmp", bmpFile(c.width, c.height, std::vector<std::uint32_t>(pixels, 0x808080)));
            int width = -1, height = -1;
            const SurfaceHandle surface = platform->loadBitmapFile("picture.bmp", 0, width, height);
            EXPECT_EQ(surface != 0, c.loads) << what;
            // A refused bitmap reports width 0, as a missing file does, while one that loads
            // reports the width from its header.
            EXPECT_EQ(width, c.loads ? c.width : 0) << what;
            if (surface != 0)
                platform->deleteSurface(surface);
        }
    }
}

TEST_F(DrawingTest, PngImagesBlendTheirAlphaOverTheSurface)
{
    WorkingFolder folder;
    // Opaque red, half-transparent green, fully transparent blue, opaque black.
    folder.write("sys/img/test.png", pngFile(4, 1, {0xFF0000FF, 0x00FF0080, 0x0000FF00, 0x000000FF}));
    ImageHandle image = platform->loadImage("sys/img/test.png");
    ASSERT_NE(image, 0u);
    EXPECT_EQ(platform->loadImage("sys/img/missing.png"), 0u);

    SurfaceHandle target = platform->createSurface(0, 8, 2);
    platform->drawImage(target, image, 0, 0, 4, 1);
    EXPECT_TRUE(closeTo(pixel(target, 0, 0), rgb(255, 0, 0), 1));
    // Alpha 0x80 is 128 / 255, about 0.5. Over white, red and blue keep about 255 * 0.5 = 127 of
    // the surface, while green is 255 from both sides.
    EXPECT_TRUE(closeTo(pixel(target, 1, 0), rgb(127, 255, 127), 2));
    // Alpha 0 must leave the surface exactly as it was, whatever colour the pixel carries, so this
    // is compared without tolerance.
    EXPECT_EQ(pixel(target, 2, 0), rgb(255, 255, 255));
    EXPECT_EQ(pixel(target, 3, 0), rgb(0, 0, 0));
    EXPECT_EQ(pixel(target, 5, 0), rgb(255, 255, 255)); // nothing outside the rectangle
    EXPECT_EQ(pixel(target, 0, 1), rgb(255, 255, 255));

    // Scaled to another size and back: each size draws as itself (the scaled copy follows the size).
    folder.write("sys/img/red.png", pngFile(2, 2, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}));
    ImageHandle red = platform->loadImage("sys/img/red.png");
    ASSERT_NE(red, 0u);
    SurfaceHandle wide = platform->createSurface(0, 12, 12);
    // The sizes go 8, 2 and 8 again, so a scaled copy kept from the previous call and wrongly
    // reused would give a wrong extent. The squares cover 0 to 7 and 10 to 11, leaving 8 and 9
    // white between them.
    platform->drawImage(wide, red, 0, 0, 8, 8);
    platform->drawImage(wide, red, 10, 10, 2, 2);
    platform->drawImage(wide, red, 0, 0, 8, 8);
    EXPECT_TRUE(closeTo(pixel(wide, 4, 4), rgb(255, 0, 0), 1));
    EXPECT_TRUE(closeTo(pixel(wide, 10, 10), rgb(255, 0, 0), 1));
    EXPECT_TRUE(closeTo(pixel(wide, 11, 11), rgb(255, 0, 0), 1));
    EXPECT_EQ(pixel(wide, 9, 4), rgb(255, 255, 255));
    EXPECT_EQ(pixel(wide, 9, 9), rgb(255, 255, 255));
    platform->deleteSurface(wide);
    platform->disposeImage(red);

    // Drawing a handle that is not an image draws nothing.
    platform->disposeImage(image);
    // The handle was just disposed of. Columns 4 to 7 are still white, and the image's first pixel
    // was opaque red, so anything drawn from the stale handle would show at x 4.
    platform->drawImage(target, image, 4, 0, 4, 1);
    EXPECT_EQ(pixel(target, 4, 0), rgb(255, 255, 255));
}

TEST_F(DrawingTest, APictureDrawnSmallerAveragesItsPixelsWithoutADarkEdge)
{
    WorkingFolder folder;
    // A black and white checker halved gives grey; opaque white beside transparent black halved gives white
    // half covering the surface, not a darker grey (which a mix of the unpremultiplied colours would give).
    folder.write("sys/img/checker.png", pngFile(2, 2, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF, 0x000000FF}));
    folder.write("sys/img/edge.png", pngFile(2, 1, {0xFFFFFFFF, 0x00000000}));
    ImageHandle checker = platform->loadImage("sys/img/checker.png");
    ImageHandle edge = platform->loadImage("sys/img/edge.png");
    ASSERT_NE(checker, 0u);
    ASSERT_NE(edge, 0u);
    SurfaceHandle target = platform->createSurface(0, 4, 1);
    // The blue background makes coverage visible: where a picture covers fully no blue shines
    // through, and where it covers half, half of the blue is added.
    platform->fillRect(target, Rect{0, 0, 4, 1}, rgb(0, 0, 255));
    platform->drawImage(target, checker, 0, 0, 1, 1);
    platform->drawImage(target, edge, 2, 0, 1, 1);
    // Two black and two white opaque pixels average to 255 / 2, about 128, and blue is 128 too
    // because nothing of the surface remains.
    EXPECT_TRUE(closeTo(pixel(target, 0, 0), rgb(128, 128, 128), 1));
    // Premultiplied, white and transparent black average to colour 128 at half alpha. Over blue
    // that gives red 128 and blue 128 + 127 = 255. Mixing the plain colours first would multiply
    // by alpha twice, giving red 64 and blue about 192.
    EXPECT_TRUE(closeTo(pixel(target, 2, 0), rgb(128, 128, 255), 1));
    EXPECT_EQ(pixel(target, 1, 0), rgb(0, 0, 255));
    platform->deleteSurface(target);
    platform->disposeImage(checker);
    platform->disposeImage(edge);
}

TEST_F(DrawingTest, AnImageDrawsAtEverySizeAsItsFileWasWhenLoadedAndAFileThatIsNoPictureDoesNotLoad)
{
    WorkingFolder folder;
    folder.write("sys/img/red.png", pngFile(2, 2, std::vector<std::uint32_t>(4, 0xFF0000FF)));
    ImageHandle red = platform->loadImage("sys/img/red.png");
    ASSERT_NE(red, 0u);
    // The file changes and then goes; the image is decoded again for each new size from what was loaded.
    folder.write("sys/img/red.png", pngFile(2, 2, std::vector<std::uint32_t>(4, 0x0000FFFF)));
    SurfaceHandle target = platform->createSurface(0, 20, 20);
    platform->drawImage(target, red, 0, 0, 4, 4);
    // The delete has to succeed with the image still loaded, so the image must not hold the file
    // open in a way that blocks deleting.
    ASSERT_TRUE(DeleteFileW(L"sys\\img\\red.png"));
    // A second size, 6 instead of 4, forces fresh scaling now that the file is gone.
    platform->drawImage(target, red, 10, 10, 6, 6);
    EXPECT_TRUE(closeTo(pixel(target, 2, 2), rgb(255, 0, 0), 1));
    EXPECT_TRUE(closeTo(pixel(target, 13, 13), rgb(255, 0, 0), 1));
    EXPECT_EQ(pixel(target, 7, 7), rgb(255, 255, 255));
    platform->deleteSurface(target);
    platform->disposeImage(red);

    folder.write("sys/img/text.png", "not a picture at all");
    EXPECT_EQ(platform->loadImage("sys/img/text.png"), 0u);
}

TEST_F(DrawingTest, RectanglesAreFilledAndOutlinedAndTextStaysInsideItsRectangle)
{
    SurfaceHandle target = platform->createSurface(0, 120, 60);
    const Colour guide = rgb(82, 81, 80);
    // Fill and outline share one colour, so the middle (25, 25) and the left edge (10, 25) are
    // both checked against it.
    platform->drawRectangle(target, Rect{10, 10, 40, 40}, guide, 5, guide);
    EXPECT_EQ(pixel(target, 25, 25), guide);
    EXPECT_EQ(pixel(target, 10, 25), guide);
    EXPECT_EQ(pixel(target, 50, 25), rgb(255, 255, 255));

    FontHandle font = platform->createFont(26, "Georgia Bold");
    ASSERT_NE(font, 0u);
    // Twelve wide letters need far more room than this 40 by 20 box, so the text has to be clipped
    // to stay inside.
    const Rect box{60, 20, 100, 40};
    platform->drawText(target, "WWWWWWWWWWWW", box, font, rgb(250, 250, 250), guide);
    int background = 0;
    for (int y = 0; y < 60; ++y) {
        // The scan starts at x 45 to keep clear of the rectangle drawn above, which ends at 40.
        for (int x = 45; x < 120; ++x) {
            bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            Colour c = pixel(target, x, y);
            // The right and bottom edges do not belong to the box. Stray text stops the test at
            // the first pixel, since this loop visits 75 * 60 = 4500 points.
            if (!inside)
                ASSERT_EQ(c, rgb(255, 255, 255)) << "text drawn outside its rectangle at " << x << "," << y;
            else if (c == guide)
                ++background;
        }
    }
    EXPECT_GT(background, 0); // the opaque background box shows behind the text
    platform->deleteFont(font);
}

TEST_F(DrawingTest, PresentCopiesTheSurfaceIntoTheWindow)
{
    WindowHandle window =
        makeWindow(win::WsExToolWindow | win::WsExTopmost, win::WsPopup | win::WsVisible, 40, 40, 60, 40);
    ASSERT_NE(window, 0u);
    // Gives the new window time to handle its messages and appear before anything is copied into
    // it.
    pump(100);
    // The window's device context is acquired before the surface is made for it and presented, and
    // is released at the end of the test.
    platform->acquireWindowDc(window);
    SurfaceHandle frame = platform->createSurface(window, 60, 40);
    // Two different halves show that the picture arrives at the right place, which one plain
    // colour could not.
    platform->fillRect(frame, Rect{0, 0, 30, 40}, rgb(10, 200, 30));
    platform->fillRect(frame, Rect{30, 0, 60, 40}, rgb(200, 10, 30));
    platform->present(window, frame, 60, 40);
    // GDI may hold drawing calls back in a batch for the thread; flushing carries them out before
    // the pixels are read.
    GdiFlush();
    // A separate device context reads what is in the window itself and not what is in the surface.
    HDC dc = GetDC(reinterpret_cast<HWND>(window));
    EXPECT_EQ(static_cast<Colour>(GetPixel(dc, 5, 5)), rgb(10, 200, 30));
    EXPECT_EQ(static_cast<Colour>(GetPixel(dc, 45, 35)), rgb(200, 10, 30));
    ReleaseDC(reinterpret_cast<HWND>(window), dc);
    platform->releaseWindowDc(window);
}

} // namespace
} // namespace padly::test
