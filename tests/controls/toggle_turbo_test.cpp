// Toggle and turbo buttons on the pads: what each frame sends for the button's row, what is drawn pressed,
// and that nothing stays latched once the program lets go of the rows.
#include "controls/pad_fixture.h"
#include "input/key_chords.h"

namespace padly::test {

namespace {

// Grid button 1-1 (row 6, mark 3) of the right pad.
constexpr int Row = 6;
constexpr int RelX = 40;
constexpr int RelY = 100;

class PlayModes : public PadFixture {
protected:
    // Runs one frame per character of `touches` ('T' a finger on the button, '.' none) and gives, per frame,
    // what went out for the row's key: 'v' a key-down, '^' a key-up, '-' nothing (several in one frame in
    // order); and the frames drawn pressed ('*') or not ('.').
    struct Trace {
        std::string keys;
        std::string marks;
    };
    Trace run(const std::string& touches)
    {
        Trace t;
        for (char c : touches) {
            if (c == 'T')
                touchRight(0, RelX, RelY);
            else
                lift(0);
            clearTranscript();
            frame();
            std::string sent;
            for (const KeyRecord& r : sim.sentKeys)
                if (r.wVk == rowKey(Row))
                    sent += (r.dwFlags & win::KeyEventKeyUp) != 0 ? '^' : 'v';
            t.keys += sent.empty() ? std::string("-") : sent;
            t.marks += app.controls.rightPressMarks[3] ? '*' : '.';
        }
        return t;
    }
    Settings& settings() { return app.config.settings; }
};

} // namespace

TEST_F(PlayModes, ToggleLatchesOnTheFirstTouchAndLetsGoOnTheNext)
{
    settings().toggleButtons = 1 << Row;
    const Trace t = run("TT...TT...");
    // Down in the first touch's first frame, nothing at its lift, up in the second touch's first frame,
    // nothing after.
    EXPECT_EQ(t.keys, "v----^----");
    EXPECT_EQ(t.marks, "*****.....");
    EXPECT_FALSE(sim.anyKeyDown());
    EXPECT_FALSE(anyBindingSelfHeld(app.keys));
}

TEST_F(PlayModes, LatchedToggleResendsAsAHeldButtonDoes)
{
    settings().toggleButtons = 1 << Row;
    settings().repeatFrames = 0; // a held button sends its key-down every frame
    EXPECT_EQ(run("T...T").keys, "vvvv^");
}

TEST_F(PlayModes, TurboGoesDownAndUpByItselfWhileHeld)
{
    struct Case {
        int turboFrames;
        int repeatFrames;
        const char* touches;
        const char* keys;
        const char* marks;
    };
    const Case cases[] = {
        // Nine frames held with turboFrames 2, then up in the lift's frame.
        {2, 3, "TTTTTTTTT..", "v-^-v-^-v^-", "**..**..*.."},
        // Repeat pacing has no part in a turbo: nothing is sent again between its press and release.
        {2, 0, "TTTTTT.", "v-^-v-^", "**..**."},
        // Lifted during the up half: nothing more to send.
        {3, 3, "TTTTT..", "v--^---", "***...."},
        {1, 3, "TTTT.", "v^v^-", "*.*.."},
        // A new touch starts a new period with a press.
        {2, 3, "TTT.TT.", "v-^-v-^", "**..**."},
    };
    for (const Case& c : cases) {
        settings().turboButtons = 1 << Row;
        settings().turboFrames = c.turboFrames;
        settings().repeatFrames = c.repeatFrames;
        const Trace t = run(c.touches);
        EXPECT_EQ(t.keys, c.keys) << c.touches << " turboFrames " << c.turboFrames;
        EXPECT_EQ(t.marks, c.marks) << c.touches << " turboFrames " << c.turboFrames;
        EXPECT_FALSE(sim.anyKeyDown());
    }
}

TEST_F(PlayModes, ToggledTurboRunsFromOneTouchToTheNext)
{
    settings().toggleButtons = 1 << Row;
    settings().turboButtons = 1 << Row;
    settings().turboFrames = 2;
    // Started by the first touch, running on after the lift, stopped (released, being down) by the second
    // touch's first frame; that touch's lift sends nothing.
    const Trace t = run("T....T..");
    EXPECT_EQ(t.keys, "v-^-v^--");
    // Stopped in the up half: nothing to release.
    const Trace t2 = run("T..T..");
    EXPECT_EQ(t2.keys, "v-^---");
    EXPECT_FALSE(anyBindingSelfHeld(app.keys));
    EXPECT_FALSE(sim.anyKeyDown());
}

TEST_F(PlayModes, ATurboRunningWithNoFingerDoesNotHoldTheCaptureBeyondAFrame)
{
    // After a key the capture's end waits a frame; a toggled turbo sends keys in every frame after its lift,
    // and the pads must not keep the mouse from the game for as long as it runs.
    settings().toggleButtons = 1 << Row;
    settings().turboButtons = 1 << Row;
    settings().turboFrames = 1;
    const Trace t = run("T..");
    EXPECT_EQ(t.keys.substr(1), "^v") << "keys in both frames after the lift";
    EXPECT_EQ(sim.capture, 0u);
    releaseAllBindings(keyOutput(app));
}

TEST_F(PlayModes, OtherRowsKeepThePressReleaseRule)
{
    settings().toggleButtons = 1 << 7;
    settings().turboButtons = 1 << 8;
    EXPECT_EQ(run("TT..").keys, "v-^-");
}

TEST_F(PlayModes, LatchedRowDoesNotKeepTheHideButtonFromActingAndHidingLetsItGo)
{
    settings().toggleButtons = (1 << Row) | (1 << 13);
    settings().turboButtons = 1 << 13;
    settings().turboFrames = 2;
    run("T.");
    touchRight(0, 200, 30); // RbtButton, a toggled turbo
    frame();
    arm();
    ASSERT_EQ(heldRows(), (std::vector<int>{Row})); // the turbo is in its up half
    EXPECT_TRUE(anyBindingSelfHeld(app.keys));
    clearTranscript();
    touchRight(0, 10, 10); // the HideButton
    frame();
    EXPECT_EQ(app.controls.padState, PadState::Hidden);
    EXPECT_EQ(keyUps(Row), 1);
    EXPECT_FALSE(sim.anyKeyDown());
    EXPECT_FALSE(anyBindingSelfHeld(app.keys));
    liftAll();
    frame(3);
    EXPECT_EQ(keyDowns(Row), 0);
    EXPECT_EQ(keyDowns(13), 0);
}

TEST_F(PlayModes, MenuButtonLetsGoOfALatchedRowInItsOwnFrame)
{
    settings().toggleButtons = 1 << Row;
    run("T.");
    arm();
    clearTranscript();
    touchLeft(0, 120, 20); // the MenuButton, the only point down
    frame();
    EXPECT_TRUE(app.controls.menuOpen);
    EXPECT_EQ(keyUps(Row), 1);
    EXPECT_EQ(keyDowns(Row), 0);
    EXPECT_FALSE(anyBindingSelfHeld(app.keys));
}

} // namespace padly::test
