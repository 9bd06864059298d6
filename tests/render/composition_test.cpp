// Composition: where the pad images go at every pad size, which of them a frame shows, and that the press
// marks are shown once and then cleared.
#include "app/pad_drawing.h"
#include "menu/menu_view.h"
#include "render/composition.h"
#include "render/skins.h"
#include "render_fixture.h"
#include "support/classic_marks.h"
#include "support/menu_texts.h"

#include <gtest/gtest.h>

#include <set>

namespace padly {
namespace {

using namespace test;

using test::ImageDraw;
using test::RenderTest;

// Composition tests read their results from two places: sim.imageDraws, the log of image draws,
// and the pixels and present counts of the simulated windows. The helpers prepare both, and a test
// clears the log just before the step it wants to look at.
class Composition : public RenderTest {
protected:
    // Every slot gets its own solid image so a test can tell the draws apart.
    void giveEverySlotAnImage()
    {
        // The slot number goes into the green byte, so slot 0 is 0xFF400100 and slot 1 is
        // 0xFF400200. The fixed red part keeps the images away from black.
        for (int slot = 0; slot < PadImageCount; ++slot)
            app.render.images[slot] = PadImage{solidImage(0xFF000000u | (0x100u * (slot + 1)) | 0x400000u), 1};
    }
    // The order matters: the surfaces are made first, then the test images replace whatever the
    // slots hold, then the backgrounds are drawn with those images. Clearing the log last leaves
    // only the draws of the test itself.
    void setUpSurfaces()
    {
        renderSetup(renderView(app));
        giveEverySlotAnImage();
        rebuildPadBackgrounds(renderView(app));
        sim.imageDraws.clear();
    }
    // Finds slots by comparing image handles, so each slot needs an image of its own. Being a set,
    // the result hides repeated draws; a test that cares about them must also check the size of
    // the log.
    std::set<int> slotsDrawn() const
    {
        std::set<int> slots;
        for (const ImageDraw& d : sim.imageDraws)
            for (int slot = 0; slot < PadImageCount; ++slot)
                if (app.render.images[slot].image == d.image)
                    slots.insert(slot);
        return slots;
    }
};

TEST_F(Composition, ImagesArePlacedInDesignUnitsTruncatedTowardZero)
{
    struct Case {
        int padSize, slot;
        ImageDraw expected; // target filled in below: 0 = left background, 1 = right background
    };
    const Case cases[] = {
        {200, ImagePushA_3_3, {0, 0, 158, 209, 40, 40}}, {200, ImageWL, {0, 0, -2, -2, 204, 254}},
        {300, ImageWR, {1, 0, -3, -3, 366, 381}},        {300, ImagePushHbt, {1, 0, -6, 4, 60, 60}},
        {150, ImagePushB_2_3, {1, 0, 135, 133, 30, 30}}, {333, ImagePushA_1_2, {0, 0, 131, 86, 66, 66}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "padSize " << c.padSize << " slot " << c.slot);
        setPadSize(c.padSize);
        sim.imageDraws.clear();
        app.render.images[c.slot] = PadImage{solidImage(0xFF808080u), 1};
        SurfaceHandle target = sim.createSurface(0, 10, 10);
        drawPicture(renderView(app), c.slot, target);
        ASSERT_EQ(sim.imageDraws.size(), 1u);
        const ImageDraw& d = sim.imageDraws[0];
        EXPECT_EQ(d.x, c.expected.x);
        EXPECT_EQ(d.y, c.expected.y);
        EXPECT_EQ(d.w, c.expected.w);
        EXPECT_EQ(d.h, c.expected.h);
    }
}

TEST_F(Composition, RightBackgroundAtPadSize300CarriesItsOverlayOverTheWholeSurface)
{
    setPadSize(300);
    setUpSurfaces();
    // setUpSurfaces has emptied the log, so the backgrounds are built once more to have draws to
    // look at.
    rebuildPadBackgrounds(renderView(app));
    const SimSurface& right = sim.surfaces.at(app.render.rightBackgroundSurface);
    // The right pad is 1.2 pad sizes wide and 1.25 high: 300 gives 360 x 375.
    EXPECT_EQ(right.width, 360);
    EXPECT_EQ(right.height, 375);
    ASSERT_FALSE(sim.imageDraws.empty());
    // The overlay must be the last draw, or a later image would cover it. It reaches 3 pixels past
    // every edge: 360 + 6 = 366 and 375 + 6 = 381.
    const ImageDraw& wr = sim.imageDraws.back();
    EXPECT_EQ(wr.target, app.render.rightBackgroundSurface);
    EXPECT_EQ(wr.image, app.render.images[ImageWR].image);
    EXPECT_EQ((std::vector<int>{wr.x, wr.y, wr.w, wr.h}), (std::vector<int>{-3, -3, 366, 381}));
}

TEST_F(Composition, PressMarksChooseThePressedImagesOfTheirControls)
{
    setUpSurfaces();
    ControlState& c = app.controls;
    struct Case {
        const char* what;
        std::function<void()> raise;
        int slot;
    };
    const Case cases[] = {
        {"Lbt", [&] { c.leftPressMarks[1] = true; }, ImagePushLbt},
        {"up-left", [&] { c.leftPressMarks[7] = true; }, ImagePushA_1_1},
        {"up", [&] { c.leftPressMarks[3] = true; }, ImagePushA_1_2},
        {"up-right", [&] { c.leftPressMarks[8] = true; }, ImagePushA_1_3},
        {"left", [&] { c.leftPressMarks[5] = true; }, ImagePushA_2_1},
        {"right", [&] { c.leftPressMarks[6] = true; }, ImagePushA_2_3},
        {"down-left", [&] { c.leftPressMarks[9] = true; }, ImagePushA_3_1},
        {"down", [&] { c.leftPressMarks[4] = true; }, ImagePushA_3_2},
        {"down-right", [&] { c.leftPressMarks[10] = true; }, ImagePushA_3_3},
        {"Sbt", [&] { c.rightPressMarks[1] = true; }, ImagePushSbt},
        {"Rbt", [&] { c.rightPressMarks[2] = true; }, ImagePushRbt},
        {"grid 1-1", [&] { c.rightPressMarks[3] = true; }, ImagePushB_1_1},
        {"grid 1-2", [&] { c.rightPressMarks[4] = true; }, ImagePushB_1_2},
        {"grid 1-3", [&] { c.rightPressMarks[5] = true; }, ImagePushB_1_3},
        {"grid 2-1", [&] { c.rightPressMarks[6] = true; }, ImagePushB_2_1},
        {"grid 2-2", [&] { c.rightPressMarks[7] = true; }, ImagePushB_2_2},
        {"grid 2-3", [&] { c.rightPressMarks[8] = true; }, ImagePushB_2_3},
        {"pads hidden", [&] { c.padsHidden = true; }, ImagePushHbt},
        {"mouse mode", [&] { c.mouseMode = true; }, ImagePushDbt},
        // Last: closing the menu again would write and re-read the options.
        {"menu open", [&] { c.menuOpen = true; }, ImagePushMN},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.padsHidden = c.mouseMode = false;
        k.raise();
        sim.imageDraws.clear();
        const bool left = layoutOf(app).pictures[static_cast<std::size_t>(k.slot)].panel == Panel::Left;
        const SimWindow& pad =
            sim.windows.at(left ? app.windows.padWindow(Panel::Left) : app.windows.padWindow(Panel::Right));
        const int presentsBefore = pad.presentCount;
        composePads(app);
        EXPECT_EQ(slotsDrawn(), std::set<int>{k.slot});
        ASSERT_EQ(sim.imageDraws.size(), 1u);
        EXPECT_EQ(sim.imageDraws[0].target, app.render.composeSurface);
        EXPECT_EQ(pad.presentCount, presentsBefore + 1) << "the pad the image is on";
    }
}

TEST_F(Composition, PressedImageShowsInTheWindowOnceAndTheMarksAreCleared)
{
    setUpSurfaces();
    composePads(app);
    const std::uint32_t background = presentedAt(app.windows.padWindow(Panel::Left), 99, 72);
    const std::uint32_t upImage = sim.images.at(app.render.images[ImagePushA_1_2].image).argb[0] & 0xFFFFFF;
    ASSERT_NE(background, upImage);

    // A mark raised in a frame that was not a composition frame shows at the next composition.
    app.controls.leftPressMarks[3] = true;
    app.controls.rightPressMarks[7] = true;
    composePads(app);
    EXPECT_EQ(presentedAt(app.windows.padWindow(Panel::Left), 99, 72), upImage);
    EXPECT_EQ(presentedAt(app.windows.padWindow(Panel::Left), 79, 52), upImage);
    EXPECT_EQ(presentedAt(app.windows.padWindow(Panel::Left), 118, 91), upImage);
    EXPECT_NE(presentedAt(app.windows.padWindow(Panel::Left), 119, 72), upImage);
    EXPECT_NE(presentedAt(app.windows.padWindow(Panel::Left), 78, 72), upImage);
    EXPECT_EQ(presentedAt(app.windows.padWindow(Panel::Right), 121, 198),
              sim.images.at(app.render.images[ImagePushB_2_2].image).argb[0] & 0xFFFFFF);
    for (int mark = PressMarks::first; mark <= PressMarks::last; ++mark) {
        EXPECT_FALSE(app.controls.leftPressMarks[mark]) << mark;
        EXPECT_FALSE(app.controls.rightPressMarks[mark]) << mark;
    }

    // ...and is gone from the following one unless pressed again.
    composePads(app);
    EXPECT_EQ(presentedAt(app.windows.padWindow(Panel::Left), 99, 72), background);
}

TEST_F(Composition, SlowRedrawScheduleShowsOnlyTheMouseModeImage)
{
    setUpSurfaces();
    for (int divisor : {19, 20, 25}) {
        SCOPED_TRACE(divisor);
        app.settings().redrawDivisor = divisor;
        app.controls.leftPressMarks.fill(1);
        app.controls.rightPressMarks.fill(1);
        app.controls.menuOpen = true;
        app.controls.padsHidden = true;
        app.controls.mouseMode = true;
        // Both pads drawn, as after a rebuild: the picture of 25 is that of 20, which would draw nothing.
        app.render.presentedPictureValid = false;
        sim.imageDraws.clear();
        composePads(app);
        if (divisor < 20) {
            EXPECT_EQ(slotsDrawn().size(), static_cast<std::size_t>(PadImageCount - 2));
        } else {
            EXPECT_EQ(slotsDrawn(), std::set<int>{ImagePushDbt});
        }
        EXPECT_FALSE(app.controls.leftPressMarks[1]) << "marks are cleared whether drawn or not";
    }
}

TEST_F(Composition, PresentsBothPadsAlwaysAndTheMenuOnlyWhileOpen)
{
    setPadSize(160);
    setUpSurfaces();
    composePads(app);
    EXPECT_EQ(sim.windows.at(app.windows.padWindow(Panel::Left)).presentedWidth, 160);
    EXPECT_EQ(sim.windows.at(app.windows.padWindow(Panel::Left)).presentedHeight, 200);
    EXPECT_EQ(sim.windows.at(app.windows.padWindow(Panel::Right)).presentedWidth, 192);
    EXPECT_EQ(sim.windows.at(app.windows.menuWindow).presentedWidth, 0);
    app.controls.menuOpen = true;
    composePads(app);
    EXPECT_EQ(sim.windows.at(app.windows.menuWindow).presentedWidth, 650);
    EXPECT_EQ(sim.windows.at(app.windows.menuWindow).presentedHeight, 650);
}

TEST_F(Composition, MissingImageFileLeavesItsSlotTriedButNeverDrawn)
{
    copyShippedArt();
    std::filesystem::remove(dir.path() / "sys/img/PushB_2_2.png");
    renderSetup(renderView(app));
    rebuildPadBackgrounds(renderView(app));
    const PadImage& missing = app.render.images[ImagePushB_2_2];
    EXPECT_TRUE(missing.loaded);
    EXPECT_EQ(missing.image, 0u);
#if PADLY_HAVE_PNG
    EXPECT_NE(app.render.images[ImagePushB_2_1].image, 0u);
#endif
    composePads(app);
    const std::vector<std::uint32_t> idle = sim.windows.at(app.windows.padWindow(Panel::Right)).presented;
    app.controls.rightPressMarks[7] = true;
    composePads(app);
    EXPECT_EQ(sim.windows.at(app.windows.padWindow(Panel::Right)).presented, idle);
#if PADLY_HAVE_PNG
    app.controls.rightPressMarks[6] = true;
    composePads(app);
    EXPECT_NE(sim.windows.at(app.windows.padWindow(Panel::Right)).presented, idle) << "a present image still shows";
#endif
}

TEST_F(Composition, ReloadingASlotReleasesTheImageItHeld)
{
    copyShippedArt();
    loadPadImage(renderView(app), "sys/img/PushLbt.png", ImagePushLbt);
    const ImageHandle first = app.render.images[ImagePushLbt].image;
#if PADLY_HAVE_PNG
    ASSERT_NE(first, 0u);
#endif
    loadPadImage(renderView(app), "sys/img/PushLbt.png", ImagePushLbt);
    EXPECT_TRUE(app.render.images[ImagePushLbt].loaded);
    // The old handle must be gone from the simulator, not merely replaced in the slot. This also
    // holds without PNG support, where first is 0.
    EXPECT_EQ(sim.images.count(first), 0u);
    const std::size_t held = sim.images.size();
    // This test does not call renderSetup, so the reloaded slot is the only one that can hold an
    // image: one if the file could be read, none otherwise.
    EXPECT_EQ(held, app.render.images[ImagePushLbt].image ? 1u : 0u);
    // PadImageCount is one past the last slot and -1 one before the first, so both ends of the
    // range are tried.
    loadPadImage(renderView(app), "sys/img/WL.png", PadImageCount); // no such slot: nothing happens
    loadPadImage(renderView(app), "sys/img/WL.png", -1);
    EXPECT_EQ(sim.images.size(), held);
}

TEST_F(Composition, LayoutEditRemakesThePadSurfacesAtTheNewSizeWithoutLeaking)
{
    renderSetup(renderView(app));
    const std::size_t surfacesBefore = sim.surfaces.size();
    setPadSize(240);
    remakePadSurfaces(renderView(app));
    // An equal count shows that each surface replaced was also released.
    EXPECT_EQ(sim.surfaces.size(), surfacesBefore);
    struct Case {
        SurfaceHandle surface;
        int width, height;
    };
    // A reference, so the handles read through it are those current at that moment, after the
    // remake here and after the release further down.
    const RenderState& r = app.render;
    // At pad size 240 the right pad is 288 x 300 and the left 240 x 300. The compose surface takes
    // the larger width because both pads are drawn on it in turn.
    for (const Case& c : {Case{r.composeSurface, 288, 300}, Case{r.leftBackgroundSurface, 240, 300},
                          Case{r.rightBackgroundSurface, 288, 300}}) {
        const SimSurface& s = sim.surfaces.at(c.surface);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
    }
    // The stretch mode belongs to a surface, so the new backgrounds must have it set as well.
    EXPECT_TRUE(sim.surfaces.at(r.leftBackgroundSurface).colorOnColor);
    EXPECT_TRUE(sim.surfaces.at(r.rightBackgroundSurface).colorOnColor);

    // Releasing must also zero the handles, so that none is left naming a surface that no longer
    // exists.
    releaseRenderSurfaces(renderView(app));
    for (SurfaceHandle gone : {r.composeSurface, r.menuSurface, r.leftSkinPart, r.rightSkinPart})
        EXPECT_EQ(gone, 0u);
    // The menu's surfaces exist only while it is open.
    EXPECT_EQ(sim.surfaces.size(), surfacesBefore - 3);
}

TEST_F(Composition, UnchangedPictureIsNotCopiedIntoTheWindowsAgainButEveryChangeIs)
{
    setUpSurfaces();
    SimWindow& left = sim.windows.at(app.windows.padWindow(Panel::Left));
    SimWindow& right = sim.windows.at(app.windows.padWindow(Panel::Right));
    composePads(app);
    ASSERT_EQ(left.presentCount, 1);

    // Idle compositions draw nothing new.
    for (int i = 0; i < 10; ++i)
        composePads(app);
    EXPECT_EQ(left.presentCount, 1);
    EXPECT_EQ(right.presentCount, 1);

    // Each change is made again before the second composition where it is a state that lasts (a button held
    // raises its mark in every frame); a rebuild is made once. A change shows on the pad its images are on, and
    // only that pad is presented again; a rebuild or new surfaces present both.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool lasting;
        int leftPresents, rightPresents;
    };
    ControlState& c = app.controls;
    const Case cases[] = {
        {"a grid button held", [&] { c.rightPressMarks[GridMark_1_2] = true; }, true, 0, 1},
        {"the button let go", [] {}, true, 0, 1},
        {"a direction held", [&] { c.leftPressMarks[UpMark] = true; }, true, 1, 0},
        {"a direction and a grid button held",
         [&] {
             c.leftPressMarks[DownMark] = true;
             c.rightPressMarks[GridMark_2_3] = true;
         },
         true, 1, 1},
        {"both let go", [] {}, true, 1, 1},
        {"mouse mode on", [&] { c.mouseMode = true; }, true, 1, 0},
        {"pads hidden", [&] { c.padsHidden = true; }, true, 0, 1},
        {"a background rebuild", [&] { rebuildPadBackgrounds(renderView(app)); }, false, 1, 1},
        {"new surfaces",
         [&] {
             remakePadSurfaces(renderView(app));
             rebuildPadBackgrounds(renderView(app));
         },
         false, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int leftBefore = left.presentCount, rightBefore = right.presentCount;
        k.change();
        composePads(app);
        EXPECT_EQ(left.presentCount, leftBefore + k.leftPresents);
        EXPECT_EQ(right.presentCount, rightBefore + k.rightPresents);
        if (k.lasting)
            k.change();
        composePads(app);
        EXPECT_EQ(left.presentCount, leftBefore + k.leftPresents) << "the same picture again";
        EXPECT_EQ(right.presentCount, rightBefore + k.rightPresents) << "the same picture again";
    }
}

TEST_F(Composition, APadPresentedAloneLeavesTheOtherPadShowingWhatItShowed)
{
    setUpSurfaces();
    const SimWindow& left = sim.windows.at(app.windows.padWindow(Panel::Left));
    const SimWindow& right = sim.windows.at(app.windows.padWindow(Panel::Right));
    ControlState& c = app.controls;
    composePads(app);
    const std::vector<std::uint32_t> leftIdle = left.presented, rightIdle = right.presented;
    EXPECT_EQ(rightIdle, sim.surfaces.at(app.render.rightBackgroundSurface).pixels) << "at rest, the background";

    c.leftPressMarks[UpMark] = true;
    composePads(app);
    const std::vector<std::uint32_t> leftUp = left.presented;
    EXPECT_NE(leftUp, leftIdle);
    EXPECT_EQ(right.presented, rightIdle);

    // A grid button while Up is held: the right pad shows it, the left pad still shows Up pressed.
    c.leftPressMarks[UpMark] = true;
    c.rightPressMarks[GridMark_2_2] = true;
    composePads(app);
    const std::vector<std::uint32_t> rightGrid = right.presented;
    EXPECT_NE(rightGrid, rightIdle);
    EXPECT_EQ(left.presented, leftUp);

    // Up let go with the grid button still held, then the grid button: each pad is drawn from its background
    // again, and both look as they did at rest.
    c.rightPressMarks[GridMark_2_2] = true;
    composePads(app);
    EXPECT_EQ(left.presented, leftIdle);
    EXPECT_EQ(right.presented, rightGrid);
    composePads(app);
    EXPECT_EQ(left.presented, leftIdle);
    EXPECT_EQ(right.presented, rightIdle);

    // Both pads changed in one composition, drawn one after the other on the one compose surface: each shows
    // its own picture and nothing of the other's.
    c.leftPressMarks[UpMark] = true;
    c.rightPressMarks[GridMark_2_2] = true;
    composePads(app);
    EXPECT_EQ(left.presented, leftUp);
    EXPECT_EQ(right.presented, rightGrid);
    EXPECT_EQ(presentedAt(app.windows.padWindow(Panel::Right), 99, 72),
              surfaceAt(app.render.rightBackgroundSurface, 99, 72))
        << "where the left pad shows Up pressed, the right pad shows its own background";
}

TEST_F(Composition, TheMenusEditGuideShowsOverItsOwnPadOnlyWhileTheMenuIsDrawn)
{
    constexpr std::uint32_t GuidePixel = 0x525150;
    setUpSurfaces();
    app.settings().deadZone = 20; // the dead corners cover the whole direction pad
    app.menu.editGuide = GuideDeadZone;
    const WindowHandle left = app.windows.padWindow(Panel::Left), right = app.windows.padWindow(Panel::Right);
    const int belowStrip = layoutOf(app).sizes.quarterPad + 10;
    composePads(app);
    EXPECT_NE(presentedAt(left, 10, belowStrip), GuidePixel) << "no guide while the menu is closed";

    app.controls.menuOpen = true;
    composePads(app);
    EXPECT_EQ(presentedAt(left, 10, belowStrip), GuidePixel);
    EXPECT_EQ(presentedAt(left, 100, belowStrip + 50), GuidePixel);
    EXPECT_NE(presentedAt(right, 10, belowStrip), GuidePixel) << "the right pad is drawn after the left's guide";
    EXPECT_NE(presentedAt(right, 100, belowStrip + 50), GuidePixel);

    // The overlap's bands are the grid's: on the right pad, and the left pad is drawn without the zones.
    app.menu.editGuide = GuideOverlap;
    composePads(app);
    EXPECT_EQ(presentedAt(right, 5, layoutOf(app).sizes.quarterPad), GuidePixel);
    EXPECT_NE(presentedAt(left, 10, belowStrip), GuidePixel);
}

TEST_F(Composition, AnUnchangedPictureIsPresentedAgainOnlyWhenTheSystemDroppedTheWindowsContent)
{
    setUpSurfaces();
    const SimWindow& left = sim.windows.at(app.windows.padWindow(Panel::Left));
    const SimWindow& right = sim.windows.at(app.windows.padWindow(Panel::Right));
    composePads(app);
    for (int i = 0; i < 500; ++i)
        composePads(app);
    EXPECT_EQ(left.presentCount, 1);
    // The system dropped the content (the window procedure's WM_PAINT): both pads are presented again, once.
    app.render.presentedPictureValid = false;
    composePads(app);
    composePads(app);
    EXPECT_EQ(left.presentCount, 2);
    EXPECT_EQ(right.presentCount, 2);
}

TEST_F(Composition, AnOpenMenuAndThePadsArePresentedOnlyWhenWhatTheyShowChanged)
{
    setUpSurfaces();
    composePads(app);
    const SimWindow& menu = sim.windows.at(app.windows.menuWindow);
    const SimWindow& left = sim.windows.at(app.windows.padWindow(Panel::Left));
    const SimWindow& right = sim.windows.at(app.windows.padWindow(Panel::Right));
    // The menu's whole presentations and those of a part, the pads'.
    auto counts = [&] {
        return std::vector<int>{menu.presentCount, menu.areaPresentCount, left.presentCount, right.presentCount};
    };
    app.controls.menuOpen = true;
    formatMenuTexts(menuContext(app));
    for (int i = 0; i < 50; ++i)
        composePads(app);
    EXPECT_EQ(counts(), (std::vector<int>{1, 0, 2, 2})) << "the opening draws the menu and both pads once";
    // A value the menu shows, with no guide on the pads: the value's box in the menu alone.
    app.settings().leftPadX += 1;
    formatMenuTexts(menuContext(app));
    composePads(app);
    composePads(app);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(menu.lastPresentedArea, app.menu.menuCellRects[valueText(&Settings::leftPadX)]);
    // A guide: the pads alone.
    app.menu.editGuide = GuideDeadZone;
    composePads(app);
    composePads(app);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 3, 3}));
    // A value while it shows: its box in the menu, and both pads (the guides follow the values).
    app.settings().deadZone += 1;
    formatMenuTexts(menuContext(app));
    composePads(app);
    composePads(app);
    EXPECT_EQ(counts(), (std::vector<int>{1, 2, 4, 4}));
    // The system dropped the menu's content (its WM_PAINT): the whole menu alone, once.
    app.render.menuPresentPending = true;
    composePads(app);
    composePads(app);
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 4, 4}));
}

} // namespace
} // namespace padly
