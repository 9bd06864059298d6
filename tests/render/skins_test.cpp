// Skins: how a skin is cut into the two pad backgrounds, that no skin pixel can become transparent, and
// that a skin file which cannot be used gives the built-in skin.
#include "app/pad_drawing.h"
#include "render/composition.h"
#include "render/skins.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

namespace padly {
namespace {

using test::makeBmp;
using test::RenderTest;

// A skin whose pixels tell their column: even channel values, so the OR onto (1, 1, 1) keeps them readable.
std::uint32_t columnColour(int x, int)
{
    // Red carries the low seven bits of the column and green the next seven, each shifted left by
    // one so that bit 0 stays clear; blue is a constant 0x40, so no column is black. Column 308 is
    // 2 * 128 + 52, which gives 0x680440.
    return static_cast<std::uint32_t>((x & 0x7F) << 1) << 16 | ((x >> 7) << 1) << 8 | 0x40;
}
int columnOf(std::uint32_t pixel)
{
    // Shifting by 17 and 9 instead of 16 and 8 drops the bit that the OR sets: 0x690541 gives 52
    // from red and 2 from green, and 52 + 2 * 128 is column 308 again.
    return static_cast<int>((pixel >> 17) & 0x7F) | static_cast<int>((pixel >> 9) & 0x7F) << 7;
}

class Skins : public RenderTest {
protected:
    // Leaves the skin listed and chosen but not loaded: the test still has to call loadSkin or
    // renderSetup. skinIndex counts from 1, so 1 picks the only file in the folder.
    void useSkinFile(const std::string& bytes)
    {
        dir.write("sys/skin/test.bmp", bytes);
        listSkins(app.platform, app.render);
        app.settings().skinIndex = 1;
    }
    void expectBuiltInSkin()
    {
        const RenderState& r = app.render;
        EXPECT_EQ(r.skinWidth, 440);
        EXPECT_EQ(r.skinHeight, 250);
        EXPECT_EQ(r.leftSkinWidth, 200);
        EXPECT_EQ(r.rightSkinWidth, 240);
        // The plain pale built-in skin of the model, ORed onto (1, 1, 1).
        EXPECT_EQ(surfaceAt(r.rightSkinPart, 120, 120), 0xF7F5F3u);
    }
};

TEST_F(Skins, PartsTakeThePadProportionsFromEachEndOfTheSkin)
{
    struct Case {
        int width, height, leftWidth, rightWidth, rightFrom;
    };
    // The parts are 4/5 and 24/25 of the skin's height wide, and the right one ends at the skin's
    // last column: 500 x 200 gives 160 and 192, with the right part starting at 500 - 192 = 308.
    const Case cases[] = {
        {500, 200, 160, 192, 308},
        {440, 250, 200, 240, 200},
        // Narrower than both parts together: the parts overlap in the middle.
        {300, 250, 200, 240, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        useSkinFile(makeBmp(c.width, c.height, 24, false, columnColour));
        loadSkin(renderView(app));
        const RenderState& r = app.render;
        EXPECT_EQ(r.skinWidth, c.width);
        EXPECT_EQ(r.skinHeight, c.height);
        const SimSurface& left = sim.surfaces.at(r.leftSkinPart);
        const SimSurface& right = sim.surfaces.at(r.rightSkinPart);
        EXPECT_EQ(left.width, c.leftWidth);
        EXPECT_EQ(left.height, c.height);
        EXPECT_EQ(right.width, c.rightWidth);
        EXPECT_EQ(right.height, c.height);
        // The parts are one-to-one cuts, so checking the first and the last column catches scaling
        // as well as a wrong offset.
        for (int x : {0, c.leftWidth - 1})
            EXPECT_EQ(columnOf(surfaceAt(r.leftSkinPart, x, c.height / 2)), x);
        for (int x : {0, c.rightWidth - 1})
            EXPECT_EQ(columnOf(surfaceAt(r.rightSkinPart, x, c.height - 1)), c.rightFrom + x);
    }
}

TEST_F(Skins, BuiltInSkinGivesTheBackgroundsUnscaledAtPadSize200)
{
    copyShippedArt();
    renderSetup(renderView(app));
    // Has to follow renderSetup, which loads the pad images, and precede the rebuild that uses
    // them.
    app.render.images[ImageWL] = app.render.images[ImageWR] = PadImage{0, 1}; // skin alone
    rebuildPadBackgrounds(renderView(app));
    int w = 0, h = 0;
    SurfaceHandle skin = sim.loadBitmapFile("res/skin.bmp", 0, w, h);
    ASSERT_NE(skin, 0u);
    for (auto [x, y] : {std::pair{0, 0}, {150, 30}, {199, 249}, {57, 50}})
        EXPECT_EQ(surfaceAt(app.render.leftBackgroundSurface, x, y), surfaceAt(skin, x, y) | 0x010101u);
    // The right part starts at skin column 440 - 240 = 200, so the background's last pixel (239,
    // 249) comes from column 439.
    for (auto [x, y] : {std::pair{0, 0}, {81, 148}, {239, 249}, {161, 48}})
        EXPECT_EQ(surfaceAt(app.render.rightBackgroundSurface, x, y), surfaceAt(skin, 200 + x, y) | 0x010101u);
}

TEST_F(Skins, NoSkinPixelIsEverTheTransparentBlack)
{
    // The left part is the transparent colour itself and must come out as 0x010101; the right
    // part's 0xFE0000 shows the OR reaching every channel, as 0xFF0101.
    useSkinFile(
        makeBmp(440, 250, 24, false, [](int x, int) -> std::uint32_t { return x < 200 ? 0x000000u : 0xFE0000u; }));
    renderSetup(renderView(app));
    app.render.images[ImageWL] = app.render.images[ImageWR] = PadImage{0, 1};
    rebuildPadBackgrounds(renderView(app));
    composePads(app);
    EXPECT_EQ(presentedAt(app.windows.padWindow(Panel::Left), 10, 100), 0x010101u);
    EXPECT_EQ(presentedAt(app.windows.padWindow(Panel::Right), 10, 100), 0xFF0101u);
}

TEST_F(Skins, UnusableSkinFilesFallBackToTheBuiltInSkin)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The truncated file keeps 500 bytes of a picture whose pixels alone need 40 * 50 * 3 = 6000,
    // 8193 is one row over the limit, and a height of 1 leaves less than one whole column for
    // either part.
    const Case cases[] = {
        {"not a bitmap", "this is not a picture"},
        {"truncated", makeBmp(40, 50, 24, false, columnColour).substr(0, 500)},
        {"taller than 8192", makeBmp(2, 8193, 24, false, columnColour)},
        {"too low to cut", makeBmp(40, 1, 24, false, columnColour)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useSkinFile(c.bytes);
        loadSkin(renderView(app));
        expectBuiltInSkin();
    }
    // The file vanished after the listing.
    std::filesystem::remove(dir.path() / "sys/skin/test.bmp");
    // skinList still names the file and skinIndex is still 1, so it is the read that fails here,
    // not the index.
    loadSkin(renderView(app));
    expectBuiltInSkin();
}

// A platform that reads bitmaps of any size, as Windows does.
class LenientSim : public test::NotingSim {
public:
    int reportWidth = 0;
    SurfaceHandle loadBitmapFile(const std::string&, WindowHandle window, int& width, int& height) override
    {
        width = reportWidth;
        height = 250;
        // A tiny real surface stands behind whatever width is reported: the limit is tested
        // without a huge picture, and a refused load still leaves something to release.
        return createSurface(window, 4, 4);
    }
};

// Builds its own App because the fixture's is bound to NotingSim. renderSetup is not called, so no
// background surfaces join the count at the end.
TEST(SkinSize, SkinWiderThan8192IsRefusedEvenWhenThePlatformReadsIt)
{
    test::TempDir dir;
    LenientSim sim;
    sim.root = dir.path();
    App app(sim);
    // Filled by hand: the platform above ignores the path, so no file has to exist.
    app.render.skinList = {"sys/skin/wide.bmp"};
    app.render.skinCount = 1;
    app.settings().skinIndex = 1;
    for (int width : {8192, 8193}) {
        sim.reportWidth = width;
        loadSkin(renderView(app));
        EXPECT_EQ(app.render.skinWidth, width == 8192 ? 8192 : 440) << width;
    }
    // The two parts: the refused picture was released, and so was the skin they were cut from.
    EXPECT_EQ(sim.surfaces.size(), 2u) << "the refused picture was released";
}

TEST_F(Skins, ReloadingASkinReleasesThePreviousSurfaces)
{
    renderSetup(renderView(app));
    // renderSetup has already loaded a skin, so each further load must replace its surfaces one
    // for one; a surface left behind would raise the count.
    const std::size_t surfaces = sim.surfaces.size();
    for (int i = 0; i < 3; ++i)
        loadSkin(renderView(app));
    EXPECT_EQ(sim.surfaces.size(), surfaces);
    EXPECT_TRUE(sim.surfaces.at(app.render.leftBackgroundSurface).colorOnColor);
    EXPECT_TRUE(sim.surfaces.at(app.render.rightBackgroundSurface).colorOnColor);
}

TEST_F(Skins, SkinIndexBeyondTheListShowsTheBuiltInSkin)
{
    app.render.skinList.clear();
    app.render.skinCount = 0;
    // With an empty list even 1, otherwise the first file, is past the end; 0 and negative values
    // name no file.
    for (int index : {0, -3, 1, 7}) {
        app.settings().skinIndex = index;
        loadSkin(renderView(app));
        expectBuiltInSkin();
    }
}

TEST_F(Skins, ListsTheBitmapFilesOfTheSkinFolder)
{
    listSkins(app.platform, app.render);
    EXPECT_EQ(app.render.skinCount, 0);
    // Written out of order, so the expected list shows sorting by name; the one-byte contents show
    // that listing does not need a readable bitmap.
    dir.write("sys/skin/b.bmp", "x");
    dir.write("sys/skin/a.bmp", "x");
    dir.write("sys/skin/notes.txt", "x");
    listSkins(app.platform, app.render);
    ASSERT_EQ(app.render.skinCount, 2);
    EXPECT_EQ(app.render.skinList, (std::vector<std::string>{"sys/skin/a.bmp", "sys/skin/b.bmp"}));
}

} // namespace
} // namespace padly
