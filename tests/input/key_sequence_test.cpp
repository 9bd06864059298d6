// A sequence played on the frame clock: its chords in order with their pauses, a stop leaving nothing down,
// and the limits of a file's sequence.
#include "input/key_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace padly {
namespace {

constexpr std::uint16_t Ctrl = 0x11, Shift = 0x10, C = 0x43, V = 0x56, Enter = 0x0D, A = 0x41;

SequenceStep chord(std::vector<std::uint16_t> keys)
{
    return SequenceStep{std::move(keys), 0};
}

SequenceStep pause(std::uint32_t ms)
{
    return SequenceStep{{}, ms};
}

// A fake frame clock: the touch taken at `touchAt` between frames, then frames every `frameMs` from `firstFrame`.
// Each event is written "time +key" or "time -key".
struct SequenceRun {
    KeySequencePlayer player;
    std::vector<std::string> events;
    std::uint32_t now = 0;

    void note(const std::vector<KeyRequest>& out)
    {
        for (const KeyRequest& r : out)
            events.push_back(std::to_string(now) + (r.down ? " +" : " -") + std::to_string(r.key));
    }
    bool touch(const std::vector<SequenceStep>& steps, std::uint32_t at)
    {
        now = at;
        std::vector<KeyRequest> out;
        bool started = player.start(steps, now, out);
        note(out);
        return started;
    }
    void frameAt(std::uint32_t at)
    {
        now = at;
        std::vector<KeyRequest> out;
        player.frame(now, out);
        note(out);
    }
    // Frames on the grid until the run ends (or a bound), the last frame's time returned.
    std::uint32_t framesUntilDone(std::uint32_t first, std::uint32_t frameMs, int bound = 1000)
    {
        std::uint32_t t = first;
        for (int i = 0; i < bound && player.running(); ++i, t += frameMs)
            frameAt(t);
        return t - frameMs;
    }
};

using Events = std::vector<std::string>;

TEST(KeySequence, ChordsGoDownInOrderUpInReverseAFrameLaterWithThePausesOnTheGrid)
{
    struct Case {
        const char* name;
        std::vector<SequenceStep> steps;
        std::uint32_t touchAt, firstFrame, frameMs;
        Events events;
        std::uint32_t endsAt;
    };
    const Case cases[] = {
        {"chords a frame apart, the first in the touch's pass",
         {chord({Ctrl, C}), chord({Ctrl, V}), chord({Enter})},
         1005,
         1016,
         16,
         {"1005 +17", "1005 +67", "1016 -67", "1016 -17", "1032 +17", "1032 +86", "1048 -86", "1048 -17", "1064 +13",
          "1080 -13"},
         1080},
        {"a pause of 40 ms after the up: the first frame 40 ms after it",
         {chord({Ctrl, C}), pause(40), chord({Ctrl, V})},
         1005,
         1016,
         16,
         {"1005 +17", "1005 +67", "1016 -67", "1016 -17", "1064 +17", "1064 +86", "1080 -86", "1080 -17"},
         1080},
        {"a pause of one frame exactly, then one shorter than a frame",
         {chord({A}), pause(16), chord({A}), pause(5), chord({A})},
         0,
         16,
         16,
         {"0 +65", "16 -65", "32 +65", "48 -65", "64 +65", "80 -65"},
         80},
        {"pauses in a row add up",
         {chord({A}), pause(30), pause(30), chord({Enter})},
         0,
         10,
         10,
         {"0 +65", "10 -65", "70 +13", "80 -13"},
         80},
        {"a first pause: the first chord waits for a frame",
         {pause(20), chord({Shift, Ctrl, A})},
         3,
         16,
         16,
         {"32 +16", "32 +17", "32 +65", "48 -65", "48 -17", "48 -16"},
         48},
        {"a last pause is waited out", {chord({A}), pause(100)}, 0, 16, 16, {"0 +65", "16 -65"}, 128},
        {"across the clock's wrap",
         {chord({A}), pause(40), chord({A})},
         0xFFFFFFF0u,
         0xFFFFFFF8u,
         16,
         {"4294967280 +65", "4294967288 -65", "40 +65", "56 -65"},
         56},
    };
    for (const Case& c : cases) {
        SequenceRun run;
        ASSERT_TRUE(run.touch(c.steps, c.touchAt)) << c.name;
        EXPECT_EQ(run.framesUntilDone(c.firstFrame, c.frameMs), c.endsAt) << c.name;
        EXPECT_EQ(run.events, c.events) << c.name;
        EXPECT_TRUE(run.player.held().empty()) << c.name;
    }
}

TEST(KeySequence, ATouchDuringARunIsIgnoredAndAfterItStartsAgain)
{
    const std::vector<SequenceStep> steps = {chord({A}), pause(50), chord({Enter})};
    SequenceRun run;
    ASSERT_TRUE(run.touch(steps, 0));
    run.frameAt(16);
    EXPECT_FALSE(run.touch({chord({C})}, 20));
    run.framesUntilDone(32, 16);
    EXPECT_EQ(run.events, (Events{"0 +65", "16 -65", "80 +13", "96 -13"}));
    EXPECT_TRUE(run.touch(steps, 100));
    EXPECT_TRUE(run.player.running());
    // An empty sequence runs nothing.
    KeySequencePlayer idle;
    std::vector<KeyRequest> out;
    EXPECT_FALSE(idle.start({}, 0, out));
    EXPECT_FALSE(idle.running());
    EXPECT_TRUE(out.empty());
}

TEST(KeySequence, AStopReleasesEveryKeyHeldAtOnceAndEndsTheRun)
{
    struct Case {
        const char* name;
        int framesBeforeStop;
        Events released; // by the stop
    };
    // Down at 0; up at 16; the pause to 66; down at 80 ...
    const Case cases[] = {
        {"in the touch's pass", 0, {"0 -86", "0 -16", "0 -17"}},
        {"after the first chord went up", 1, {}},
        {"during the pause", 3, {}},
        {"with the second chord down", 5, {"80 -65"}},
    };
    for (const Case& c : cases) {
        SequenceRun run;
        ASSERT_TRUE(run.touch({chord({Ctrl, Shift, V}), pause(50), chord({A}), chord({Enter})}, 0)) << c.name;
        for (int i = 1; i <= c.framesBeforeStop; ++i)
            run.frameAt(static_cast<std::uint32_t>(i) * 16);
        run.events.clear();
        std::vector<KeyRequest> out;
        run.player.stop(out);
        run.note(out);
        EXPECT_EQ(run.events, c.released) << c.name;
        EXPECT_FALSE(run.player.running()) << c.name;
        EXPECT_TRUE(run.player.held().empty()) << c.name;
        // Nothing more comes from later frames.
        run.events.clear();
        run.framesUntilDone(200, 16);
        for (std::uint32_t t = 200; t < 400; t += 16)
            run.frameAt(t);
        EXPECT_TRUE(run.events.empty()) << c.name;
    }
}

TEST(KeySequence, AFilesSequenceIsLimitedToItsStepsAndTime)
{
    struct Case {
        const char* name;
        std::vector<SequenceStep> steps;
        std::size_t kept;
        std::string warning;
    };
    std::vector<SequenceStep> thirtyTwo(32, chord({A}));
    std::vector<SequenceStep> forty(40, chord({A}));
    std::vector<SequenceStep> tenSeconds = {chord({A}), pause(5000), chord({A}), pause(5000), chord({A})};
    std::vector<SequenceStep> overTen = {chord({A}), pause(5000), chord({A}), pause(5001), chord({A}), chord({C})};
    const Case cases[] = {
        {"32 steps", thirtyTwo, 32, ""},
        {"40 steps", forty, 32, "a sequence has at most 32 steps: the 8 after them are left out"},
        {"10 s of pauses", tenSeconds, 5, ""},
        {"over 10 s", overTen, 3,
         "a sequence's pauses last at most 10000 ms in all: step 4 and the 2 after it are left out"},
        {"a chord of four keys",
         {chord({Ctrl, Shift, A, C})},
         1,
         "a chord has at most 3 keys: step 1 keeps its first 3"},
    };
    for (const Case& c : cases) {
        std::string warning = "stale";
        std::vector<SequenceStep> kept = limitSequence(c.steps, warning);
        EXPECT_EQ(kept.size(), c.kept) << c.name;
        EXPECT_EQ(warning, c.warning) << c.name;
        for (const SequenceStep& s : kept)
            EXPECT_LE(s.keys.size(), MaxChordKeys) << c.name;
    }
}

} // namespace
} // namespace padly
