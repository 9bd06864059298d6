// A layout file's controls in the running program: each button a window of its own at its box, pressing its chord
// at once, by a finger that lands on it or slides onto it, latching and repeating as the grid's buttons do; layer
// buttons that show and hide the controls of a layer and let go of their keys; a key two controls hold.
#include "app/file_panels.h"
#include "app/placement.h"
#include "config/layout_file.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "pad_fixture.h"
#include "render/file_controls.h"

namespace padly {
namespace {

using test::PadFixture;

constexpr int VkF5 = 0x74;
constexpr int VkF6 = 0x75;
constexpr int VkF7 = 0x76;
constexpr int VkControl = 0x11;
constexpr int VkS = 'S';

// Boxes in pixels on the 1920 x 1080 screen (the display scale is off): the save button at 100,100 80 x 80, the
// others beside it.
constexpr const char* Buttons = R"(# buttons of every sort
[[control]]
anchor = "top-left"
x = 100
y = 100
width = 80
keys = "CTRL s"
label = "Save"

[[control]]
anchor = "top-left"
x = 300
y = 100
width = 60
keys = "F5"
toggle = true

[[control]]
anchor = "top-left"
x = 500
y = 100
width = 60
keys = "F6"
turbo = true
shape = "square"
opacity = 90

[[control]]
anchor = "top-left"
x = 700
y = 100
width = 60
keys = "f"        # the grid's first button sends F too
)";

// A toggle layer button and a hold one on every layer, a button on layer 1 and one on layer 2 that latches.
constexpr const char* Layers = R"(
[[control]]
kind = "layer"
anchor = "top-left"
x = 100
y = 300
width = 60
to = 2
mode = "toggle"

[[control]]
kind = "layer"
anchor = "top-left"
x = 300
y = 300
width = 60
to = 2
mode = "hold"

[[control]]
anchor = "top-left"
x = 500
y = 300
width = 60
keys = "F5"
layer = 1

[[control]]
anchor = "top-left"
x = 700
y = 300
width = 60
keys = "F6"
layer = 2
toggle = true

[[control]]
anchor = "top-left"
x = 900
y = 300
width = 60
keys = "F7"
layer = 2
)";

class FileControls : public PadFixture {
protected:
    // The layout file read as the options read it: its bindings' records made, the windows made and placed.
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
    WindowHandle padOf(std::size_t control) const { return app.windows.panels.at(FirstFilePanel + control).pad; }
    WindowHandle guardOf(std::size_t control) const { return app.windows.panels.at(FirstFilePanel + control).guard; }
    Rect windowRect(WindowHandle window) { return sim.windows.at(window).rect; }
    int downs(int vk) const
    {
        return static_cast<int>(std::count_if(sim.sentKeys.begin(), sim.sentKeys.end(), [&](const KeyRecord& r) {
            return r.wVk == vk && (r.dwFlags & win::KeyEventKeyUp) == 0;
        }));
    }
    bool anyKeyDown() const
    {
        for (int vk = 0; vk < 256; ++vk)
            if (sim.keyDown[vk])
                return true;
        return false;
    }
    void tap(int x, int y)
    {
        touch(0, x, y);
        frame();
        liftAll();
        frame();
    }
    // A point on the grid's first button (row 6), from the layout.
    Point gridButton()
    {
        const Area box = keyButtonBox(layoutOf(app), 6);
        const Point o = origin(app.windows.padWindow(Panel::Right));
        return Point{o.x + (box.x0 + box.x1) / 2, o.y + (box.y0 + box.y1) / 2};
    }
};

TEST_F(FileControls, AButtonIsAWindowAtItsBoxWithItsGuardAndPressesItsChordThereAndNothingJustOutside)
{
    useLayout(Buttons);
    ASSERT_EQ(app.windows.panels.size(), FirstFilePanel + 4);
    const Rect pad = windowRect(padOf(0));
    EXPECT_EQ(pad.left, 100);
    EXPECT_EQ(pad.top, 100);
    EXPECT_EQ(pad.right, 180);
    EXPECT_EQ(pad.bottom, 180);
    const Rect guard = windowRect(guardOf(0));
    EXPECT_EQ(guard.left, 80) << "the guard stands guardMargin (20) around the button";
    EXPECT_EQ(guard.bottom, 200);
    EXPECT_TRUE(app.windows.isPanelWindow(padOf(3)));
    EXPECT_TRUE(app.windows.isPanelWindow(guardOf(3)));

    struct Case {
        Point at;
        bool presses;
    };
    const Case cases[] = {
        {{100, 100}, true},  {{179, 179}, true}, {{140, 140}, true},  {{99, 140}, false},
        {{180, 140}, false}, {{140, 99}, false}, {{140, 180}, false},
    };
    for (const Case& c : cases) {
        arm();
        clearTranscript();
        touch(0, c.at.x, c.at.y);
        frame();
        EXPECT_EQ(sim.keyDown[VkControl] && sim.keyDown[VkS], c.presses) << c.at.x << "," << c.at.y;
        EXPECT_EQ(sim.sentKeys.empty(), !c.presses) << c.at.x << "," << c.at.y;
        liftAll();
        frame();
        EXPECT_FALSE(anyKeyDown());
    }
    // The file's opacity, else padAlpha (200), on each button's window.
    EXPECT_EQ(sim.windows.at(padOf(2)).layeredAlpha, 90);
    EXPECT_EQ(sim.windows.at(padOf(0)).layeredAlpha, 200);
}

TEST_F(FileControls, AFingerSlidingFromTheGridOntoAButtonPressesTheOneItIsOn)
{
    useLayout(Buttons);
    arm();
    const Point grid = gridButton();
    touch(0, grid.x, grid.y);
    frame();
    EXPECT_EQ(heldRows(), std::vector<int>{6});
    touch(0, 140, 140);
    frame();
    EXPECT_TRUE(sim.keyDown[VkControl] && sim.keyDown[VkS]);
    EXPECT_EQ(heldRows(), std::vector<int>{}) << "the grid's button is let go";
    // From one button onto the next.
    touch(0, 520, 120);
    frame();
    EXPECT_FALSE(sim.keyDown[VkControl] || sim.keyDown[VkS]);
    EXPECT_TRUE(sim.keyDown[VkF6]);
    liftAll();
    frame(7);
    EXPECT_FALSE(anyKeyDown());
}

TEST_F(FileControls, AToggleButtonLatchesUntilTouchedAgainOrTheHideAndATurboButtonRepeatsWhileHeld)
{
    useLayout(Buttons);
    app.settings().turboFrames = 2;
    arm();
    touch(0, 320, 120);
    frame();
    liftAll();
    frame(3);
    EXPECT_TRUE(sim.keyDown[VkF5]) << "latched with no finger down";
    touch(0, 320, 120);
    frame();
    EXPECT_FALSE(sim.keyDown[VkF5]) << "the second touch lets it go";
    liftAll();
    frame();

    // Turbo: down two frames, up two, for as long as it is held.
    arm();
    clearTranscript();
    touch(0, 520, 120);
    frame(9);
    EXPECT_EQ(downs(VkF6), 3);
    EXPECT_EQ(static_cast<int>(sim.sentKeys.size()) - downs(VkF6), 2) << "let go between";
    liftAll();
    frame();
    EXPECT_FALSE(sim.keyDown[VkF6]);

    // The latch, the HideButton lets go of it.
    arm();
    tap(320, 120);
    ASSERT_TRUE(sim.keyDown[VkF5]);
    arm();
    touchRight(0, 10, 10);
    frame();
    ASSERT_EQ(app.controls.padState, PadState::Hidden);
    EXPECT_FALSE(anyKeyDown());
    EXPECT_TRUE(keysQuiet(app.keys));
    EXPECT_LE(windowRect(padOf(0)).right, 0) << "the buttons step aside with the pads";
    EXPECT_LE(windowRect(guardOf(0)).right, 0);
}

TEST_F(FileControls, AKeyTwoControlsHoldGoesUpWhenTheLastLetsGo)
{
    useLayout(Buttons);
    arm();
    const Point grid = gridButton();
    // The grid's button first, the file's button that sends F with it.
    touch(0, grid.x, grid.y);
    frame();
    touch(1, 720, 120);
    frame();
    ASSERT_TRUE(sim.keyDown['F']);
    lift(0);
    frame();
    EXPECT_TRUE(sim.keyDown['F']) << "the file's button still holds F";
    lift(1);
    frame();
    EXPECT_FALSE(sim.keyDown['F']);
    // The other way round.
    touch(1, 720, 120);
    frame();
    touch(0, grid.x, grid.y);
    frame();
    lift(1);
    frame();
    EXPECT_TRUE(sim.keyDown['F']) << "the grid's button still holds F";
    // Every release of all keys lets go of it at once.
    releaseAllBindings(keyOutput(app));
    EXPECT_FALSE(anyKeyDown());
}

TEST_F(FileControls, InMouseModeATouchOnAButtonOverTheGamePressesItsKeyAndNoMouseButton)
{
    useLayout(Buttons);
    arm();
    app.controls.mouseMode = true;
    clearTranscript();
    // The F button lies over the game's window, where a touch would drag the mouse.
    sim.cursor = Point{730, 130};
    touch(0, 730, 130);
    frame(3);
    EXPECT_TRUE(sim.keyDown['F']);
    EXPECT_EQ(actionCount(test::leftDown()), 0);
    liftAll();
    frame();
    // Beside it, the same touch drags.
    sim.cursor = Point{830, 130};
    touch(0, 830, 130);
    frame(3);
    EXPECT_EQ(actionCount(test::leftDown()), 1);
    liftAll();
    frame(3);
}

TEST_F(FileControls, LayerButtonsShowAndHideTheControlsOfALayerAndLetGoOfTheirKeys)
{
    useLayout(Layers);
    ASSERT_EQ(app.controls.layer, 1);
    // Layer 1 at start: its button is on the screen, layer 2's are not and press nothing.
    EXPECT_EQ(windowRect(padOf(2)).left, 500);
    EXPECT_LE(windowRect(padOf(3)).right, 0);
    EXPECT_LE(windowRect(guardOf(4)).right, 0);
    arm();
    touch(0, 720, 320);
    frame();
    EXPECT_FALSE(anyKeyDown());
    liftAll();

    // The toggle turns layer 2 on: its buttons come, layer 1's goes.
    arm();
    tap(120, 320);
    EXPECT_EQ(app.controls.layer, 2);
    EXPECT_EQ(windowRect(padOf(3)).left, 700);
    EXPECT_LE(windowRect(padOf(2)).right, 0);
    tap(720, 320);
    ASSERT_TRUE(sim.keyDown[VkF6]) << "latched on layer 2";
    touch(0, 920, 320);
    frame();
    ASSERT_TRUE(sim.keyDown[VkF7]);
    // Touched again, the toggle goes back to layer 1, and layer 2's latch and held key go.
    touch(1, 120, 320);
    frame();
    EXPECT_EQ(app.controls.layer, 1);
    EXPECT_FALSE(sim.keyDown[VkF6]);
    EXPECT_FALSE(sim.keyDown[VkF7]) << "a finger still on a button that disappeared holds nothing";
    EXPECT_TRUE(keysQuiet(app.keys));
    liftAll();
    frame(2);
    EXPECT_FALSE(anyKeyDown());

    // Hold: layer 2 while the finger stays, then back to layer 1, letting go of layer 2's keys.
    arm();
    touch(0, 500 + 10, 320);
    frame();
    ASSERT_TRUE(sim.keyDown[VkF5]);
    touch(1, 320, 320);
    frame();
    EXPECT_EQ(app.controls.layer, 2);
    EXPECT_FALSE(sim.keyDown[VkF5]) << "layer 1's button disappeared";
    touch(0, 920, 320);
    frame();
    EXPECT_TRUE(sim.keyDown[VkF7]);
    lift(1);
    frame();
    EXPECT_EQ(app.controls.layer, 1);
    EXPECT_FALSE(sim.keyDown[VkF7]);
    EXPECT_LE(windowRect(padOf(4)).right, 0);
    liftAll();
    frame(2);
    EXPECT_FALSE(anyKeyDown());
}

TEST_F(FileControls, AFileWithFewerControlsLetsGoOfTheWindowsOfThoseThatWent)
{
    useLayout(Buttons);
    const WindowHandle gone = padOf(3);
    useLayout(Layers);
    EXPECT_EQ(app.windows.panels.size(), FirstFilePanel + 5);
    useLayout("");
    EXPECT_EQ(app.windows.panels.size(), FirstFilePanel);
    EXPECT_TRUE(sim.windows.count(gone) == 0 || sim.windows.at(gone).destroyed);
    EXPECT_EQ(layoutOf(app).controls.size(), classicLayout(app.settings(), 1080).controls.size());
}

TEST_F(FileControls, EachButtonIsDrawnInItsShapeIntoItsWindowAndAgainOnlyWhenPressedOrLetGo)
{
    useLayout(Buttons);
    const std::vector<WindowHandle> pads{padOf(0), padOf(1), padOf(2), padOf(3)};
    std::vector<std::uint8_t> pressed{0, 1, 0, 0};
    FileControlsDrawn drawn;
    drawFileControls(sim, drawn, layoutOf(app), pads, pressed);
    const auto pixel = [&](std::size_t control, int x, int y) {
        const SimWindow& w = sim.windows.at(padOf(control));
        return w.presented.at(static_cast<std::size_t>(y * w.presentedWidth + x));
    };
    // Colours are 0x00BBGGRR, presented pixels 0x00RRGGBB.
    const auto shown = [](Colour c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); };
    ASSERT_EQ(sim.windows.at(padOf(0)).presentedWidth, 80);
    // Round: the corners are the transparent black, the body at the edge's middle; square: the corner is its edge.
    EXPECT_EQ(pixel(0, 1, 1), 0u);
    EXPECT_EQ(pixel(0, 1, 40), shown(FileControlColour));
    EXPECT_EQ(pixel(1, 1, 1), 0u);
    EXPECT_EQ(pixel(1, 2, 30), shown(FileControlPressedColour));
    EXPECT_EQ(pixel(2, 0, 0), shown(LabelEdgeColour));
    EXPECT_EQ(pixel(2, 3, 30), shown(FileControlColour));
    const int presents = sim.windows.at(padOf(0)).presentCount;
    drawFileControls(sim, drawn, layoutOf(app), pads, pressed);
    EXPECT_EQ(sim.windows.at(padOf(0)).presentCount, presents) << "nothing changed, nothing drawn";
    pressed[0] = 1;
    drawFileControls(sim, drawn, layoutOf(app), pads, pressed);
    EXPECT_EQ(sim.windows.at(padOf(0)).presentCount, presents + 1);
    EXPECT_EQ(sim.windows.at(padOf(1)).presentCount, 1);
    EXPECT_EQ(pixel(0, 1, 40), shown(FileControlPressedColour));
}

TEST_F(FileControls, TheControlSelectedInTheLayoutEditorIsDrawnOutlinedAndOnlyItAndTheOneBeforeDrawnAgain)
{
    useLayout(Buttons);
    const std::vector<WindowHandle> pads{padOf(0), padOf(1), padOf(2), padOf(3)};
    const std::vector<std::uint8_t> pressed{0, 0, 0, 0};
    FileControlsDrawn drawn;
    drawn.outlined = 2;
    drawFileControls(sim, drawn, layoutOf(app), pads, pressed);
    const auto pixel = [&](std::size_t control, int x, int y) {
        const SimWindow& w = sim.windows.at(padOf(control));
        return w.presented.at(static_cast<std::size_t>(y * w.presentedWidth + x));
    };
    const auto shown = [](Colour c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); };
    EXPECT_EQ(pixel(2, 0, 0), shown(FileControlOutlineColour));
    EXPECT_EQ(pixel(2, 1, 30), shown(FileControlOutlineColour));
    EXPECT_EQ(pixel(2, 5, 5), shown(FileControlColour));
    EXPECT_EQ(pixel(3, 0, 0), 0u);
    std::vector<int> presents;
    for (std::size_t i = 0; i < pads.size(); ++i)
        presents.push_back(sim.windows.at(padOf(i)).presentCount);
    drawn.outlined = 3;
    drawFileControls(sim, drawn, layoutOf(app), pads, pressed);
    EXPECT_EQ(sim.windows.at(padOf(0)).presentCount, presents[0]);
    EXPECT_EQ(sim.windows.at(padOf(2)).presentCount, presents[2] + 1);
    EXPECT_EQ(sim.windows.at(padOf(3)).presentCount, presents[3] + 1);
    EXPECT_EQ(pixel(2, 0, 0), shown(LabelEdgeColour));
    EXPECT_NE(pixel(3, 1, 1), 0u);
}

} // namespace
} // namespace padly
