/*
 * Checks what the program makes of an options file: clamped settings, sizes derived from them, key
 * codes and warnings. A test patches lines of the shipped file, load writes it and has it read,
 * and the results are then looked up in the app. Some limits depend on the screen or the number of
 * skins, so a test that changes these does so before it loads. Tests that set no screen count on
 * 1920 by 1080.
 */
#include "config/options_table.h"
#include "options_fixture.h"

#include <cstdint>
#include <string>

namespace padly::test {
namespace {

using Field = std::int32_t Settings::*;

class ReadOptions : public OptionsTest {};

TEST_F(ReadOptions, ClampsEveryValueIntoItsRange)
{
    struct Case {
        int line;
        const char* text;
        Field field;
        std::int32_t expected;
    };
    // Most values stop at the nearer limit, but padAlpha of 0 or 1 becomes 255, inputMode above 3
    // becomes 1, and a skinIndex too large becomes 0. buttonOverlap has no lower limit, so even
    // the smallest int32 stays. The rows that reach 150 for centerZone and guardMargin need a
    // shipped pad of at least 300, as both are also held to half the pad.
    const Case cases[] = {
        {1, "0", &Settings::loopSleepDivisor, 1},
        {1, "1", &Settings::loopSleepDivisor, 1},
        {1, "7", &Settings::loopSleepDivisor, 7},
        {1, "50", &Settings::loopSleepDivisor, 50},
        {1, "51", &Settings::loopSleepDivisor, 50},
        {3, "-4", &Settings::frameIntervalMs, 1},
        {3, "999", &Settings::frameIntervalMs, 999},
        {3, "5000", &Settings::frameIntervalMs, 1000},
        {5, "-1", &Settings::repeatFrames, 0},
        {5, "99", &Settings::repeatFrames, 99},
        {5, "100", &Settings::repeatFrames, 100},
        {5, "101", &Settings::repeatFrames, 100},
        {7, "-1", &Settings::redrawDivisor, 0},
        {7, "250", &Settings::redrawDivisor, 100},
        {9, "10", &Settings::padSize, 20},
        {9, "21", &Settings::padSize, 21},
        {9, "400", &Settings::padSize, 400},
        {11, "-3", &Settings::deadZone, 0},
        {11, "19", &Settings::deadZone, 19},
        {11, "21", &Settings::deadZone, 20},
        {13, "-5", &Settings::centerZone, 0},
        {13, "151", &Settings::centerZone, 150},
        {13, "149", &Settings::centerZone, 149},
        {15, "-7", &Settings::buttonOverlap, -7},
        {15, "151", &Settings::buttonOverlap, 150},
        {15, "-2147483648", &Settings::buttonOverlap, INT32_MIN},
        {17, "-1", &Settings::guardMargin, 0},
        {17, "151", &Settings::guardMargin, 150},
        {17, "150", &Settings::guardMargin, 150},
        {19, "-1", &Settings::leftPadX, 0},
        {19, "1921", &Settings::leftPadX, 1920},
        {19, "1920", &Settings::leftPadX, 1920},
        {23, "-9", &Settings::rightPadX, 0},
        {23, "99999", &Settings::rightPadX, 1920},
        {27, "0", &Settings::padAlpha, 255},
        {27, "1", &Settings::padAlpha, 255},
        {27, "2", &Settings::padAlpha, 2},
        {27, "254", &Settings::padAlpha, 254},
        {27, "255", &Settings::padAlpha, 255},
        {27, "300", &Settings::padAlpha, 255},
        {55, "-1", &Settings::keepOnTop, 0},
        {55, "7", &Settings::keepOnTop, 1},
        {57, "0", &Settings::imeAutoOff, 0},
        {57, "2", &Settings::imeAutoOff, 1},
        {59, "-1", &Settings::inputMode, 0},
        {59, "2", &Settings::inputMode, 2},
        {59, "3", &Settings::inputMode, 3},
        {59, "4", &Settings::inputMode, 1},
        {59, "9", &Settings::inputMode, 1},
        {63, "-1", &Settings::skinIndex, 0},
        {63, "3", &Settings::skinIndex, 3},
        {63, "4", &Settings::skinIndex, 0},
        {3, "48 milliseconds", &Settings::frameIntervalMs, 48},
        {3, "fast", &Settings::frameIntervalMs, 1},
    };
    // Makes 3 the highest index; with no count set, the warnings test finds even 2 out of range.
    app.render.skinCount = 3;
    for (const auto& c : cases) {
        load(shippedWith({{c.line, c.text}}));
        EXPECT_EQ(settings.*c.field, c.expected) << "line " << c.line << " \"" << c.text << '"';
    }
}

TEST_F(ReadOptions, CapsThePadSizeSoThatThePadWindowsFitTheScreen)
{
    struct Case {
        std::int32_t width, height;
        const char* padSize;
        std::int32_t expected;
    };
    // A pad window is as high as the pad plus a quarter of it, and the right pad is 6/5 as wide.
    // On 801 by 601 a pad of 481 takes 481 + 120 = 601, while 482 would take 602; on 1080 by 1920
    // the width decides, with 900 * 6 / 5 = 1080.
    const Case cases[] = {
        {1920, 1080, "864", 864},   // 864 + 216 = 1080: the windows are as high as the screen
        {1920, 1080, "865", 864},   //
        {1920, 1080, "10000", 864}, //
        {1920, 1080, "2147483647", 864},
        {1080, 1920, "5000", 900}, // upright: the right pad, 6/5 as wide, meets the screen width first
        {800, 600, "20000", 480},  //
        {801, 601, "20000", 481},  // 481 + 120 = 601
        {10, 10, "300", 20},       // no pad is smaller than 20 pixels, whatever the screen
        {1920, 1080, "300", 300},
    };
    for (const auto& c : cases) {
        app.windows.screenWidth = c.width;
        app.windows.screenHeight = c.height;
        load(shippedWith({{9, c.padSize}}));
        EXPECT_EQ(settings.padSize, c.expected) << c.width << "x" << c.height << " padSize " << c.padSize;
        // At the minimum of 20 the window is 20 + 5 = 25 high and may be larger than the screen,
        // as on 10 by 10.
        if (c.expected > 20) {
            EXPECT_LE(geometry().padWindowHeight, c.height);
            EXPECT_LE(geometry().rightPadWidth, c.width);
        }
    }
}

TEST_F(ReadOptions, KeepsEverySizeWithinTheScreenWhateverALineHolds)
{
    // Each value line in turn at the extremes of what a line can say: nothing the program sizes from the
    // settings (pad images, windows, the menu surface, the guard windows) may come out larger than the
    // screen.
    const char* extremes[] = {"-2147483648", "-1", "0", "1000000000", "2147483647"};
    // One line at a time goes to an extreme while the others keep their shipped values;
    // combinations are not tried.
    for (const OptionEntry& e : optionsTable()) {
        if (e.field == nullptr)
            continue;
        for (const char* text : extremes) {
            load(shippedWith({{e.line, text}}));
            const std::string what = std::string(e.name) + " " + text;
            EXPECT_LE(geometry().padWindowHeight, 1080) << what;
            EXPECT_LE(geometry().rightPadWidth, 1920) << what;
            EXPECT_LE(settings.menuSize, 1080) << what;
            EXPECT_GE(settings.menuSize, 300) << what;
            EXPECT_LE(settings.guardMargin, geometry().halfPad) << what;
            EXPECT_LE(settings.centerZone, geometry().halfPad) << what;
            EXPECT_LE(settings.leftPadX, 1920) << what;
            EXPECT_LE(settings.rightPadX, 1920) << what;
            EXPECT_GE(geometry().leftPadTop, 0) << what;
            // The left pad can sink by its own height at most, which leaves a strip a quarter pad
            // high on the screen: 1080 + pad - quarter - pad = 1080 - quarter. The right pad can
            // sink a quarter further, to a top of 1080, just below the screen.
            EXPECT_LE(geometry().leftPadTop, 1080 - geometry().quarterPad) << what;
            EXPECT_GE(geometry().rightPadTop, 0) << what;
            EXPECT_LE(geometry().rightPadTop, 1080) << what;
            EXPECT_GE(settings.keyLabels, 0) << what;
            EXPECT_LE(settings.keyLabels, 1) << what;
        }
    }
}

TEST_F(ReadOptions, DerivesTheSizesTheOtherPartsRead)
{
    // Divisions drop the fraction: 203 / 4 gives 50, 33 / 2 gives 16 and 203 * 6 / 5 gives 243.
    // The live zone is what the dead zone leaves of 20, so 20 - 7 = 13, and the window is 203 + 50
    // = 253 high.
    load(shippedWith({{9, "203"}, {11, "7"}, {13, "33"}, {15, "-3"}}));
    EXPECT_EQ(geometry().halfPad, 101);
    EXPECT_EQ(geometry().quarterPad, 50);
    EXPECT_EQ(geometry().liveZone, 13);
    EXPECT_EQ(geometry().centerHalf, 16);
    EXPECT_EQ(geometry().overlapHalf, -1); // truncated toward zero
    EXPECT_EQ(geometry().leftStripHeight, 50);
    EXPECT_EQ(geometry().rightStripHeight, 50);
    EXPECT_EQ(geometry().leftPadWidth, 203);
    EXPECT_EQ(geometry().rightPadWidth, 243);
    EXPECT_EQ(geometry().padWindowHeight, 253);
}

TEST_F(ReadOptions, SizesTheMenuByTheScreen)
{
    struct Case {
        std::int32_t width, height, menuSize, expected;
    };
    // The lower limit fits 0.66 of the screen height, cut to a whole number: 712 for 1080 and 528
    // for 800. It does not fall below 300, unless the shorter side of the screen is smaller still,
    // hence 250 and 200.
    const Case cases[] = {
        {1920, 1080, 0, 712},   {1920, 1080, 300, 712},   {1920, 1080, 711, 712},   {1920, 1080, 712, 712},
        {1920, 1080, 713, 713}, {1920, 1080, 900, 900},   {1920, 1080, 1080, 1080}, {1920, 1080, 1081, 1080},
        {1920, 1080, -50, 712}, {1080, 1920, 5000, 1080}, {400, 300, 0, 300},       {400, 250, 0, 250},
        {200, 250, 0, 200},     {1280, 800, 100, 528},
    };
    for (const auto& c : cases) {
        app.windows.screenWidth = c.width;
        app.windows.screenHeight = c.height;
        load(shippedWith({{61, std::to_string(c.menuSize)}}));
        EXPECT_EQ(settings.menuSize, c.expected) << c.width << "x" << c.height << " menuSize " << c.menuSize;
        EXPECT_DOUBLE_EQ(settings.menuScale, c.expected / 650.0);
    }
}

// A lift counts upward from the bottom. The left pad may go down to -200, its own height, and the
// right pad to -250, its whole window, so -240 is raised to -200 on the left and kept on the
// right.
TEST_F(ReadOptions, KeepsThePadsWithinTheirLiftLimits)
{
    struct Case {
        std::int32_t leftPadY, rightPadY, expectedLeft, expectedRight;
    };
    // padSize 200 on a screen 1080 high: the top is 1080 - 50 - 200 = 830.
    const Case cases[] = {
        {0, 0, 0, 0},
        {830, 830, 830, 830},
        {831, 5000, 830, 830},
        {-200, -250, -200, -250},
        {-201, -251, -200, -250},
        {-240, -240, -200, -240},
    };
    for (const auto& c : cases) {
        load(shippedWith({{9, "200"}, {21, std::to_string(c.leftPadY)}, {25, std::to_string(c.rightPadY)}}));
        EXPECT_EQ(settings.leftPadY, c.expectedLeft) << c.leftPadY;
        EXPECT_EQ(settings.rightPadY, c.expectedRight) << c.rightPadY;
        EXPECT_EQ(geometry().leftPadTop, 1080 - c.expectedLeft - 250);
        EXPECT_EQ(geometry().rightPadTop, 1080 - c.expectedRight - 250);
    }
}

TEST(LiftLimits, LetTheLowerLimitWinOnAScreenSmallerThanThePad)
{
    // The read keeps the pad within the screen, but the screen can shrink under it later.
    struct Case {
        std::int32_t screenHeight, expectedLeft, expectedRight;
    };
    // A pad of 300 has a window 300 + 75 = 375 high. Both lifts start at 0, which is above the
    // upper limit in each row, so the limit pulls them down.
    const Case cases[] = {
        {200, -175, -175}, // top = 200 - 75 - 300
        {100, -275, -275}, // top = -275, still above the left pad's lower limit of -300
        {0, -300, -375},   // top = -375: the lower limits win
    };
    for (const auto& c : cases) {
        Settings s;
        s.padSize = 300;
        applyLiftLimits(s, c.screenHeight);
        EXPECT_EQ(s.leftPadY, c.expectedLeft) << c.screenHeight;
        EXPECT_EQ(s.rightPadY, c.expectedRight) << c.screenHeight;
        // The sizes come after the limits, since the window tops follow from the limited lifts.
        const PadGeometry g = deriveSizes(s, c.screenHeight);
        EXPECT_EQ(g.leftPadTop, c.screenHeight - c.expectedLeft - 375);
        EXPECT_EQ(g.rightPadTop, c.screenHeight - c.expectedRight - 375);
    }
}

TEST_F(ReadOptions, LetsTheLowerLiftLimitWinOnAScreenLowerThanTheSmallestPad)
{
    app.windows.screenHeight = 10; // padSize 20 at least: top = 10 - 5 - 20 = -15
    load(shippedWith({{9, "300"}, {21, "0"}, {25, "0"}}));
    EXPECT_EQ(settings.padSize, 20);
    EXPECT_EQ(settings.leftPadY, -15);
    EXPECT_EQ(settings.rightPadY, -15);
    app.windows.screenHeight = 0; // top = -25: the left pad's lower limit of -20 wins
    load(shippedWith({{9, "300"}, {21, "0"}, {25, "0"}}));
    EXPECT_EQ(settings.leftPadY, -20);
    EXPECT_EQ(settings.rightPadY, -25);
}

TEST_F(ReadOptions, ReadsTheKeyRowsFromTheirLines)
{
    load(shippedWith({{29, "a SHIFT"}, {31, "F1 F10"}, {37, "CTRL+a"}, {53, "UP DOWN LEFT RIGHT"}, {35, ""}}));
    const auto& rows = app.config.keyRows;
    // Slots are filled by rising key code, not in the order of the text, so SHIFT (16) comes
    // before A (65).
    EXPECT_EQ(rows[1].key, (KeySlots{16, 65, 0}));
    EXPECT_EQ(rows[2].key, (KeySlots{112, 121, 0}));
    EXPECT_EQ(rows[4].key, (KeySlots{0, 0, 0}));
    // The plus sign is a key of its own, 107, and not a joiner.
    EXPECT_EQ(rows[5].key, (KeySlots{17, 65, 107}));
    // Only three keys fit a row: of the four arrows DOWN, with the highest code, 40, is dropped.
    EXPECT_EQ(rows[13].key, (KeySlots{37, 38, 39}));
}

TEST_F(ReadOptions, StartsWithTheClampedDefaultsWhenThereIsNoFile)
{
    // Without a file every line is empty and reads as 0, which the limits then turn into padSize
    // 20, padAlpha 255 or menuSize 712.
    readOptions(app);
    const std::pair<Field, std::int32_t> expected[] = {
        {&Settings::loopSleepDivisor, 1}, {&Settings::frameIntervalMs, 1}, {&Settings::repeatFrames, 0},
        {&Settings::redrawDivisor, 0},    {&Settings::padSize, 20},        {&Settings::deadZone, 0},
        {&Settings::centerZone, 0},       {&Settings::buttonOverlap, 0},   {&Settings::guardMargin, 0},
        {&Settings::leftPadX, 0},         {&Settings::leftPadY, 0},        {&Settings::rightPadX, 0},
        {&Settings::rightPadY, 0},        {&Settings::padAlpha, 255},      {&Settings::keepOnTop, 0},
        {&Settings::imeAutoOff, 0},       {&Settings::inputMode, 0},       {&Settings::menuSize, 712},
        {&Settings::skinIndex, 0},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(settings.*field, value);
    EXPECT_EQ(geometry().halfPad, 10);
    EXPECT_EQ(geometry().quarterPad, 5);
    EXPECT_EQ(geometry().liveZone, 20);
    for (int row = FirstRow; row <= LastRow; ++row)
        EXPECT_EQ(app.config.keyRows[static_cast<std::size_t>(row)].key, (KeySlots{0, 0, 0}));
}

TEST_F(ReadOptions, KeepsTheLinesHeldSoFarWhenTheFileCannotBeRead)
{
    load(shippedWith({{9, "250"}}));
    // With the file gone the read works from the slots of the load before, so the values do not
    // fall back to the defaults.
    std::filesystem::remove(dir.path() / OptionsPath);
    readOptions(app);
    EXPECT_EQ(settings.padSize, 250);
    EXPECT_EQ(app.config.optionsFile.slots[9], "250\n");
}

TEST_F(ReadOptions, ReadsValuesOnlyUpToANulByteAndOnlyBeforeAnEndOfTextByte)
{
    // The length of 7 takes in the NUL and the 999 behind it, which must not become part of the
    // value.
    std::string bytes = shippedWith({{9, std::string("250\0"
                                                     "999",
                                                     7)}});
    // Cut the file with 0x1A just before line 59: inputMode and what follows are not read.
    std::size_t cut = 0;
    for (int line = 0; line < 59; ++line)
        cut = bytes.find("\r\n", cut) + 2;
    bytes.insert(cut, "\x1A");
    load(bytes);
    EXPECT_EQ(settings.padSize, 250);
    EXPECT_EQ(settings.inputMode, 0);
    EXPECT_EQ(settings.keepOnTop, 1);
    EXPECT_EQ(app.config.optionsFile.slots[59], "");
}

TEST_F(ReadOptions, ReadsValuesFromTheirOwnLinesAfterAVeryLongLine)
{
    load(shippedWith({{0, std::string(400, '=')}, {9, "222"}, {63, "0"}}));
    EXPECT_EQ(settings.padSize, 222);
    EXPECT_EQ(app.config.keyRows[1].key[1], 38);
}

TEST_F(ReadOptions, WarnsOfEveryValueThatWasNotANumberOrOutOfRange)
{
    load(shippedWith({{3, "fast"}, {11, "25"}, {27, "255"}, {61, "100"}, {63, "2"}}));
    std::vector<std::string> got;
    for (const auto& w : app.config.warnings)
        got.push_back(std::to_string(w.line) + ": " + w.text);
    const std::vector<std::string> expected = {
        "3: frameIntervalMs is not a number, 1 used",
        "11: deadZone 25 is out of range, 20 used",
        "61: menuSize 100 is out of range, 712 used",
        "63: skinIndex 2 is out of range, 0 used",
    };
    EXPECT_EQ(got, expected);

    auto shortFile = shippedLines();
    shortFile.resize(60);
    load(joinCrLf(shortFile));
    ASSERT_FALSE(app.config.warnings.empty());
    EXPECT_EQ(app.config.warnings.back().line, 63);
    EXPECT_EQ(app.config.warnings.back().text, "skinIndex is missing, 0 used");
}

// Ties the shipped file to the limits in the code: narrowing a limit below a shipped value makes
// this fail.
TEST_F(ReadOptions, FindsNothingToWarnOfInTheShippedFileOnATenInchTablet)
{
    load(joinCrLf(shippedLines()));
    EXPECT_TRUE(app.config.warnings.empty());
}

} // namespace
} // namespace padly::test
