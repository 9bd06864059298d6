// Scaling a decoded picture to the size it is drawn at: area averages when shrinking, bilinear when
// enlarging, always in premultiplied colours, so that nothing darkens at the edges of the opaque parts.
#include "platform/image_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace padly {
namespace {

DecodedImage picture(int width, int height, const std::vector<std::uint32_t>& argb)
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.argb = argb;
    return image;
}

std::vector<std::uint32_t> scaled(const DecodedImage& image, int width, int height)
{
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height, 0xDEADBEEF);
    EXPECT_TRUE(scaleImage(image, width, height, out.data()));
    return out;
}

std::uint32_t grey(std::uint32_t v)
{
    return 0xFF000000u | v << 16 | v << 8 | v;
}

TEST(ImageScale, AUniformPictureStaysUniformAtEverySizeEdgesIncluded)
{
    // Straight alpha 0x80 of (255, 64, 2): premultiplied (128, 32, 1).
    for (std::uint32_t colour : {0xFF336699u, 0x80FF4002u}) {
        const DecodedImage image = picture(7, 5, std::vector<std::uint32_t>(35, colour));
        const std::uint32_t expected = colour == 0xFF336699u ? 0xFF336699u : 0x80802001u;
        for (int width = 1; width <= 23; ++width) {
            for (int height = 1; height <= 17; ++height) {
                const std::vector<std::uint32_t> out = scaled(image, width, height);
                for (std::size_t i = 0; i < out.size(); ++i)
                    ASSERT_EQ(out[i], expected) << width << " x " << height << ", pixel " << i % width << ","
                                                << i / width << std::hex << " is " << out[i];
            }
        }
    }
}

TEST(ImageScale, HalvingAveragesEachTwoByTwoBlockExactly)
{
    std::vector<std::uint32_t> checker;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            checker.push_back((x + y) % 2 ? 0xFF0A141Eu : 0xFF323C46u); // (10, 20, 30) and (50, 60, 70)
    for (std::uint32_t p : scaled(picture(8, 6, checker), 4, 3))
        EXPECT_EQ(p, 0xFF1E2832u); // (30, 40, 50)

    // Opaque white and transparent black: half white, premultiplied (127.5 rounds up).
    EXPECT_EQ(scaled(picture(2, 2, {0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu}), 1, 1)[0], 0x80808080u);
}

TEST(ImageScale, AShrinkByAnUnevenRatioWeighsEachSourcePixelByWhatItCovers)
{
    // Three pixels into two: the middle one is half in each.
    const std::vector<std::uint32_t> out = scaled(picture(3, 1, {grey(0), grey(90), grey(180)}), 2, 1);
    EXPECT_EQ(out[0], grey(30));
    EXPECT_EQ(out[1], grey(150));
}

TEST(ImageScale, AHalfTransparentPixelComesOutPremultiplied)
{
    for (int side : {1, 3}) {
        for (std::uint32_t p : scaled(picture(1, 1, {0x80FF0000u}), side, side))
            EXPECT_EQ(p, 0x80800000u) << side;
    }
    // Same size: each pixel premultiplied and nothing else.
    const std::vector<std::uint32_t> out = scaled(picture(2, 1, {0x40C8FF10u, 0x00FFFFFFu}), 2, 1);
    EXPECT_EQ(out[0], 0x40324004u);
    EXPECT_EQ(out[1], 0u);
}

TEST(ImageScale, ATransparentPixelsColourNeverShowsAtTheEdgeOfAnOpaqueOne)
{
    // Opaque green beside transparent red: at any size no red, and the green never darker than its alpha
    // (premultiplied green equal to alpha everywhere).
    const DecodedImage image = picture(2, 2, {0xFF00FF00u, 0x00FF0000u, 0x00FF0000u, 0xFF00FF00u});
    for (int side : {1, 3, 4, 7}) {
        for (std::uint32_t p : scaled(image, side, side)) {
            EXPECT_EQ(p >> 16 & 0xFF, 0u) << side << std::hex << " " << p;
            EXPECT_EQ(p >> 8 & 0xFF, p >> 24) << side << std::hex << " " << p;
        }
    }
}

TEST(ImageScale, OneRowAndOneColumnTargetsAverageWholeColumnsAndRows)
{
    std::vector<std::uint32_t> ramp; // grey 10 x + 40 y
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ramp.push_back(grey(static_cast<std::uint32_t>(10 * x + 40 * y)));
    const DecodedImage image = picture(4, 4, ramp);
    const std::vector<std::uint32_t> column = scaled(image, 1, 4);
    const std::vector<std::uint32_t> row = scaled(image, 4, 1);
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(column[i], grey(15 + 40 * i)) << i;
        EXPECT_EQ(row[i], grey(10 * i + 60)) << i;
    }
    EXPECT_EQ(scaled(image, 1, 1)[0], grey(75));
    // And the other way: a single row stretched into a tall picture keeps its columns.
    const std::vector<std::uint32_t> tall = scaled(picture(3, 1, {grey(0), grey(90), grey(180)}), 3, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(tall[static_cast<std::size_t>(y * 3 + x)], grey(static_cast<std::uint32_t>(90 * x)));
}

TEST(ImageScale, EnlargingInterpolatesBetweenPixelCentresAndHoldsTheEdges)
{
    // Two pixels into four: target centres at source positions -0.25 (held at 0), 0.25, 0.75, 1.25 (held).
    const std::vector<std::uint32_t> out = scaled(picture(2, 1, {grey(0), grey(200)}), 4, 1);
    EXPECT_EQ(out[0], grey(0));
    EXPECT_EQ(out[1], grey(50));
    EXPECT_EQ(out[2], grey(150));
    EXPECT_EQ(out[3], grey(200));
    // In both directions at once: the middle of a 2 x 2 picture drawn at 4 x 4.
    const std::vector<std::uint32_t> square = scaled(picture(2, 2, {grey(0), grey(200), grey(200), grey(0)}), 4, 4);
    EXPECT_EQ(square[0], grey(0));
    EXPECT_EQ(square[1 * 4 + 1], grey(75)); // (0 * 9 + 200 * 3 + 200 * 3 + 0 * 1) / 16
    EXPECT_EQ(square[3], grey(200));
}

TEST(ImageScale, ImpossibleSizesAndEmptyPicturesAreRefused)
{
    const DecodedImage image = picture(2, 1, {grey(0), grey(1)});
    std::vector<std::uint32_t> out(4, 7);
    EXPECT_FALSE(scaleImage(image, 0, 1, out.data()));
    EXPECT_FALSE(scaleImage(image, 1, -1, out.data()));
    EXPECT_FALSE(scaleImage(image, MaxScaledSide + 1, 1, out.data()));
    EXPECT_FALSE(scaleImage(DecodedImage{}, 1, 1, out.data()));
    EXPECT_FALSE(scaleImage(picture(2, 2, {grey(0)}), 1, 1, out.data())); // fewer pixels than its sides say
    EXPECT_EQ(out, std::vector<std::uint32_t>(4, 7));
}

} // namespace
} // namespace padly
