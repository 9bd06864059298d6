// Pictures whose header declares a side above 2048 pixels are skipped like missing files: the program
// draws them at a few hundred pixels, and decoded they would take gigabytes.
#include "platform/sim/sim_platform.h"
#include "platform/sim/sim_png.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace padly {
namespace {

// Little-endian, the value's bytes first and zeros after them (the six header fields from offset 34 at once).
void put(std::string& b, std::size_t at, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i, v >>= 8)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>(v & 0xFF);
}

// An uncompressed 24-bit bitmap of grey pixels; a negative height is a top-down file.
std::string bmp(int width, int height)
{
    const std::uint32_t rows = static_cast<std::uint32_t>(height < 0 ? -height : height);
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    std::string b(54 + stride * rows, '\x80');
    b[0] = 'B';
    b[1] = 'M';
    put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
    put(b, 6, 0, 4);
    put(b, 10, 54, 4);
    put(b, 14, 40, 4);
    put(b, 18, static_cast<std::uint32_t>(width), 4);
    put(b, 22, static_cast<std::uint32_t>(height), 4);
    put(b, 26, 1, 2);
    put(b, 28, 24, 2);
    put(b, 30, 0, 4);
    put(b, 34, 0, 24);
    return b;
}

TEST(SimImageSize, APictureDeclaringASideAbove2048IsSkippedLikeAMissingFile)
{
    struct Case {
        bool png;
        int width;
        int height;
        bool loads;
    };
    const Case cases[] = {
        {true, 2048, 1, true},   {true, 2049, 1, false},  {true, 1, 2049, false},  {false, 2048, 2, true},
        {false, 2049, 1, false}, {false, 1, 2049, false}, {false, 3, -2048, true}, {false, 3, -2049, false},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::string(c.png ? "PNG " : "BMP ") + std::to_string(c.width) + " x " + std::to_string(c.height);
        test::TempDir dir;
        SimPlatform sim;
        sim.root = dir.path();
        if (c.png) {
            SurfaceHandle picture = sim.createSurface(0, c.width, c.height);
            ASSERT_TRUE(saveSurfacePng(sim, picture, (dir.path() / "picture.png").string())) << what;
            const ImageHandle image = sim.loadImage("picture.png");
            EXPECT_EQ(image != 0, c.loads) << what;
            if (image != 0) {
                EXPECT_EQ(sim.images.at(image).width, c.width) << what;
            }
        } else {
            dir.write("picture.bmp", bmp(c.width, c.height));
            int width = -1, height = -1;
            const SurfaceHandle surface = sim.loadBitmapFile("picture.bmp", 0, width, height);
            EXPECT_EQ(surface != 0, c.loads) << what;
            EXPECT_EQ(width, c.loads ? c.width : 0) << what;
        }
    }
}

} // namespace
} // namespace padly
