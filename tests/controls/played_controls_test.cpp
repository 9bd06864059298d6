// A layout file's sequence buttons and rings in the running program: a sequence's chords in order on the frame
// clock, its pauses within a frame of their length, every let-go ending it with nothing left down, a key another
// control holds; a ring that shows within a frame of its hold time in a window of its own that costs nothing
// before, draws the selection pressed and goes away with every let-go.
#include "app/placement.h"
#include "app/ring_window.h"
#include "config/key_short_names.h"
#include "config/layout_file.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "pad_fixture.h"
#include "render/file_controls.h"
#include "support/support.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <variant>

namespace padly {
namespace {

using test::PadFixture;

constexpr int VkControl = 0x11;
constexpr int VkShift = 0x10;
constexpr int VkEnter = 0x0D;
constexpr int VkEscape = 0x1B;
constexpr int VkSpace = 0x20;

// A sequence button at 100, 100 (80 x 80) and a plain SHIFT button at 500, 100 beside it.
constexpr const char* Typist = R"(
[[control]]
anchor = "top-left"
x = 100
y = 100
width = 80
sequence = ["CTRL c", 40, "CTRL v", 100, "ENTER", "ESCAPE"]

[[control]]
anchor = "top-left"
x = 500
y = 100
width = 80
keys = "SHIFT"
)";

// A toggle layer button first, then a slow sequence on layer 1.
constexpr const char* SlowOnLayer = R"(
[[control]]
kind = "layer"
anchor = "top-left"
x = 300
y = 100
width = 80
to = 2

[[control]]
anchor = "top-left"
x = 100
y = 100
width = 80
layer = 1
sequence = ["SHIFT a", 1000, "b"]
)";

// A ring of six keys at 400, 300 (80 x 80, its centre 440, 340): radius 120.
constexpr const char* Ring = R"(
[[control]]
kind = "ring"
anchor = "top-left"
x = 400
y = 300
width = 80
keys = ["q", "w", "e", "r", "t", "y"]
hold = 250
tap = "SPACE"
)";

struct Sent {
    std::uint32_t at;
    int vk;
    bool down;
    friend bool operator==(const Sent& a, const Sent& b) { return a.vk == b.vk && a.down == b.down; }
};

class PlayedControls : public PadFixture {
protected:
    void useLayout(const char* text)
    {
        app.config.layout = readLayoutText(text);
        ASSERT_TRUE(app.config.layout.warnings.empty()) << app.config.layout.warnings.front().text;
        const std::vector<KeyBinding>& bindings = layoutOf(app).bindings;
        for (std::size_t id = FirstFileBinding; id < bindings.size(); ++id)
            for (int slot = FirstSlot; slot <= LastSlot; ++slot)
                buildKeyEvents(keyOutput(app), static_cast<int>(id), slot, bindings[id].keys[slot]);
        applyWindowLayout(app);
    }
    // One frame as the loop runs it, the ring window's step after the controls', with the keys it sent and the
    // clock when it ran.
    void playFrame()
    {
        const std::size_t before = sim.sentKeys.size();
        const std::uint32_t at = sim.now;
        frame();
        ringWindowStep(app);
        for (std::size_t i = before; i < sim.sentKeys.size(); ++i)
            sent.push_back(Sent{at, sim.sentKeys[i].wVk, (sim.sentKeys[i].dwFlags & win::KeyEventKeyUp) == 0});
    }
    bool anyKeyDown() const
    {
        for (int vk = 0; vk < 256; ++vk)
            if (sim.keyDown[vk])
                return true;
        return false;
    }
    // The key's downs or ups sent since the transcript was cleared.
    int count(int vk, bool down) const
    {
        return static_cast<int>(std::count_if(sim.sentKeys.begin(), sim.sentKeys.end(), [&](const KeyRecord& r) {
            return r.wVk == vk && ((r.dwFlags & win::KeyEventKeyUp) == 0) == down;
        }));
    }
    std::vector<Sent> sent;
};

TEST_F(PlayedControls, ASequencePlaysItsChordsInOrderWithItsPausesWithinAFrameAndIgnoresATouchWhileItRuns)
{
    useLayout(Typist);
    arm();
    touch(0, 140, 140);
    const std::uint32_t touchedAt = sim.now;
    playFrame();
    ASSERT_EQ(sent.size(), 2u) << "the first chord goes out in the pass that takes the touch";
    EXPECT_EQ(sent[0].at, touchedAt);
    liftAll(); // lifting does not cut it
    playFrame();
    touch(1, 150, 150); // a touch while it runs is ignored
    playFrame();
    EXPECT_FALSE(keysQuiet(app.keys)) << "frames go on through its pauses, no key down";
    liftAll();
    for (int i = 0; i < 30; ++i)
        playFrame();

    const std::vector<Sent> order{
        {0, VkControl, true}, {0, 'C', true},      {0, 'C', false},     {0, VkControl, false},
        {0, VkControl, true}, {0, 'V', true},      {0, 'V', false},     {0, VkControl, false},
        {0, VkEnter, true},   {0, VkEnter, false}, {0, VkEscape, true}, {0, VkEscape, false},
    };
    ASSERT_EQ(sent, order) << "each chord's keys up in reverse order, the next frame; nothing played twice";
    const std::uint32_t frameMs = 16;
    for (const auto& [down, up] : {std::pair{1, 2}, std::pair{5, 6}, std::pair{8, 9}, std::pair{10, 11}})
        EXPECT_EQ(sent[static_cast<std::size_t>(up)].at - sent[static_cast<std::size_t>(down)].at, frameMs)
            << "up one frame after down: " << down;
    struct Pause {
        std::size_t up, nextDown;
        std::uint32_t ms;
    };
    for (const Pause& p : {Pause{3, 4, 40}, Pause{7, 8, 100}, Pause{9, 10, 0}}) {
        const std::uint32_t gap = sent[p.nextDown].at - sent[p.up].at;
        EXPECT_GE(gap, std::max(p.ms, frameMs))
            << "a pause of " << p.ms << " ms, the next chord a frame later at least";
        EXPECT_LT(gap, std::max(p.ms, frameMs) + frameMs) << "within a frame of " << p.ms << " ms";
    }
    EXPECT_FALSE(anyKeyDown());
    EXPECT_TRUE(keysQuiet(app.keys)) << "the run over, the keys wait for no frame";
}

TEST_F(PlayedControls, AFrameThatInputBringsEarlyDoesNotCutASequencesOrARingsChordShort)
{
    useLayout(Typist);
    app.settings().frameIntervalMs = 10;
    arm();
    touch(0, 140, 140);
    frame(); // CTRL, C down; 16 ms pass
    liftAll();
    sim.now -= 10; // the lift's frame comes 6 ms after the touch's
    controlFrame(controlView(app));
    EXPECT_TRUE(sim.keyDown['C']) << "down for less than a frame interval";
    sim.now += 10;
    controlFrame(controlView(app));
    EXPECT_FALSE(sim.keyDown['C'] || sim.keyDown[VkControl]);
    releaseAllBindings(keyOutput(app));

    useLayout(Ring);
    arm();
    touch(0, 440, 340);
    frame();
    liftAll();
    frame(); // the tap: SPACE down
    ASSERT_TRUE(sim.keyDown[VkSpace]);
    sim.now -= 10;
    touch(1, 1000, 500); // another finger lands 6 ms later
    controlFrame(controlView(app));
    EXPECT_TRUE(sim.keyDown[VkSpace]);
    sim.now += 10;
    controlFrame(controlView(app));
    EXPECT_FALSE(sim.keyDown[VkSpace]);
}

TEST_F(PlayedControls, EveryLetGoStopsASequenceAtOnceWithNothingLeftDown)
{
    enum class LetGo { AllKeys, Hide, LayerOff };
    // All keys let go: what a reload, a profile switch, the lock, sleep, the menu, mouse mode and quit do.
    for (LetGo letGo : {LetGo::AllKeys, LetGo::Hide, LetGo::LayerOff}) {
        SCOPED_TRACE(static_cast<int>(letGo));
        useLayout(SlowOnLayer);
        arm();
        clearTranscript();
        touch(0, 140, 140);
        playFrame();
        ASSERT_TRUE(sim.keyDown[VkShift] && sim.keyDown['A']);
        switch (letGo) {
        case LetGo::AllKeys:
            releaseAllBindings(keyOutput(app)); // while SHIFT and A are down
            break;
        case LetGo::Hide:
            liftAll();
            playFrame();
            arm(); // in the pause
            touchRight(0, 10, 10);
            playFrame();
            ASSERT_EQ(app.controls.padState, PadState::Hidden);
            break;
        case LetGo::LayerOff:
            touch(1, 340, 140); // the layer button steps first, in the frame SHIFT and A are down
            playFrame();
            ASSERT_EQ(app.controls.layer, 2);
            break;
        }
        EXPECT_FALSE(anyKeyDown());
        liftAll();
        for (int i = 0; i < 80; ++i)
            playFrame();
        EXPECT_EQ(count('B', true), 0) << "the rest of the run never plays";
        EXPECT_EQ(count(VkShift, false), 1);
        EXPECT_FALSE(anyKeyDown());
        EXPECT_TRUE(keysQuiet(app.keys));
        releaseAllBindings(keyOutput(app));
        app.controls = ControlState{};
    }
}

TEST_F(PlayedControls, AKeyASequenceSendsWhileAnotherControlHoldsItStaysDownUntilTheLastLetsGo)
{
    useLayout(R"(
[[control]]
anchor = "top-left"
x = 100
y = 100
width = 80
sequence = ["SHIFT a"]

[[control]]
anchor = "top-left"
x = 500
y = 100
width = 80
keys = "SHIFT"
)");
    arm();
    clearTranscript();
    touch(1, 540, 140); // SHIFT held by its button
    playFrame();
    touch(0, 140, 140);
    playFrame();
    EXPECT_EQ(count(VkShift, true), 2) << "the sequence sends its SHIFT down too";
    playFrame();
    EXPECT_EQ(count('A', false), 1);
    EXPECT_TRUE(sim.keyDown[VkShift]) << "the button still holds SHIFT";
    liftAll();
    playFrame();
    EXPECT_FALSE(sim.keyDown[VkShift]);
    EXPECT_EQ(count(VkShift, false), 1);
}

TEST_F(PlayedControls, ARingShowsWithinAFrameOfItsHoldInAWindowOfItsOwnAndDrawsTheSelectionPressed)
{
    useLayout(Ring);
    app.settings().padAlpha = 170;
    arm();
    touch(0, 440, 340);
    const std::uint32_t landed = sim.now;
    std::uint32_t shownAt = landed;
    playFrame(); // the pads take the capture for the touch
    const std::size_t actionsBefore = sim.actions.size();
    for (int i = 0; i < 30 && !app.windows.ring.shown; ++i) {
        shownAt = sim.now;
        playFrame();
        if (!app.windows.ring.shown) {
            EXPECT_EQ(app.windows.ring.window, 0u) << "no window until a ring first shows";
            EXPECT_EQ(sim.actions.size(), actionsBefore) << "nothing asked of the system";
        }
    }
    ASSERT_TRUE(app.windows.ring.shown);
    EXPECT_GE(shownAt - landed, 250u);
    EXPECT_LT(shownAt - landed, 250u + 16u) << "within a frame of the hold";
    const SimWindow& w = sim.windows.at(app.windows.ring.window);
    EXPECT_EQ(w.exStyle & (win::WsExNoActivate | win::WsExTopmost | win::WsExTransparent),
              win::WsExNoActivate | win::WsExTopmost | win::WsExTransparent)
        << "topmost, never taking the focus nor a touch";
    EXPECT_FALSE(w.activationAsked);
    EXPECT_EQ(w.layeredAlpha, 170) << "at the pads' opacity";
    // Six labels of 80 x 80 on a circle of 120 around the landing point: q's at the top.
    EXPECT_EQ(w.rect, (Rect{440 - 104 - 40, 340 - 160, 440 + 104 + 40, 340 + 160}));

    const auto pixel = [&](Point screen) {
        const SimWindow& shown = sim.windows.at(app.windows.ring.window);
        return shown.presented.at(
            static_cast<std::size_t>((screen.y - shown.rect.top) * shown.presentedWidth + screen.x - shown.rect.left));
    };
    const auto colour = [](Colour c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); };
    const Point qBody{440, 340 - 120 - 30}; // in q's body, above its text
    const Point rBody{440, 340 + 120 + 30};
    EXPECT_EQ(pixel(qBody), colour(FileControlColour));
    EXPECT_EQ(pixel({440, 340}), 0u) << "the middle is the transparent black";
    touch(0, 440, 240);
    playFrame();
    EXPECT_EQ(app.windows.ring.selected, 0);
    EXPECT_EQ(pixel(qBody), colour(FileControlPressedColour)) << "q selected, drawn pressed";
    EXPECT_EQ(pixel(rBody), colour(FileControlColour));
    EXPECT_TRUE(sent.empty());

    liftAll();
    playFrame();
    EXPECT_EQ(sent, (std::vector<Sent>{{0, 'Q', true}}));
    EXPECT_LE(sim.windows.at(app.windows.ring.window).rect.right, 0) << "off the screen at the lift";
    playFrame();
    EXPECT_EQ(sent, (std::vector<Sent>{{0, 'Q', true}, {0, 'Q', false}}));
    const std::size_t actionsAway = sim.actions.size();
    playFrame();
    playFrame();
    EXPECT_EQ(sim.actions.size(), actionsAway) << "put away, it is asked nothing more";
}

TEST_F(PlayedControls, ALetGoOfEveryKeyClosesAnOpenRingAndItsLiftSendsNothing)
{
    useLayout(Ring);
    arm();
    touch(0, 440, 340);
    for (int i = 0; i < 20; ++i)
        playFrame();
    touch(0, 440, 220);
    playFrame();
    ASSERT_TRUE(app.windows.ring.shown);
    releaseAllBindings(keyOutput(app)); // the menu, a hide, mouse mode, a reload...
    playFrame();
    EXPECT_FALSE(app.windows.ring.shown);
    EXPECT_LE(sim.windows.at(app.windows.ring.window).rect.right, 0);
    liftAll();
    playFrame();
    playFrame();
    EXPECT_TRUE(sent.empty());
    // A short touch afterwards taps as ever.
    touch(0, 440, 340);
    playFrame();
    liftAll();
    playFrame();
    playFrame();
    EXPECT_EQ(sent, (std::vector<Sent>{{0, VkSpace, true}, {0, VkSpace, false}}));
}

TEST_F(PlayedControls, AFingerHoldingARingOpenPressesNothingElseAndOneThatSlidesOntoARingDoesNotOpenIt)
{
    // The ring, and an F5 button right above it where the finger goes to select q.
    useLayout((std::string(Ring) + R"(
[[control]]
anchor = "top-left"
x = 400
y = 150
width = 80
keys = "F5"
)")
                  .c_str());
    arm();
    touch(0, 440, 340);
    for (int i = 0; i < 20; ++i)
        playFrame();
    ASSERT_TRUE(app.windows.ring.shown);
    touch(0, 440, 200); // on the F5 button, and pointing at q
    playFrame();
    EXPECT_FALSE(sim.keyDown[0x74]) << "the ring's finger is its own";
    EXPECT_EQ(app.windows.ring.selected, 0);
    liftAll();
    playFrame();
    playFrame();
    EXPECT_EQ(sent, (std::vector<Sent>{{0, 'Q', true}, {0, 'Q', false}}));

    // From the F5 button onto the ring, held there: F5 and then nothing, no ring.
    sent.clear();
    touch(0, 440, 190);
    playFrame();
    touch(0, 440, 340);
    for (int i = 0; i < 20; ++i)
        playFrame();
    EXPECT_FALSE(app.windows.ring.shown);
    liftAll();
    playFrame();
    playFrame();
    EXPECT_EQ(sent, (std::vector<Sent>{{0, 0x74, true}, {0, 0x74, false}}));
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(PlayedControls, TheShippedSequencesLayoutReadsWithoutAWarningIntoASequenceButtonAndARing)
{
    const std::string text = fileText(test::shippedSysDir() / "layouts" / "sequences.toml");
    ASSERT_FALSE(text.empty());
    useLayout(text.c_str());
    const Layout& layout = layoutOf(app);
    ASSERT_EQ(layout.panels.size(), FirstFilePanel + 2);
    const Control& save = layout.controls[layout.controls.size() - 2];
    const Control& ring = layout.controls.back();
    ASSERT_TRUE(std::holds_alternative<SequenceButton>(save.kind));
    ASSERT_TRUE(std::holds_alternative<KeyRing>(ring.kind));
    const auto& k = std::get<KeyRing>(ring.kind);
    EXPECT_EQ(k.count, 6);
    EXPECT_EQ(k.labels.front(), keyShortName(0x31));
    EXPECT_EQ(bindingOf(layout, k.tap).keys[FirstSlot], 'R');
    EXPECT_EQ(bindingOf(layout, std::get<SequenceButton>(save.kind).first).keys[FirstSlot], 0x74) << "F5";
}

} // namespace
} // namespace padly
