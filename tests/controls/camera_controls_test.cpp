// A layout file's camera controls in the running program: touchpad zones fed by touch intake (moves sent as they
// arrive, the mouse no finger for them, no zone while the menu is open or on another layer), mouse controls let go
// by everything that lets go of the keys, a direction pad of the file's own in proportion to its size, and the
// shipped example layouts.
#include "app/file_panels.h"
#include "app/main_loop.h"
#include "app/placement.h"
#include "app/system_events.h"
#include "app/touch_intake.h"
#include "config/layout_file.h"
#include "controls/control_steps.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "pad_fixture.h"
#include "render/file_controls.h"
#include "support/support.h"

#include <fstream>
#include <sstream>

namespace padly {
namespace {

// Pixels on the 1920 x 1080 screen (the display scale is off): a zone [600, 1400) x [100, 500) on layer 0, a
// zone on layer 2 [600, 1400) x [550, 650), right held at [100, 200) x [400, 500), a second right at [250, 350),
// a right on layer 2 at [400, 500), a direction pad 100 x 100 at [100, 200) x [100, 200).
constexpr const char* Camera = R"(
[[control]]
kind = "touchpad"
anchor = "top-left"
x = 600
y = 100
width = 800
height = 400
sensitivity = 0.5

[[control]]
kind = "touchpad"
anchor = "top-left"
x = 600
y = 550
width = 800
height = 100
layer = 2

[[control]]
kind = "mouse"
anchor = "top-left"
x = 100
y = 400
width = 100
button = "right"

[[control]]
kind = "mouse"
anchor = "top-left"
x = 250
y = 400
width = 100
button = "right"

[[control]]
kind = "mouse"
anchor = "top-left"
x = 400
y = 400
width = 100
button = "right"
layer = 2

[[control]]
kind = "dpad"
anchor = "top-left"
x = 100
y = 100
width = 100
keys = ["UP", "DOWN", "LEFT", "RIGHT"]
)";

struct CameraProgram : test::ControlProgram {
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
    // A touch report as WM_TOUCH brings it, in pixels.
    void report(std::int32_t id, TouchPhase phase, int x, int y) { recordTouch(app, id, phase, x * 100, y * 100); }
    int moves() { return static_cast<int>(take({"mouse_event flags=1 "}).size()); }
    Point moved()
    {
        Point sum;
        for (const std::string& line : take({"mouse_event flags=1 "})) {
            int dx = 0;
            int dy = 0;
            std::sscanf(line.c_str(), "mouse_event flags=1 dx=%d dy=%d", &dx, &dy);
            sum.x += dx;
            sum.y += dy;
        }
        return sum;
    }
    std::vector<std::string> take(std::initializer_list<const char*> prefixes)
    {
        return test::takeActions(sim, prefixes);
    }
};

class CameraControls : public ::testing::Test, public CameraProgram {};

TEST_F(CameraControls, AZoneFingerMovesTheMouseAsItsMovesArriveAndNeverReachesTheTouchTable)
{
    useLayout(Camera);
    sim.keepActions = true;
    sim.actions.clear();
    report(7, TouchPhase::Down, 700, 200);
    EXPECT_EQ(moves(), 0) << "the landing moves nothing";
    report(7, TouchPhase::Move, 720, 190);
    EXPECT_EQ(moved().x, 10) << "moved in the call that took the report, before any frame";
    // A finger of its own in the table would press what lies under it, and keep frames running.
    for (int i = 0; i < TouchSlotCount; ++i)
        EXPECT_FALSE(app.touch.touchSlots[i].down) << i;
    EXPECT_TRUE(touchQuiet(app.touch));
    EXPECT_FALSE(app.loop.inputArrived) << "no frame is asked for";
    // Slid out of the zone onto a mouse control: it still turns the camera, and presses nothing.
    report(7, TouchPhase::Move, 150, 450);
    frame(2);
    EXPECT_EQ(moved(), (Point{-285, 130}));
    EXPECT_FALSE(sim.rightButtonDown);
    report(7, TouchPhase::Up, 150, 450);
    report(7, TouchPhase::Move, 400, 300);
    EXPECT_EQ(moves(), 0) << "a lift stops it";
}

TEST_F(CameraControls, TheSystemsMousePressMadeOfAZoneFingerPressesNothing)
{
    useLayout(Camera);
    const WindowHandle zone = app.windows.panels.at(FirstFilePanel).pad;
    report(7, TouchPhase::Down, 700, 200);
    sim.messageExtraInfo = win::PenOrTouchSignature | 0x80;
    padWindowProc(app, zone, win::MsgLButtonDown, 0, 0);
    EXPECT_FALSE(app.touch.mouseOnPad);
    EXPECT_FALSE(app.loop.inputArrived) << "no frame for it";
    report(7, TouchPhase::Up, 700, 200);
    // A press of the mouse itself still counts.
    sim.messageExtraInfo = 0;
    padWindowProc(app, zone, win::MsgLButtonDown, 0, 0);
    EXPECT_TRUE(app.touch.mouseOnPad);
}

TEST_F(CameraControls, TheMouseTheMenuAndAnotherLayerTakeNoZoneFinger)
{
    useLayout(Camera);
    arm();
    sim.keepActions = true;
    sim.actions.clear();
    // The mouse pointer (under Wine the only pointer) on the zone: its own moves would feed back into it.
    sim.cursor = Point{700, 200};
    app.touch.mouseOnPad = true;
    frame();
    sim.cursor = Point{800, 300};
    frame();
    app.touch.mouseOnPad = false;
    frame();
    EXPECT_EQ(moves(), 0);

    // The zone of layer 2 while layer 1 is on: a plain touch, which the table takes.
    report(3, TouchPhase::Down, 700, 600);
    EXPECT_TRUE(app.touch.touchSlots[0].down);
    report(3, TouchPhase::Move, 800, 600);
    report(3, TouchPhase::Up, 800, 600);
    EXPECT_EQ(moves(), 0);

    // With the menu open a landing on the zone is the menu's to judge.
    app.controls.menuOpen = true;
    app.controls.padState = PadState::Menu;
    report(4, TouchPhase::Down, 700, 200);
    report(4, TouchPhase::Move, 800, 200);
    EXPECT_EQ(moves(), 0);
    report(4, TouchPhase::Up, 800, 200);
    app.controls.menuOpen = false;
    app.controls.padState = PadState::Normal;

    // A second finger on the zone while the first is down moves nothing, even after the first lifts.
    report(5, TouchPhase::Down, 700, 200);
    report(6, TouchPhase::Down, 900, 200);
    report(6, TouchPhase::Move, 1000, 300);
    report(5, TouchPhase::Up, 700, 200);
    report(6, TouchPhase::Move, 1100, 400);
    report(6, TouchPhase::Up, 1100, 400);
    EXPECT_EQ(moves(), 0);
    EXPECT_FALSE(zoneFingerDown(app.controls.touchpads));
}

TEST_F(CameraControls, EverythingThatLetsGoOfTheKeysLetsGoOfTheMouseButtons)
{
    struct Case {
        const char* what;
        void (*letGo)(App&);
    };
    const Case cases[] = {
        {"the release of every binding (hide, menu, mouse mode, profile switch, reload)",
         [](App& a) { releaseAllBindings(keyOutput(a)); }},
        {"locking the screen or sleep", [](App& a) { letGoOfEverything(a, "the session is locked"); }},
        {"the end of the run", [](App& a) { loopShutdown(a); }},
    };
    for (const Case& c : cases) {
        CameraProgram p;
        p.useLayout(Camera);
        p.arm();
        p.touch(0, 150, 450);
        p.frame();
        ASSERT_TRUE(p.sim.rightButtonDown) << c.what;
        c.letGo(p.app);
        EXPECT_FALSE(p.sim.rightButtonDown) << c.what;
        p.liftAll();
        p.frame();
        EXPECT_FALSE(p.sim.rightButtonDown) << c.what;
    }
}

TEST_F(CameraControls, AButtonTwoControlsHoldGoesUpWithTheLastAndALayerSwitchLetsGoOfItsOwn)
{
    useLayout(Camera);
    arm();
    sim.keepActions = true;
    sim.actions.clear();
    touch(0, 150, 450);
    frame();
    touch(1, 300, 450);
    frame();
    lift(0);
    frame();
    EXPECT_TRUE(sim.rightButtonDown) << "the second control still holds it";
    lift(1);
    frame();
    EXPECT_FALSE(sim.rightButtonDown);
    EXPECT_EQ(take({"mouse_event"}), (std::vector<std::string>{"mouse_event flags=8", "mouse_event flags=16"}));

    // The control of layer 2 under a finger when layer 1 comes back.
    switchLayer(controlView(app), 2);
    touch(0, 450, 450);
    frame();
    ASSERT_TRUE(sim.rightButtonDown);
    switchLayer(controlView(app), 1);
    EXPECT_FALSE(sim.rightButtonDown);
    frame();
    EXPECT_FALSE(sim.rightButtonDown) << "a control off the screen presses nothing";
}

TEST_F(CameraControls, ALayoutReadAgainGivesAMouseControlsBindingToKeysThatPressNoMouseButton)
{
    useLayout(Camera);
    arm();
    touch(0, 150, 450);
    frame();
    ASSERT_TRUE(sim.rightButtonDown);
    liftAll();
    frame();
    releaseAllBindings(keyOutput(app)); // as a read of the layout does
    // The same binding number, now a button of F5 at the same place.
    useLayout(R"(
[[control]]
anchor = "top-left"
x = 100
y = 400
width = 100
keys = "F5"
)");
    sim.keepActions = true;
    sim.actions.clear();
    touch(0, 150, 450);
    frame();
    EXPECT_TRUE(sim.keyDown[0x74]);
    liftAll();
    frame();
    EXPECT_FALSE(sim.keyDown[0x74]);
    EXPECT_EQ(take({"mouse_event"}), std::vector<std::string>{}) << "no mouse button pressed or let go";
}

TEST_F(CameraControls, AFileDirectionPadHasTheClassicPadsZonesInProportionToItsSize)
{
    // padSize 200 with centerZone 20 and deadZone 10: a pad of 100 has a centre square of 10 and its diagonal's
    // second way joins in 25 out (half the classic pad's 50: 30, 30 is still left alone).
    useLayout(Camera);
    const Control* pad = nullptr;
    for (const Control& c : layoutOf(app).controls)
        if (std::holds_alternative<DirectionPad>(c.kind) && panelIndex(c.panel) >= FirstFilePanel)
            pad = &c;
    ASSERT_NE(pad, nullptr);
    const DirectionPad& d = std::get<DirectionPad>(pad->kind);
    // (The zones beside it are drawn as their rectangles: the file gives them no shape.)
    for (const Control& c : layoutOf(app).controls) {
        if (std::holds_alternative<Touchpad>(c.kind)) {
            EXPECT_FALSE(c.look.round);
        }
    }
    EXPECT_EQ(d.half, 50);
    EXPECT_EQ(d.centerHalf, 5);
    struct Case {
        int relX, relY;
        DirectionVote vote;
    };
    const Case cases[] = {
        {50, 5, {1, 0, 0, 0}},  {50, 95, {0, 1, 0, 0}}, {5, 50, {0, 0, 1, 0}},  {95, 50, {0, 0, 0, 1}},
        {20, 20, {1, 0, 1, 0}}, {80, 20, {1, 0, 0, 1}}, {20, 80, {0, 1, 1, 0}}, {80, 80, {0, 1, 0, 1}},
        {52, 52, {0, 0, 0, 0}}, {45, 45, {0, 0, 0, 0}}, {44, 44, {0, 0, 1, 0}}, {30, 30, {0, 0, 1, 0}},
        {60, 30, {1, 0, 0, 0}}, {80, 40, {0, 0, 0, 1}}, {99, 99, {0, 1, 0, 1}}, {100, 50, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyDirection(d, pad->box, c.relX, c.relY), c.vote) << c.relX << "," << c.relY;
}

TEST_F(CameraControls, AFileDirectionPadIsTheLeftPadsDirectionPadPictureScaledToItsSquare)
{
    // Two pads at padSize 200: one 200 x 200, one 300 x 200 whose square lies in the middle of its window.
    useLayout(R"(
[[control]]
kind = "dpad"
anchor = "top-left"
x = 100
y = 100
width = 200
keys = ["w", "s", "a", "d"]

[[control]]
kind = "dpad"
anchor = "top-left"
x = 400
y = 100
width = 300
height = 200
keys = ["w", "s", "a", "d"]
)");
    sim.root = test::shippedSysDir().parent_path();
    const ImageHandle picture = sim.loadImage("sys/img/WL.png");
    ASSERT_NE(picture, 0u);
    const Layout& layout = layoutOf(app);
    const std::vector<WindowHandle> pads{app.windows.panels.at(FirstFilePanel).pad,
                                         app.windows.panels.at(FirstFilePanel + 1).pad};
    FileControlsDrawn drawn;
    drawFileControls(sim, drawn, layout, pads, {0, 0}, picture);
    // The left pad's picture as the pads draw it, at the same scale (a design unit a pixel at padSize 200), over
    // the controls' body colour, which the pad's round body has inside its circle.
    const Picture& pic = layout.pictures[ImageWL];
    const PanelShape& left = layout.panels[panelIndex(Panel::Left)];
    const SurfaceHandle reference = sim.createSurface(pads[0], left.width, left.height);
    sim.fillRect(reference, Rect{0, 0, left.width, left.height}, FileControlColour);
    sim.drawImage(reference, picture, pic.px, pic.py, pic.pw, pic.ph);
    const SimSurface& ref = sim.surfaces.at(reference);
    const std::int32_t strip = layout.sizes.leftStripHeight;
    const auto presented = [&](std::size_t i, int x, int y) {
        const SimWindow& w = sim.windows.at(pads[i]);
        return w.presented.at(static_cast<std::size_t>(y * w.presentedWidth + x));
    };
    ASSERT_EQ(sim.windows.at(pads[1]).presentedWidth, 300);
    ASSERT_NE(ref.pixels.at(static_cast<std::size_t>((strip + 100) * ref.width + 100)), 0u) << "the pad's centre";
    for (const Point at : {Point{100, 100}, Point{100, 10}, Point{20, 100}, Point{150, 150}, Point{40, 160}}) {
        const std::uint32_t want = ref.pixels.at(static_cast<std::size_t>((strip + at.y) * ref.width + at.x));
        EXPECT_EQ(presented(0, at.x, at.y), want) << at.x << "," << at.y;
        EXPECT_EQ(presented(1, 50 + at.x, at.y), want) << at.x << "," << at.y;
    }
    EXPECT_EQ(presented(1, 10, 100), 0u) << "beside the square the window is transparent";
    // Pressed, the body is lighter under the picture.
    const std::uint32_t before = presented(0, 100, 100);
    drawFileControls(sim, drawn, layout, pads, {1, 0}, picture);
    EXPECT_NE(presented(0, 100, 100), before);
    sim.deleteSurface(reference);
    sim.disposeImage(picture);
}

std::string shipped(const char* name)
{
    std::ifstream in(test::shippedSysDir() / "layouts" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ExampleLayouts, TheFirstPersonAndStrategyLayoutsReadWithNoWarnings)
{
    const LayoutFile fps = readLayoutText(shipped("first-person.toml"));
    EXPECT_TRUE(fps.warnings.empty()) << fps.warnings.front().text;
    std::vector<LayoutKind> kinds;
    for (const LayoutControl& c : fps.controls)
        kinds.push_back(c.kind.value);
    EXPECT_EQ(kinds, (std::vector<LayoutKind>{LayoutKind::Touchpad, LayoutKind::Dpad, LayoutKind::Mouse,
                                              LayoutKind::Mouse, LayoutKind::Button, LayoutKind::Button}));
    EXPECT_EQ(fps.controls[2].button.value, MouseButtonName::Left);
    EXPECT_EQ(fps.controls[3].button.value, MouseButtonName::Right);

    const LayoutFile rts = readLayoutText(shipped("strategy.toml"));
    EXPECT_TRUE(rts.warnings.empty()) << rts.warnings.front().text;
    // The quick bar: N1 to N9, then N0, on layer 2.
    std::vector<int> bar;
    for (const LayoutControl& c : rts.controls)
        if (c.layer.value == 2 && c.keys.value.size() == 1 && c.keys.value[0] >= '0' && c.keys.value[0] <= '9')
            bar.push_back(c.keys.value[0]);
    EXPECT_EQ(bar, (std::vector<int>{'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'}));
}

} // namespace
} // namespace padly
