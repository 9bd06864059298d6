// A layout file read through the real platform's files by the Windows build of the TOML parser.
#include "win32_fixture.h"

#include "config/layout_file.h"

namespace padly::test {
namespace {

using LayoutFileTest = Win32Test;

TEST_F(LayoutFileTest, ALayoutIsReadWithItsValuesTheirLinesAndItsWarnings)
{
    WorkingFolder folder;
    folder.write("sys/layouts/mine.toml",
                 "# Mine\r\n[[control]]\r\nanchor = \"bottom-right\"\r\nx = 500\r\n"
                 "keys = \"CTRL s\"\r\nlabel = \"Sauver \xc3\xa9\xc2\xa7\"\r\nopacity = 300\r\n");
    const LayoutFile file = readLayoutFile(*platform, "sys/layouts/mine.toml");
    ASSERT_EQ(file.controls.size(), 1u);
    const LayoutControl& c = file.controls[0];
    EXPECT_EQ(c.line, 2);
    EXPECT_EQ(c.anchor.value, LayoutAnchor::BottomRight);
    EXPECT_EQ(c.x.value, 500);
    EXPECT_EQ(c.x.line, 4);
    // 17 is the virtual key of CTRL and 83 that of S; the small s in the file gives the same key
    // as a capital.
    EXPECT_EQ(c.keys.value, (std::vector<int>{17, 83}));
    EXPECT_EQ(c.label.value, "Sauver \xc3\xa9\xc2\xa7");
    ASSERT_EQ(file.warnings.size(), 1u);
    EXPECT_EQ(file.warnings[0].line, 7);
    EXPECT_EQ(file.warnings[0].text, "opacity 300 is out of range, 255 used");

    std::string bytes;
    ASSERT_TRUE(platform->readFile("sys/layouts/mine.toml", bytes));
    std::string out;
    // The x line is changed where it stands. The file has no y, width or height, so these are
    // added right after it. The rest keeps its bytes, even the opacity of 300 that reading warned
    // about.
    ASSERT_TRUE(spliceControlBox(bytes, 0, {480, 20, 90, 90}, out));
    EXPECT_EQ(out, "# Mine\r\n[[control]]\r\nanchor = \"bottom-right\"\r\nx = 480\r\ny = 20\r\nwidth = 90\r\n"
                   "height = 90\r\nkeys = \"CTRL s\"\r\nlabel = \"Sauver \xc3\xa9\xc2\xa7\"\r\nopacity = 300\r\n");

    const LayoutFile broken = readLayoutText("[[control]]\r\nanchor = \"top\r\n");
    EXPECT_TRUE(broken.controls.empty());
    ASSERT_EQ(broken.warnings.size(), 1u);
    EXPECT_EQ(broken.warnings[0].line, 2);
}

} // namespace
} // namespace padly::test
