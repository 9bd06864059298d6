// The skin's two parts, from which the pad backgrounds are stretched: held only while a rebuild may need them
// from frame to frame (a menu session), cut again from the skin for any other rebuild.
#include "app/app.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "support/shipped_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace padly {
namespace {

constexpr int PadSizeLine = 9; // counted from 0

struct Running : test::ShippedProgram {
    std::vector<std::uint32_t> pixels(SurfaceHandle surface) const { return sim.surfaces.at(surface).pixels; }
    bool partsHeld() const { return app.render.leftSkinPart != 0 && app.render.rightSkinPart != 0; }
};

TEST(SkinParts, GoOnceTheBackgroundsAreBuiltAndAreCutAgainForEachRebuild)
{
    Running r;
    r.start();
    ASSERT_TRUE(r.app.loop.backgroundsBuilt);
    EXPECT_FALSE(r.partsHeld()) << "released once the first frame built the backgrounds";
    const std::vector<std::uint32_t> left = r.pixels(r.app.render.leftBackgroundSurface);
    const std::vector<std::uint32_t> right = r.pixels(r.app.render.rightBackgroundSurface);
    const std::size_t surfaces = r.sim.surfaces.size();

    // Options saved with a larger pad: the backgrounds are made anew at its size, from parts cut again, as a
    // program started with that size draws them.
    const std::string larger = test::withLine(r.defaults, PadSizeLine, "360");
    r.sim.writeFileInPlace("sys/options.txt", larger);
    r.frames(100);
    ASSERT_EQ(r.app.settings().padSize, 360);
    EXPECT_FALSE(r.partsHeld());
    Running fresh;
    fresh.dir.write("sys/options.txt", larger);
    fresh.start();
    ASSERT_EQ(fresh.app.settings().padSize, 360);
    EXPECT_EQ(r.pixels(r.app.render.leftBackgroundSurface), fresh.pixels(fresh.app.render.leftBackgroundSurface));
    EXPECT_EQ(r.pixels(r.app.render.rightBackgroundSurface), fresh.pixels(fresh.app.render.rightBackgroundSurface));

    // And back: the first size's backgrounds again, and no surface left behind.
    r.sim.writeFileInPlace("sys/options.txt", r.defaults);
    r.frames(100);
    ASSERT_EQ(r.app.settings().padSize, 300);
    EXPECT_FALSE(r.partsHeld());
    EXPECT_EQ(r.pixels(r.app.render.leftBackgroundSurface), left);
    EXPECT_EQ(r.pixels(r.app.render.rightBackgroundSurface), right);
    EXPECT_EQ(r.sim.surfaces.size(), surfaces);

    // The pads still work.
    r.expectGridTopLeftPlays();
}

TEST(SkinParts, AMenuSessionHoldsThemUntilItEnds)
{
    Running r;
    r.start();
    r.tapMenuButton();
    ASSERT_TRUE(r.app.controls.menuOpen);
    // The menu's edits rebuild the backgrounds from frame to frame.
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        r.app.loop.fullRedraw = true;
        r.frames(2);
        EXPECT_TRUE(r.partsHeld()) << rebuild;
    }
    r.tapCloseCell();
    ASSERT_FALSE(r.app.controls.menuOpen);
    r.frames(2);
    EXPECT_FALSE(r.partsHeld());
}

} // namespace
} // namespace padly
