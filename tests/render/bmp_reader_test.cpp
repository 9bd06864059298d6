// The model reads bitmap files as LoadImageW does for our skins and menu picture, and refuses anything it
// cannot read safely.
#include "platform/sim/sim_bmp.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace padly {
namespace {

using test::makeBmp;

// Red grows by 40 a column and green by 30 a row, so a flipped, mirrored or shifted picture gives
// wrong colours. pattern(1, 0) is 0x28005A. Keep x to 6 and y to 8 at most, or a product outgrows
// its byte.
std::uint32_t pattern(int x, int y)
{
    return static_cast<std::uint32_t>((x * 40) << 16 | (y * 30) << 8 | 0x5A);
}

// Writes v lowest byte first, the order of BMP header fields. It overwrites in place, so the four
// bytes from at must already exist.
void put32At(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        s[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

TEST(BitmapReader, ReadsEveryLayoutWithRowsTheRightWayUp)
{
    struct Case {
        int width, height, bits;
        bool topDown;
    };
    // Width 3 at 24 bits needs row padding; 1 x 1 is the smallest picture.
    const Case cases[] = {{3, 2, 24, false}, {3, 2, 24, true}, {5, 4, 32, false}, {5, 4, 32, true}, {1, 1, 24, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " bits " << c.bits << " topDown "
                                        << c.topDown);
        SimImage image;
        ASSERT_TRUE(decodeBmp(makeBmp(c.width, c.height, c.bits, c.topDown, pattern), image));
        // The sizes are asserted before the loop because they are what makes its indices valid.
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        // Expected rows run from the top whichever way the file stores them, and alpha is 0xFF
        // although pattern leaves it at zero.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(image.argb[static_cast<std::size_t>(y) * c.width + x], 0xFF000000u | pattern(x, y));
    }
}

TEST(BitmapReader, RefusesDamagedOrUnsupportedFilesWithoutReadingPastThem)
{
    const std::string good = makeBmp(4, 3, 24, false, pattern);
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
    };
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"not a bitmap", [&] { return "PK" + good.substr(2); }},
        {"header cut short", [&] { return good.substr(0, 30); }},
        {"pixels cut short", [&] { return good.substr(0, good.size() - 1); }},
        {"zero width",
         [&] {
             auto s = good;
             put32At(s, 18, 0);
             return s;
         }},
        {"zero height",
         [&] {
             auto s = good;
             put32At(s, 22, 0);
             return s;
         }},
        {"negative width",
         [&] {
             auto s = good;
             put32At(s, 18, static_cast<std::uint32_t>(-4));
             return s;
         }},
        {"most negative height",
         [&] {
             auto s = good;
             put32At(s, 22, 0x80000000u);
             return s;
         }},
        {"wider than 8192",
         [&] {
             auto s = good;
             put32At(s, 18, 8193);
             return s;
         }},
        {"taller than 8192 top-down",
         [&] {
             auto s = good;
             put32At(s, 22, static_cast<std::uint32_t>(-8193));
             return s;
         }},
        {"huge sides whose size overflows 32 bits",
         [&] {
             auto s = good;
             put32At(s, 18, 0x7FFFFFFF);
             put32At(s, 22, 0x7FFFFFFF);
             return s;
         }},
        {"8 bits a pixel without the palette",
         [&] {
             auto s = good;
             s[28] = 8;
             return s;
         }},
        {"run-length compressed 24-bit pixels",
         [&] {
             auto s = good;
             put32At(s, 30, 1);
             return s;
         }},
        {"pixel data offset past the end",
         [&] {
             auto s = good;
             put32At(s, 10, 0xFFFFFFF0u);
             return s;
         }},
        {"pixel data offset inside the header",
         [&] {
             auto s = good;
             put32At(s, 10, 20);
             return s;
         }},
        {"header size larger than the file",
         [&] {
             auto s = good;
             put32At(s, 14, 0x10000);
             return s;
         }},
        {"header size too small",
         [&] {
             auto s = good;
             put32At(s, 14, 12);
             return s;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimImage image;
        EXPECT_FALSE(decodeBmp(c.bytes(), image));
    }
}

TEST(BitmapReader, ReadsThirtyTwoBitFilesWithTheChannelMasksTheyState)
{
    std::string bytes = makeBmp(2, 2, 32, false, pattern);
    put32At(bytes, 30, 3); // BI_BITFIELDS, masks right after the 40-byte header
    std::string masks(12, '\0');
    put32At(masks, 0, 0xFF0000);
    put32At(masks, 4, 0xFF00);
    put32At(masks, 8, 0xFF);
    bytes.insert(54, masks);
    put32At(bytes, 10, 54 + 12);
    SimImage image;
    ASSERT_TRUE(decodeBmp(bytes, image));
    EXPECT_EQ(image.argb[1], 0xFF000000u | pattern(1, 0));

    // Red and blue swapped: the same bytes give the other picture.
    std::string swapped = bytes;
    put32At(swapped, 54, 0xFF);
    put32At(swapped, 62, 0xFF0000);
    ASSERT_TRUE(decodeBmp(swapped, image));
    const std::uint32_t p = pattern(1, 0);
    EXPECT_EQ(image.argb[1], 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF));
}

} // namespace
} // namespace padly
