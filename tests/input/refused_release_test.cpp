// A key-up the system refuses (a secure desktop is up) must not be forgotten: the row stays held and its
// key-up goes out again frame after frame, in every pad state, until the system takes it.
#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/main_loop.h"
#include "app/options.h"
#include "app/startup.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "support/loop_driver.h"
#include "support/sim_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace padly {
namespace {

constexpr int KeyA = 65;
constexpr int KeyB = 66;
constexpr int Shift = 16;

// Screen points of a 200-pixel pad pair on a 1920 x 1080 screen.
constexpr Point GridButton11{1720, 930}; // key row 6: a
constexpr Point HideCorner{1690, 850};
constexpr Point MenuButton{125, 850};

std::string shippedTestOptions()
{
    std::ifstream in(test::sourceDir() / "tests/app/scripts/pads200.options", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The whole program on the simulated platform, driven frame by frame.
struct RunningProgram {
    test::TempDir dir;
    SimPlatform sim;
    App app{sim};
    std::uint32_t nextTouch = 1;

    RunningProgram()
    {
        dir.write("sys/options.txt", shippedTestOptions());
        sim.root = dir.path();
        sim.keepActions = false;
        EXPECT_TRUE(startProgram(app, win::SwShowNoActivate));
        loopSetup(app);
    }
    void frames(int n) { test::runFrameIntervals(app, n); }
    void touch(Point at, std::uint32_t flags, std::uint32_t id)
    {
        sim.postTouch(app.windows.padWindow(Panel::Left), {{at.x * 100, at.y * 100, id, flags}});
    }
    // Lines of the diagnostics log that hold the text.
    int logLinesWith(const std::string& text) const
    {
        std::istringstream in(dir.read(LogPath));
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // A finger on the point for two frames, then lifted, then one more frame.
    void tap(Point at)
    {
        const std::uint32_t id = nextTouch++;
        touch(at, win::TouchEventDown, id);
        frames(2);
        touch(at, win::TouchEventUp, id);
        frames(1);
    }
};

TEST(RefusedRelease, TheKeyUpIsSentAgainInTheNextFramesOfEveryStateUntilTheSystemTakesIt)
{
    struct Case {
        const char* what;
        std::vector<Point> tapsWhileRefused; // after the finger left the button, with the buttons armed
        PadState padState;                   // the state the taps lead to
    };
    const Case cases[] = {
        {"the pads stay in their places", {}, PadState::Normal},
        {"the pads are hidden", {HideCorner}, PadState::Hidden},
        {"the menu is opened", {MenuButton}, PadState::Menu},
    };
    for (const Case& c : cases) {
        RunningProgram p;
        const std::uint32_t id = p.nextTouch++;
        p.touch(GridButton11, win::TouchEventDown, id);
        p.frames(2);
        ASSERT_TRUE(p.sim.keyDown[KeyA]) << c.what;

        p.sim.setInjectionRefused(true);
        p.touch(GridButton11, win::TouchEventUp, id);
        p.frames(12); // ten frames without a touch arm the function buttons again
        for (Point at : c.tapsWhileRefused)
            p.tap(at);
        p.frames(5);
        EXPECT_EQ(p.app.controls.padState, c.padState) << c.what;
        EXPECT_TRUE(p.sim.keyDown[KeyA]) << c.what << ": the system has not taken the key-up yet";
        EXPECT_TRUE(p.app.keys.bindings[6].held) << c.what << ": the row stays held while its key is down";
        EXPECT_GE(p.app.keys.refusedInjections, 17u) << c.what << ": one refused key-up a frame at least";

        p.sim.setInjectionRefused(false);
        p.sim.sentKeys.clear();
        p.frames(1);
        EXPECT_FALSE(p.sim.anyKeyDown()) << c.what << ": the next frame's key-up is taken";
        EXPECT_FALSE(p.app.keys.bindings[6].held) << c.what;
        ASSERT_EQ(p.sim.sentKeys.size(), 1u) << c.what << ": one key-up, once";
        EXPECT_EQ(p.sim.sentKeys[0].wVk, KeyA) << c.what;
        EXPECT_NE(p.sim.sentKeys[0].dwFlags & win::KeyEventKeyUp, 0u) << c.what;
        p.frames(3);
        EXPECT_EQ(p.sim.sentKeys.size(), 1u) << c.what << ": nothing more once taken";
        EXPECT_EQ(p.logLinesWith("the system refuses Padly's keys"), 1) << c.what << ": logged once, not per frame";
        EXPECT_EQ(p.logLinesWith("the system takes Padly's keys again"), 1) << c.what;
    }
}

struct Chords {
    test::TempDir dir;
    SimPlatform sim;
    App app{sim};

    Chords()
    {
        sim.root = dir.path();
        test::buildProgram(sim, app, test::ProgramOptions{test::ProgramWindows::None});
    }
    void setRow(int row, std::array<int, 3> keys)
    {
        for (int slot = 1; slot <= 3; ++slot) {
            app.config.keyRows[row].key[slot] = keys[slot - 1];
            buildKeyEvents(keyOutput(app), row, slot, keys[slot - 1]);
        }
    }
    // The keys the system took since the last call: "16+" for a key-down, "16-" for a key-up.
    std::string taken()
    {
        std::string out;
        for (const KeyRecord& r : sim.sentKeys) {
            if (!out.empty())
                out += ' ';
            out += std::to_string(r.wVk) + ((r.dwFlags & win::KeyEventKeyUp) ? "-" : "+");
        }
        sim.sentKeys.clear();
        return out;
    }
};

TEST(RefusedRelease, OnlyTheRefusedKeyUpsOfAChordAreSentAgainAndEachRefusalIsCounted)
{
    Chords f;
    f.app.settings().repeatFrames = 3;
    f.setRow(13, {Shift, KeyA, KeyB});
    pressBinding(keyOutput(f.app), 13, bindingRepeat(layoutOf(f.app), 13));
    EXPECT_EQ(f.taken(), "16+ 65+ 66+");

    // The system takes the first key-up and refuses the other two (the switch acts on the call it is
    // flipped in).
    int calls = 0;
    f.sim.onAction = [&](const std::string& line) {
        if (line.rfind("SendInput", 0) == 0 && ++calls == 2)
            f.sim.setInjectionRefused(true);
    };
    releaseBinding(keyOutput(f.app), 13);
    f.sim.onAction = nullptr;
    EXPECT_EQ(f.taken(), "16-");
    EXPECT_EQ(f.app.keys.refusedInjections, 2u);
    EXPECT_TRUE(f.app.keys.bindings[13].held);
    EXPECT_TRUE(f.sim.keyDown[KeyA] && f.sim.keyDown[KeyB]);

    retryRefusedReleases(keyOutput(f.app));
    EXPECT_EQ(f.app.keys.refusedInjections, 4u) << "still refused: two more calls that took nothing";
    f.sim.setInjectionRefused(false);
    retryRefusedReleases(keyOutput(f.app));
    EXPECT_EQ(f.taken(), "65- 66-") << "the Shift key-up that was taken is not sent again";
    EXPECT_FALSE(f.app.keys.bindings[13].held);
    EXPECT_FALSE(f.sim.anyKeyDown());
    retryRefusedReleases(keyOutput(f.app));
    releaseBinding(keyOutput(f.app), 13);
    EXPECT_EQ(f.taken(), "");
    EXPECT_EQ(f.app.keys.refusedInjections, 4u);
}

TEST(RefusedRelease, RecordsMadeAnewWhileTheReleaseIsRefusedNeverStrandTheKeyThatWentDown)
{
    Chords f;
    // Row 6 stands on line 39 of the options file.
    f.dir.write("sys/options.txt", std::string(39, '\n') + "a\n");
    readOptions(f.app);
    pressBinding(keyOutput(f.app), 6, bindingRepeat(layoutOf(f.app), 6));
    EXPECT_EQ(f.taken(), "65+");

    f.sim.setInjectionRefused(true);
    f.dir.write("sys/options.txt", std::string(39, '\n') + "b\n");
    readOptions(f.app);
    ASSERT_EQ(f.app.keys.bindings[6].records[1].down.wVk, KeyB);
    EXPECT_TRUE(f.sim.keyDown[KeyA]);
    EXPECT_TRUE(f.app.keys.bindings[6].held);

    // The finger is still on the button: the row does not press b while a's key-up is owed.
    pressBinding(keyOutput(f.app), 6, bindingRepeat(layoutOf(f.app), 6));
    f.sim.setInjectionRefused(false);
    pressBinding(keyOutput(f.app), 6, bindingRepeat(layoutOf(f.app), 6));
    EXPECT_EQ(f.taken(), "65- 66+") << "a's key-up first, with the record that pressed it, then b";
    releaseBinding(keyOutput(f.app), 6);
    EXPECT_EQ(f.taken(), "66-");
    EXPECT_FALSE(f.sim.anyKeyDown());
}

TEST(RefusedRelease, AtExitTheReleaseIsTriedABoundedNumberOfTimes)
{
    struct Case {
        const char* what;
        int takenAt; // the SendInput call the system takes again; 0 for never
    };
    const Case cases[] = {
        {"taken at once", 1},
        {"taken at the fifth try", 5},
        {"never taken", 0},
    };
    for (const Case& c : cases) {
        Chords f;
        f.setRow(6, {KeyA, 0, 0});
        pressBinding(keyOutput(f.app), 6, bindingRepeat(layoutOf(f.app), 6));
        f.sim.setInjectionRefused(true);
        int calls = 0;
        f.sim.onAction = [&](const std::string& line) {
            if (line.rfind("SendInput", 0) == 0 && ++calls == c.takenAt)
                f.sim.setInjectionRefused(false);
        };
        const std::uint32_t start = f.sim.now;
        releaseAllBindingsBeforeExit(keyOutput(f.app));
        const bool released = c.takenAt != 0;
        EXPECT_EQ(!f.sim.anyKeyDown(), released) << c.what;
        EXPECT_EQ(!f.app.keys.bindings[6].held, released) << c.what;
        if (released) {
            EXPECT_EQ(calls, c.takenAt) << c.what << ": no try after the one taken";
        } else {
            EXPECT_GT(calls, 5) << c.what << ": tried again";
            EXPECT_LE(calls, 100) << c.what << ": the program still ends";
            EXPECT_LE(f.sim.now - start, 5000u) << c.what << ": within a few seconds";
        }
    }
}

} // namespace
} // namespace padly
