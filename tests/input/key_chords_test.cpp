// Pressing, holding and releasing key rows: what reaches the focused program, frame by frame.
#include "app/app.h"
#include "app/options.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "platform/sim/sim_platform.h"
#include "support/sim_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace padly {
namespace {

// Windows virtual-key codes, written as numbers because sent() prints numbers: "16+ 65+" reads as
// Shift down, then A down.
constexpr int Shift = 16;
constexpr int KeyA = 65;
constexpr int KeyZ = 90;
constexpr int Up = 38;

// Kept apart from the gtest fixture so that a table test can build a fresh one for each case. The
// platform must be declared before the program, since members are built in that order and the
// program is constructed from it.
struct Chords {
    SimPlatform sim;
    App app{sim};

    // Fills both places a row's keys live: the configured keys and the records that pressing
    // sends. Setting the first alone leaves the two out of step, which one test below does on
    // purpose. Slots count from 1 and the array from 0; a key of 0 leaves its slot empty.
    void setRow(int row, std::array<int, 3> keys)
    {
        for (int slot = 1; slot <= 3; ++slot) {
            app.config.keyRows[row].key[slot] = keys[slot - 1];
            buildKeyEvents(keyOutput(app), row, slot, keys[slot - 1]);
        }
    }
    // The keys sent since the last call: "16+" for a key-down, "16-" for a key-up.
    std::string sent()
    {
        std::string out;
        for (const KeyRecord& r : sim.sentKeys) {
            if (!out.empty())
                out += ' ';
            // Flag bit 2 is KEYEVENTF_KEYUP. Other flags are not shown, so the text tells which
            // key and which way, not how it was sent.
            out += std::to_string(r.wVk) + ((r.dwFlags & 2) ? "-" : "+");
        }
        // Emptied so that the next call reports new keys alone; a call whose result is dropped
        // just discards what went out so far.
        sim.sentKeys.clear();
        return out;
    }
};

struct ChordFixture : ::testing::Test, Chords {};

TEST_F(ChordFixture, HeldRowsRepeatAsTheirKindAndRepeatFramesSay)
{
    struct Case {
        const char* what;
        int row;
        std::array<int, 3> keys;
        int repeatFrames;
        std::vector<std::string> frames; // five touched frames, then the first untouched one
    };
    const std::string chord = "16+ 65+";
    // In a button row only repeat 0 and 1 send the chord again each frame; from 2 up, the five
    // touched frames give one key-down. Row 1, a direction, sends at each frame even with repeat
    // 100.
    const Case cases[] = {
        {"button row, repeat 3: once per press", 6, {Shift, KeyA, 0}, 3, {chord, "", "", "", "", "16- 65-"}},
        {"button row, repeat 2", 6, {Shift, KeyA, 0}, 2, {chord, "", "", "", "", "16- 65-"}},
        {"button row, repeat 0: every frame", 6, {Shift, KeyA, 0}, 0, {chord, chord, chord, chord, chord, "16- 65-"}},
        {"button row, repeat 1: every frame", 6, {Shift, KeyA, 0}, 1, {chord, chord, chord, chord, chord, "16- 65-"}},
        {"direction row repeats whatever repeatFrames", 1, {Up, 0, 0}, 3, {"38+", "38+", "38+", "38+", "38+", "38-"}},
        {"direction row, repeat 100", 1, {Up, 0, 0}, 100, {"38+", "38+", "38+", "38+", "38+", "38-"}},
        {"three keys go out in slot order, ups in the same order",
         13,
         {Shift, KeyA, KeyZ},
         5,
         {"16+ 65+ 90+", "", "", "", "", "16- 65- 90-"}},
        {"an empty row sends nothing", 9, {0, 0, 0}, 3, {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // A fresh program for each case, since counters and held rows left by one case would
        // change what the next one sends.
        Chords f;
        f.app.settings().repeatFrames = c.repeatFrames;
        f.setRow(c.row, c.keys);
        for (int frame = 0; frame < 5; ++frame) {
            pressBinding(keyOutput(f.app), c.row, bindingRepeat(layoutOf(f.app), c.row));
            EXPECT_EQ(f.sent(), c.frames[frame]) << c.what << ", frame " << frame + 1;
            // Held follows the touch and not the keys: the empty row counts as held too, though it
            // sends nothing.
            EXPECT_TRUE(f.app.keys.bindings[c.row].held) << c.what;
        }
        releaseBinding(keyOutput(f.app), c.row);
        EXPECT_EQ(f.sent(), c.frames[5]) << c.what << ", release";
        EXPECT_FALSE(f.app.keys.bindings[c.row].held) << c.what;
        EXPECT_FALSE(f.sim.anyKeyDown()) << c.what;
        releaseBinding(keyOutput(f.app), c.row);
        EXPECT_EQ(f.sent(), "") << c.what << ": a second release sends nothing";
    }
}

// Two held rows share A. Releasing row 6 sends A's key-up although row 8 is still touched, and
// also restarts A's count, so row 8's next frame presses A again. Shift's count is still running,
// so it is not sent twice.
TEST_F(ChordFixture, ReleasingOneOfTwoRowsWithTheSameKeyLetsTheOtherPressItAgain)
{
    app.settings().repeatFrames = 3;
    setRow(6, {KeyA, 0, 0});
    setRow(8, {Shift, KeyA, 0});
    pressBinding(keyOutput(app), 6, bindingRepeat(layoutOf(app), 6));
    pressBinding(keyOutput(app), 8, bindingRepeat(layoutOf(app), 8));
    // The key's counter belongs to the key: the second row finds it at 1.
    EXPECT_EQ(sent(), "65+ 16+");
    releaseBinding(keyOutput(app), 6);
    pressBinding(keyOutput(app), 8, bindingRepeat(layoutOf(app), 8));
    EXPECT_EQ(sent(), "65- 65+");
    EXPECT_TRUE(sim.keyDown[KeyA]) << "the row still touched holds the key again";
    releaseAllBindings(keyOutput(app));
    EXPECT_EQ(sent(), "16- 65-");
    EXPECT_FALSE(sim.anyKeyDown());
}

// Rows are pressed as 12, 1, 7 and released as 1, 7, 12, so the order comes from the row numbers
// and not from the presses.
TEST_F(ChordFixture, ReleaseAllRowsReleasesEveryHeldRowInAscendingOrder)
{
    setRow(1, {Up, 0, 0});
    setRow(7, {KeyZ, 0, 0});
    setRow(12, {Shift, 0, 0});
    releaseAllBindings(keyOutput(app));
    EXPECT_EQ(sent(), "") << "nothing held, nothing sent";
    pressBinding(keyOutput(app), 12, bindingRepeat(layoutOf(app), 12));
    pressBinding(keyOutput(app), 1, bindingRepeat(layoutOf(app), 1));
    pressBinding(keyOutput(app), 7, bindingRepeat(layoutOf(app), 7));
    // Drops the three key-downs so that the next check sees the releases alone.
    sent();
    releaseAllBindings(keyOutput(app));
    EXPECT_EQ(sent(), "38- 90- 16-");
    for (int row = 1; row <= 13; ++row)
        EXPECT_FALSE(app.keys.bindings[row].held);
}

// The second press is held back by the key's counter. Clearing the counters sends nothing itself,
// but the next press then starts from zero and sends another key-down with no key-up between.
TEST_F(ChordFixture, ClearingTheCountersMakesAHeldButtonRowPressAgainWithoutAnyKeyUp)
{
    app.settings().repeatFrames = 3;
    setRow(6, {KeyA, 0, 0});
    pressBinding(keyOutput(app), 6, bindingRepeat(layoutOf(app), 6));
    pressBinding(keyOutput(app), 6, bindingRepeat(layoutOf(app), 6));
    EXPECT_EQ(sent(), "65+");
    clearRepeatCounters(app.keys);
    EXPECT_EQ(sent(), "");
    pressBinding(keyOutput(app), 6, bindingRepeat(layoutOf(app), 6));
    EXPECT_EQ(sent(), "65+");
}

// Only mode 2 sleeps: twice for each press and twice for the release, so the count goes 2, 4, 6.
// In the other modes it stays 0.
TEST_F(ChordFixture, ScanCodeModePausesAroundEachPressAndEachReleaseOfAHeldRow)
{
    struct Case {
        int mode;
        std::uint64_t pressPauses;
        std::uint64_t releasePauses;
    };
    for (Case c : {Case{2, 2, 2}, Case{0, 0, 0}, Case{1, 0, 0}, Case{3, 0, 0}}) {
        Chords f;
        f.app.settings().inputMode = c.mode;
        f.app.settings().repeatFrames = 3;
        f.setRow(6, {KeyA, 0, 0});
        releaseBinding(keyOutput(f.app), 6);
        EXPECT_EQ(f.sim.sleepCalls, 0u) << "a row that is not held does not pause, mode " << c.mode;
        pressBinding(keyOutput(f.app), 6, bindingRepeat(layoutOf(f.app), 6));
        EXPECT_EQ(f.sim.sleepCalls, c.pressPauses) << "mode " << c.mode;
        pressBinding(keyOutput(f.app), 6,
                     bindingRepeat(layoutOf(f.app), 6)); // sends nothing (counter 1) but still pauses
        EXPECT_EQ(f.sim.sleepCalls, 2 * c.pressPauses) << "mode " << c.mode;
        releaseBinding(keyOutput(f.app), 6);
        EXPECT_EQ(f.sim.sleepCalls, 2 * c.pressPauses + c.releasePauses) << "mode " << c.mode;
    }
}

// Row 1 has a real key, so a number such as -3 pulled into range instead of ignored would show up
// as a sent key.
TEST_F(ChordFixture, RowsOutsideOneToThirteenAreIgnored)
{
    setRow(1, {Up, 0, 0});
    for (int row : {0, 14, -3}) {
        pressBinding(keyOutput(app), row, bindingRepeat(layoutOf(app), row));
        releaseBinding(keyOutput(app), row);
    }
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(sim.sleepCalls, 0u);
}

// The configured keys become Z and Shift while the records still hold A alone. The second press is
// within A's count and sends nothing, and the release goes by the records, so A comes up and slot
// 2, which has no record, adds nothing.
TEST_F(ChordFixture, KeyEditedBeforeTheRecordsAreRebuiltNeitherSendsAnEmptyKeyNorStrandsTheOldOne)
{
    app.settings().repeatFrames = 2;
    setRow(6, {KeyA, 0, 0});
    pressBinding(keyOutput(app), 6, bindingRepeat(layoutOf(app), 6));
    EXPECT_EQ(sent(), "65+");

    // The menu changes the row's keys at once; its records follow only when the options are read back.
    app.config.keyRows[6].key = {KeyZ, Shift, 0};
    pressBinding(keyOutput(app), 6, bindingRepeat(layoutOf(app), 6));
    releaseBinding(keyOutput(app), 6);
    EXPECT_EQ(sent(), "65-") << "the records that pressed the row release it; no record for an empty key";
    EXPECT_FALSE(sim.anyKeyDown());
}

// Goes through the real options file instead of setRow. Reading it again must release held rows
// before the records are replaced; otherwise the release would name the new key and leave A down.
TEST(ChordsAndOptions, ReadingTheOptionsReleasesAHeldRowWithTheKeysThatPressedIt)
{
    test::TempDir dir;
    // Row 6 stands on line 39 of the file.
    dir.write("sys/options.txt", std::string(39, '\n') + "a\n");
    SimPlatform sim;
    sim.root = dir.path();
    App app(sim);
    test::buildProgram(sim, app, test::ProgramOptions{test::ProgramWindows::None});
    readOptions(app);
    // The rest of the test means nothing unless the file's letter reached row 6 as A, so it stops
    // here if not.
    ASSERT_EQ(app.config.keyRows[6].key[1], KeyA);
    pressBinding(keyOutput(app), 6, bindingRepeat(layoutOf(app), 6));
    ASSERT_TRUE(sim.keyDown[KeyA]);

    // The file now gives the row another key, as closing the menu after an edit does.
    dir.write("sys/options.txt", std::string(39, '\n') + "b\n");
    readOptions(app);
    EXPECT_FALSE(sim.keyDown[KeyA]) << "the old key was released before the records were made anew";
    EXPECT_FALSE(app.keys.bindings[6].held);
    // A press and release with the new records must also leave no key down.
    pressBinding(keyOutput(app), 6, bindingRepeat(layoutOf(app), 6));
    releaseBinding(keyOutput(app), 6);
    EXPECT_FALSE(sim.anyKeyDown());
}

} // namespace
} // namespace padly
