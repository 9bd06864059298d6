// The simulated platform loads bitmap files of every kind LoadImageW reads, pixel for pixel, and refuses
// damaged ones of each kind without reading past them.
#include "bmp_writer.h"
#include "platform/sim/sim_bmp.h"
#include "platform/sim/sim_platform.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace padly {
namespace {

using test::BmpKind;

bool sixteenBits(BmpKind kind)
{
    return kind == BmpKind::Bits16 || kind == BmpKind::Bits16Masks || kind == BmpKind::Bits16V4;
}

// A 5- or 6-bit channel widened to 8 bits may fill its low bits (0xF8 read as 0xFF) or leave them clear;
// every other kind gives its colours exactly.
bool sameColour(std::uint32_t got, std::uint32_t want, bool widened)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int g = static_cast<int>(got >> shift & 0xFF), w = static_cast<int>(want >> shift & 0xFF);
        if (widened ? (g < w || g > w + 7) : g != w)
            return false;
    }
    return true;
}

TEST(SimBitmap, LoadsEveryKindLoadImageReadsPixelForPixel)
{
    for (const test::BmpFixture& f : test::bmpFixtures()) {
        SCOPED_TRACE(f.name);
        std::vector<std::uint32_t> shows;
        const std::string bytes = test::writeBmp(f.kind, &shows);
        test::TempDir dir;
        dir.write("sys/skin/picture.bmp", bytes);
        SimPlatform sim;
        sim.root = dir.path();
        int width = 0, height = 0;
        const SurfaceHandle surface = sim.loadBitmapFile("sys/skin/picture.bmp", 0, width, height);
        ASSERT_NE(surface, 0u);
        ASSERT_EQ(width, test::bmpwriter::Width);
        ASSERT_EQ(height, test::bmpwriter::Height);
        const std::vector<std::uint32_t>& pixels = sim.surfaces.at(surface).pixels;
        ASSERT_EQ(pixels.size(), shows.size());
        for (std::size_t i = 0; i < shows.size(); ++i)
            EXPECT_TRUE(sameColour(pixels[i], shows[i], sixteenBits(f.kind)))
                << "pixel " << i % width << ", " << i / width << ": " << std::hex << pixels[i] << " for " << shows[i];
    }
}

TEST(SimBitmap, RefusesEveryKindCutShortOrWithItsPixelsOutsideTheFile)
{
    for (const test::BmpFixture& f : test::bmpFixtures()) {
        SCOPED_TRACE(f.name);
        const std::string bytes = test::writeBmp(f.kind);
        const std::uint32_t pixelOffset = static_cast<unsigned char>(bytes[10]) |
                                          static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[11])) << 8;
        SimImage image;
        ASSERT_TRUE(decodeBmp(bytes, image));
        // Cut inside the headers, the palette and the pixels, and inside the last row's data (the padding
        // after it, up to 3 bytes, may be missing).
        for (std::size_t cut : {std::size_t(0), std::size_t(13), std::size_t(20), std::size_t(pixelOffset - 1),
                                std::size_t(pixelOffset), std::size_t(pixelOffset + 5), bytes.size() - 4}) {
            if (cut >= bytes.size())
                continue;
            SimImage cutImage;
            EXPECT_FALSE(decodeBmp(bytes.substr(0, cut), cutImage)) << "cut at " << cut << " of " << bytes.size();
        }
        std::string outside = bytes;
        outside[10] = static_cast<char>(0xF0);
        outside[13] = static_cast<char>(0x7F);
        EXPECT_FALSE(decodeBmp(outside, image));
    }
}

} // namespace
} // namespace padly
