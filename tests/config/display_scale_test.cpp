// The lengths of the options file at the display's scale: read as 1/96 inch and held in pixels, written back
// in the file's units, and never drifting when nobody changed them.
#include "config/display_scale.h"
#include "config/options_table.h"
#include "options_fixture.h"

#include <string>
#include <vector>

namespace padly::test {
namespace {

TEST(DisplayScale, RoundsLengthsToTheNearestPixelAndBack)
{
    struct Case {
        std::int32_t length;
        std::int32_t dpi;
        std::int32_t pixels;
    };
    const Case cases[] = {
        {300, 96, 300},
        {300, 120, 375},
        {300, 144, 450},
        {300, 168, 525},
        {300, 192, 600},
        {1, 144, 2},
        {-1, 144, -2},
        {-5, 120, -6},
        {3, 120, 4},
        {0, 192, 0},
        {300, 0, 300},
        {300, -7, 300},
        {2147483647, 192, 2147483647},
        {-2147483647 - 1, 192, -2147483647 - 1},
        {20, 72, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lengthToPixels(c.length, c.dpi), c.pixels) << c.length << " at " << c.dpi;
    EXPECT_EQ(pixelsToLength(451, 144), 301); // 300.67
    EXPECT_EQ(pixelsToLength(-451, 144), -301);
    EXPECT_EQ(pixelsToLength(375, 120), 300);
    // Above 96 DPI every length survives the way to pixels and back.
    for (std::int32_t dpi : {97, 120, 144, 168, 192, 240, 288}) {
        for (std::int32_t length = -1500; length <= 3000; ++length)
            ASSERT_EQ(pixelsToLength(lengthToPixels(length, dpi), dpi), length) << length << " at " << dpi;
    }
}

TEST(DisplayScale, OnlyTheLengthsOfTheFileScale)
{
    std::vector<std::string> names;
    for (const OptionEntry& e : optionsTable()) {
        if (isDisplayLength(e))
            names.push_back(e.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"padSize", "centerZone", "buttonOverlap", "guardMargin", "leftPadX",
                                               "leftPadY", "rightPadX", "rightPadY", "menuSize"}));
}

class ScaledOptions : public OptionsTest {
protected:
    const Settings& loadAt(std::int32_t dpi, const std::string& bytes)
    {
        app.windows.displayDpi = dpi;
        return load(bytes);
    }
    std::vector<std::string> warnings() const
    {
        std::vector<std::string> out;
        for (const auto& w : app.config.warnings)
            out.push_back(std::to_string(w.line) + ": " + w.text);
        return out;
    }
};

TEST_F(ScaledOptions, TheShippedLengthsAreMultipliedByTheDisplayScale)
{
    struct Case {
        std::int32_t dpi;
        std::int32_t padSize, centerZone, buttonOverlap, guardMargin, offset, menuSize;
    };
    // Shipped: pad 300, centre 30, overlap 20, margin 20, offsets 20, menu 720 on a 1920 x 1080 screen.
    const Case cases[] = {
        {96, 300, 30, 20, 20, 20, 720},   {120, 375, 38, 25, 25, 25, 900},
        {144, 450, 45, 30, 30, 30, 1080}, {168, 525, 53, 35, 35, 35, 1080}, // 1260 is held to the screen
        {192, 600, 60, 40, 40, 40, 1080},
    };
    for (const Case& c : cases) {
        const Settings& s = loadAt(c.dpi, joinCrLf(shippedLines()));
        EXPECT_EQ(s.padSize, c.padSize) << c.dpi;
        EXPECT_EQ(s.centerZone, c.centerZone) << c.dpi;
        EXPECT_EQ(s.buttonOverlap, c.buttonOverlap) << c.dpi;
        EXPECT_EQ(s.guardMargin, c.guardMargin) << c.dpi;
        EXPECT_EQ(s.leftPadX, c.offset) << c.dpi;
        EXPECT_EQ(s.leftPadY, c.offset) << c.dpi;
        EXPECT_EQ(s.rightPadX, c.offset) << c.dpi;
        EXPECT_EQ(s.rightPadY, c.offset) << c.dpi;
        // The rules' size; the program fits the menu beside the pads' function buttons, smaller where it must.
        EXPECT_EQ(menuSizeByRules(app.config, 1920, 1080), c.menuSize) << c.dpi;
        EXPECT_LE(s.menuSize, c.menuSize) << c.dpi;
        EXPECT_DOUBLE_EQ(s.menuScale, s.menuSize / 650.0) << c.dpi;
        // Neither the dead zone (a share of the pad) nor the opacity is a length.
        EXPECT_EQ(s.deadZone, 10) << c.dpi;
        EXPECT_EQ(s.padAlpha, 180) << c.dpi;
        EXPECT_EQ(geometry().padWindowHeight, c.padSize + c.padSize / 4) << c.dpi;
        EXPECT_EQ(geometry().leftPadTop, 1080 - c.offset - c.padSize / 4 - c.padSize) << c.dpi;
    }
}

TEST_F(ScaledOptions, AFileThatNobodyChangedComesBackByteForByteAtEveryScale)
{
    // Odd lengths at the scales where a unit is not a whole number of pixels, on a screen whose height the
    // menu's 720 units fill (so that no rule holds the menu).
    const std::string bytes = shippedWith(
        {{9, "301"}, {13, "31"}, {15, "-7"}, {17, "21"}, {19, "333"}, {21, "-151"}, {23, "17"}, {25, "-3"}});
    for (std::int32_t dpi : {96, 120, 144, 168, 72}) {
        app.windows.screenWidth = 2560;
        app.windows.screenHeight = lengthToPixels(720, dpi);
        loadAt(dpi, bytes);
        EXPECT_TRUE(warnings().empty()) << dpi << ": " << testing::PrintToString(warnings());
        for (int round = 0; round < 3; ++round) {
            closeMenu();
            EXPECT_EQ(fileBytes(), bytes) << dpi << " DPI, close " << round;
        }
    }
}

TEST_F(ScaledOptions, AChangedLengthIsWrittenInTheFileUnitsAndTheOthersStayAsRead)
{
    loadAt(144, shippedWith({{19, "33"}}));
    ASSERT_EQ(settings.leftPadX, 50); // 49.5 rounds up
    edit(&Settings::padSize, 451);    // as the menu would
    edit(&Settings::rightPadX, 31);
    closeMenu();
    EXPECT_EQ(fileBytes(), shippedWith({{9, "301"}, {19, "33"}, {23, "21"}}));
    EXPECT_EQ(settings.padSize, 452); // 301 units: the nearest pixel is one further
    EXPECT_EQ(settings.rightPadX, 32);
    // Once written, the value stays.
    closeMenu();
    EXPECT_EQ(fileBytes(), shippedWith({{9, "301"}, {19, "33"}, {23, "21"}}));
}

TEST_F(ScaledOptions, TheRulesHoldThePixelsAndTheWarningsSpeakInTheFileUnits)
{
    loadAt(192, shippedWith({{9, "10000"}, {19, "5000"}, {13, "9"}}));
    EXPECT_EQ(settings.padSize, 864); // the largest pad of a 1920 x 1080 screen
    EXPECT_EQ(settings.leftPadX, 1920);
    EXPECT_EQ(settings.centerZone, 18);
    // The pad fills the screen's height, so the lifts are held to 0.
    EXPECT_EQ(warnings(), (std::vector<std::string>{"9: padSize 10000 is out of range, 432 used",
                                                    "19: leftPadX 5000 is out of range, 960 used",
                                                    "21: leftPadY 20 is out of range, 0 used",
                                                    "25: rightPadY 20 is out of range, 0 used",
                                                    "61: menuSize 720 is out of range, 540 used"}));
    // Held only by this screen, nothing the player changed: written back as the file has it.
    closeMenu();
    EXPECT_EQ(fileBytes(), shippedWith({{9, "10000"}, {19, "5000"}, {13, "9"}}));
    // A pad of 10 units is 20 pixels at 200 %: the least pad, no warning; the zones are held to its 10
    // pixels, 5 units.
    loadAt(192, shippedWith({{9, "10"}}));
    EXPECT_EQ(settings.padSize, 20);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"13: centerZone 30 is out of range, 5 used",
                                                    "15: buttonOverlap 20 is out of range, 5 used",
                                                    "17: guardMargin 20 is out of range, 5 used",
                                                    "61: menuSize 720 is out of range, 540 used"}));
}

TEST_F(ScaledOptions, ScreenPixelsStayPixelsAtAnyScale)
{
    const std::string bytes = shippedWith({{67, "0"}, {9, "301"}});
    loadAt(192, bytes);
    EXPECT_EQ(settings.padSize, 301);
    EXPECT_EQ(settings.leftPadX, 20);
    EXPECT_EQ(settings.menuSize, 720);
    edit(&Settings::leftPadX, 41);
    closeMenu();
    EXPECT_EQ(fileBytes(), shippedWith({{67, "0"}, {9, "301"}, {19, "41"}}));
}

TEST_F(ScaledOptions, ANewScaleTakesTheLengthsFromTheFileUnitsAgain)
{
    const std::string bytes = shippedWith({{19, "33"}});
    loadAt(96, bytes);
    edit(&Settings::rightPadX, 40); // a menu edit not written yet: 40 units at 96 DPI
    app.windows.displayDpi = 144;
    rescaleLengths(app.config, OptionsLimits{1920, 1080, 0, 144});
    EXPECT_EQ(settings.padSize, 450);
    EXPECT_EQ(settings.leftPadX, 50);
    EXPECT_EQ(settings.rightPadX, 60);
    EXPECT_EQ(settings.menuSize, 1080);
    EXPECT_EQ(geometry().padSize, 450);
    EXPECT_EQ(geometry().rightPadTop, 1080 - 30 - 112 - 450);
    closeMenu();
    EXPECT_EQ(fileBytes(), shippedWith({{19, "33"}, {23, "40"}}));
    // And back: the same pixels as at the first read.
    rescaleLengths(app.config, OptionsLimits{1920, 1080, 0, 96});
    EXPECT_EQ(settings.padSize, 300);
    EXPECT_EQ(settings.leftPadX, 33);
    EXPECT_EQ(settings.menuSize, 720);
}

TEST_F(ScaledOptions, ANewScaleLeavesScreenPixelsButHoldsThemToTheScreen)
{
    loadAt(96, shippedWith({{67, "0"}, {19, "1900"}}));
    rescaleLengths(app.config, OptionsLimits{1280, 720, 0, 192});
    EXPECT_EQ(settings.padSize, 300);
    EXPECT_EQ(settings.leftPadX, 1280);
    EXPECT_EQ(settings.menuSize, 720);
}

} // namespace
} // namespace padly::test
