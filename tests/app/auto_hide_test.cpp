// Pads that step aside on the simulated platform: a key typed on a real keyboard, a game controller in use and
// the tablet turned into a laptop each hide them; a touch anywhere, the HideButton's corner and (for the
// laptop) the tablet again bring them back; the program's own keys never count, and the hooks are there only
// while they are needed.
#include "app/app.h"
#include "app/auto_hide.h"
#include "app/diagnostics_log.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "input/key_chords.h"
#include "layout/layout.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "support/loop_driver.h"
#include "support/sim_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace padly {
namespace {

constexpr std::uint32_t VkA = 0x41;
// The upkeep, where controllers are looked at, runs once in 101 frames.
constexpr int UpkeepFrames = 101;

// The whole program with the shipped options, started and looping, stepping aside as `rules` asks.
struct Running {
    test::TempDir dir;
    SimPlatform sim;
    App app{sim};

    explicit Running(std::int32_t rules)
    {
        std::string shipped;
        sim.readFile((test::shippedSysDir() / "options.txt").string(), shipped);
        dir.write("sys/options.txt", shipped);
        sim.root = dir.path();
        test::nameProgramWindows(sim);
        EXPECT_TRUE(startProgram(app, win::SwShowNoActivate));
        app.config.settings.autoHide = rules;
        followAutoHideSettings(app);
        loopSetup(app);
        frames(12); // the idle rule arms the function buttons
    }
    ~Running()
    {
        loopShutdown(app);
        endProgram(app);
    }

    void frames(int n) { test::runFrameIntervals(app, n); }
    Point at(WindowHandle window, const Area& a) const
    {
        const Rect& r = sim.windows.at(window).rect;
        return Point{r.left + (a.x0 + a.x1) / 2, r.top + (a.y0 + a.y1) / 2};
    }
    void touch(std::uint32_t id, Point p, std::uint32_t flags)
    {
        sim.postTouch(app.windows.padWindow(Panel::Left), {TouchInput{p.x * 100, p.y * 100, id, flags}});
    }
    Point gridTopLeft() { return at(app.windows.padWindow(Panel::Right), keyButtonBox(layoutOf(app), 6)); }
    Point hideCorner()
    {
        return at(app.windows.padWindow(Panel::Right), functionBox(layoutOf(app), PadFunction::Hide));
    }
    bool hidden() const { return app.controls.padState == PadState::Hidden && app.controls.padsHidden; }
    bool showing() const { return app.controls.padState == PadState::Normal && !app.controls.padsHidden; }
    // The right pad stands in its normal place (the hidden placement leaves only its corner on the screen).
    bool padOnScreen()
    {
        return sim.windows.at(app.windows.padWindow(Panel::Right)).rect.left <
               sim.screenWidth - layoutOf(app).sizes.padSize;
    }
    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(dir.read(LogPath));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(std::min<std::size_t>(24, line.size())));
        return lines;
    }
    long logCount(const std::string& start) const
    {
        const std::vector<std::string> lines = logLines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
    void typeRealKey()
    {
        sim.physicalKey(VkA, true);
        sim.physicalKey(VkA, false);
        frames(2);
    }
};

TEST(AutoHide, ARealKeyHidesThePadsAndInjectedKeysNeverDo)
{
    Running r(AutoHideKeyboard);
    ASSERT_TRUE(r.sim.keyboardWatched());
    EXPECT_FALSE(r.sim.mouseWatched()) << "the touch watch is only there while a rule has the pads hidden";

    // Another program's injected keys (an on-screen keyboard) and Padly's own keys pass the hook flagged.
    r.sim.injectedKey(VkA, true);
    r.sim.injectedKey(VkA, false);
    r.frames(2);
    r.touch(1, r.gridTopLeft(), win::TouchEventDown);
    r.frames(3);
    r.touch(1, r.gridTopLeft(), win::TouchEventUp);
    r.frames(12);
    ASSERT_GE(r.sim.sentKeys.size(), 2u);
    EXPECT_TRUE(r.showing());

    r.typeRealKey();
    EXPECT_TRUE(r.hidden());
    EXPECT_FALSE(r.padOnScreen());
    EXPECT_EQ(r.logCount("pads hidden: a key was typed on a keyboard"), 1);
    EXPECT_FALSE(r.sim.keyboardWatched()) << "hidden pads need no keyboard watch";
    EXPECT_TRUE(r.sim.mouseWatched());

    // A click of a real mouse is no touch.
    r.sim.physicalLeftButton(true);
    r.sim.physicalLeftButton(false);
    r.frames(2);
    EXPECT_TRUE(r.hidden());

    r.sim.touchElsewhere();
    r.frames(2);
    EXPECT_TRUE(r.showing());
    EXPECT_TRUE(r.padOnScreen());
    EXPECT_EQ(r.logCount("pads shown: the screen was touched"), 1);
    EXPECT_FALSE(r.sim.mouseWatched()) << "the touch watch goes once the pads show";
    EXPECT_TRUE(r.sim.keyboardWatched());
    EXPECT_FALSE(r.sim.anyKeyDown());
}

// Every way of stepping aside moves the windows within 50 ms of its event, from a loop at rest, and so does
// the touch that brings them back; no window is ever asked to take the focus on the way (where the system
// activates it anyway, as Wine does, each move of it off the screen would wait for a window manager).
TEST(AutoHide, EachWayOfSteppingAsideMovesThePadsWithin50MsAndBackLikewise)
{
    struct Case {
        const char* what;
        std::int32_t rules;
        std::function<void(Running&)> hide;
        std::function<void(Running&)> show;
    };
    const auto cornerDown = [](Running& r) { r.touch(1, r.hideCorner(), win::TouchEventDown); };
    const Case cases[] = {
        {"a typed key", AutoHideKeyboard, [](Running& r) { r.sim.physicalKey(VkA, true); },
         [](Running& r) { r.sim.touchElsewhere(); }},
        {"the hide button", 0, cornerDown, cornerDown},
        {"a controller", AutoHideController,
         [](Running& r) {
             ControllerState pressed = r.sim.controllers[1];
             pressed.packetNumber += 1;
             pressed.buttons = 0x1000; // A
             r.sim.controllers[1] = pressed;
         },
         cornerDown},
        {"the laptop", AutoHideLaptop, [](Running& r) { r.sim.setLaptopMode(true); },
         [](Running& r) { r.sim.setLaptopMode(false); }},
    };
    for (const Case& c : cases) {
        Running r(c.rules);
        ControllerState resting;
        resting.packetNumber = 1;
        r.sim.controllers[1] = resting;
        r.frames(5 * UpkeepFrames); // the controller found; the loop at rest
        ASSERT_TRUE(r.app.loop.resting) << c.what;
        // Each event comes half-way between two upkeeps.
        const auto halfWayToTheUpkeep = [&] {
            r.sim.maxWaitMs = UpkeepFrames * 10 / 2;
            ASSERT_TRUE(loopPass(r.app));
            r.sim.maxWaitMs = UINT32_MAX;
        };
        halfWayToTheUpkeep();
        const auto timeUntil = [&](bool onScreen, const char* what) {
            const std::uint32_t start = r.sim.now;
            test::loopUntil(
                r.app, [&] { return r.padOnScreen() == onScreen; }, std::string(c.what) + ": " + what);
            return r.sim.now - start;
        };
        c.hide(r);
        EXPECT_LE(timeUntil(false, "hidden"), 50u) << c.what;
        EXPECT_TRUE(r.hidden()) << c.what;
        // The finger or the key lifted; the hide button arms again after ten frames without a press.
        r.touch(1, r.hideCorner(), win::TouchEventUp);
        r.sim.physicalKey(VkA, false);
        r.frames(3 * UpkeepFrames);
        halfWayToTheUpkeep();
        c.show(r);
        EXPECT_LE(timeUntil(true, "shown"), 50u) << c.what;
        EXPECT_FALSE(r.hidden()) << c.what;
        for (const auto& [handle, window] : r.sim.windows)
            EXPECT_FALSE(window.activationAsked) << c.what << ": " << window.name;
    }
}

TEST(AutoHide, HiddenPadsLetTheLoopRestAndStillComeBackAtOnce)
{
    for (const bool byCorner : {false, true}) {
        Running r(AutoHideLaptop);
        r.sim.setLaptopMode(true);
        r.frames(12);
        ASSERT_TRUE(r.hidden());
        const std::uint64_t frames = r.app.loop.frameCount;
        r.frames(50);
        EXPECT_TRUE(r.app.loop.resting);
        EXPECT_LT(r.app.loop.frameCount - frames, 10u) << "hidden pads with nothing to do run no frames";
        if (byCorner) {
            const Point corner = r.hideCorner();
            r.touch(1, corner, win::TouchEventDown);
            r.frames(1);
            r.touch(1, corner, win::TouchEventUp);
        } else {
            r.sim.touchElsewhere();
        }
        r.frames(3);
        EXPECT_TRUE(r.showing()) << (byCorner ? "the corner" : "a touch elsewhere");
    }
}

TEST(AutoHide, HeldAndLatchedRowsAreLetGoBeforeThePadsMove)
{
    Running r(AutoHideKeyboard);
    r.app.config.settings.toggleButtons = 1 << 13;
    const Point rbt = r.at(r.app.windows.padWindow(Panel::Right), keyButtonBox(layoutOf(r.app), 13));
    r.touch(2, rbt, win::TouchEventDown);
    r.frames(2);
    r.touch(2, rbt, win::TouchEventUp);
    r.touch(1, r.gridTopLeft(), win::TouchEventDown); // held by a finger that stays
    r.frames(2);
    ASSERT_TRUE(r.sim.anyKeyDown());
    r.sim.actions.clear();
    r.typeRealKey();
    ASSERT_TRUE(r.hidden());
    EXPECT_FALSE(r.sim.anyKeyDown());
    EXPECT_FALSE(anyBindingSelfHeld(r.app.keys));
    const auto& a = r.sim.actions;
    const auto lastKeyUp = std::find_if(a.rbegin(), a.rend(), [](const std::string& l) {
        return l.rfind("SendInput", 0) == 0 && l.find("flags=3") != std::string::npos;
    });
    const auto firstMove = std::find_if(
        a.begin(), a.end(), [](const std::string& l) { return l.rfind("SetWindowPos window=RightPadWindow", 0) == 0; });
    ASSERT_NE(lastKeyUp, a.rend());
    ASSERT_NE(firstMove, a.end());
    EXPECT_LT(lastKeyUp.base() - a.begin(), firstMove - a.begin());
    // The finger still on the (now hidden) button presses nothing; its lift sends nothing.
    r.touch(1, r.gridTopLeft(), win::TouchEventUp);
    r.sim.sentKeys.clear();
    r.frames(3);
    EXPECT_TRUE(r.sim.sentKeys.empty());
}

TEST(AutoHide, TheHideCornerBringsRuleHiddenPadsBackAndEndsTheTouchWatch)
{
    Running r(AutoHideKeyboard);
    r.typeRealKey();
    ASSERT_TRUE(r.hidden());
    r.frames(12);
    const Point corner = r.hideCorner();
    r.touch(1, corner, win::TouchEventDown);
    r.frames(2);
    r.touch(1, corner, win::TouchEventUp);
    r.frames(3);
    EXPECT_TRUE(r.showing());
    EXPECT_FALSE(r.sim.mouseWatched());
    EXPECT_TRUE(r.sim.keyboardWatched());
    EXPECT_EQ(r.logCount("pads shown: the hide button"), 1);
}

TEST(AutoHide, PadsHiddenByTheHideButtonWaitForItAlone)
{
    Running r(AutoHideKeyboard | AutoHideLaptop);
    const Point corner = r.hideCorner();
    r.touch(1, corner, win::TouchEventDown);
    r.frames(2);
    r.touch(1, corner, win::TouchEventUp);
    r.frames(2);
    ASSERT_TRUE(r.hidden());
    EXPECT_FALSE(r.sim.mouseWatched());
    r.sim.touchElsewhere();
    r.sim.setLaptopMode(true);
    r.sim.setLaptopMode(false);
    r.frames(3);
    EXPECT_TRUE(r.hidden());
    EXPECT_EQ(r.logCount("pads "), 0);
}

TEST(AutoHide, TheLaptopHidesThePadsAndTheTabletBringsBackWhatItHid)
{
    Running r(AutoHideLaptop | AutoHideKeyboard);
    r.sim.setLaptopMode(true);
    r.frames(2);
    EXPECT_TRUE(r.hidden());
    EXPECT_EQ(r.logCount("pads hidden: the tablet is used as a laptop"), 1);
    EXPECT_TRUE(r.sim.mouseWatched());
    r.sim.setLaptopMode(false);
    r.frames(2);
    EXPECT_TRUE(r.showing());
    EXPECT_FALSE(r.sim.mouseWatched());
    EXPECT_EQ(r.logCount("pads shown: the laptop is a tablet again"), 1);

    // Pads a typed key hid stay hidden when the tablet becomes a tablet: that rule did not hide them.
    r.typeRealKey();
    ASSERT_TRUE(r.hidden());
    r.sim.setLaptopMode(true);
    r.sim.setLaptopMode(false);
    r.frames(2);
    EXPECT_TRUE(r.hidden());
    // Another setting's change is not the slate mode's.
    r.sim.touchElsewhere();
    r.frames(2);
    ASSERT_TRUE(r.showing());
    r.sim.convertibleSlateMode = 1;
    r.sim.broadcastSettingChange("ImmersiveColorSet");
    r.frames(2);
    EXPECT_TRUE(r.showing());
}

TEST(AutoHide, EachSourceActsOnlyWhenItsBitIsSet)
{
    Running r(AutoHideController);
    EXPECT_FALSE(r.sim.keyboardWatched());
    r.typeRealKey();
    r.sim.setLaptopMode(true);
    r.frames(2);
    EXPECT_TRUE(r.showing());
    EXPECT_EQ(r.logCount("pads "), 0);
}

TEST(AutoHide, AControllerInUseHidesThePadsAtTheUpkeep)
{
    Running r(AutoHideController);
    ControllerState resting;
    resting.packetNumber = 1;
    r.sim.controllers[2] = resting;
    r.frames(5 * UpkeepFrames); // found once its slot's turn comes
    ControllerState drift = resting;
    // Moving within the dead zones is no use.
    for (int i = 0; i < 3; ++i) {
        drift.packetNumber += 1;
        drift.thumbLX = static_cast<std::int16_t>(win::XInputLeftThumbDeadZone - i);
        drift.rightTrigger = win::XInputTriggerThreshold;
        r.sim.controllers[2] = drift;
        r.frames(UpkeepFrames);
    }
    EXPECT_TRUE(r.showing());

    ControllerState pressed = drift;
    pressed.packetNumber += 1;
    pressed.buttons = 0x1000; // A
    r.sim.controllers[2] = pressed;
    r.frames(UpkeepFrames);
    EXPECT_TRUE(r.hidden());
    EXPECT_EQ(r.logCount("pads hidden: a game controller is in use"), 1);
    r.sim.touchElsewhere();
    r.frames(2);
    EXPECT_TRUE(r.showing());

    // A button still held, its state unchanged, does not hide the pads again.
    r.frames(2 * UpkeepFrames);
    EXPECT_TRUE(r.showing());
}

TEST(AutoHide, WithoutXInputOrAControllerNothingHappensAndTheLoopStillRests)
{
    for (const bool xinput : {false, true}) {
        Running r(AutoHideController);
        r.sim.xinputPresent = xinput;
        r.sim.controllerQueries = 0;
        const std::uint64_t upkeeps = r.app.loop.restUpkeeps;
        // At rest the loop sleeps from one upkeep to the next: each interval driven here is one upkeep.
        r.frames(10);
        EXPECT_TRUE(r.showing());
        ASSERT_GE(r.app.loop.restUpkeeps, upkeeps + 9) << "a resting pad keeps resting between upkeeps";
        // One look at an empty slot per upkeep.
        EXPECT_LE(r.sim.controllerQueries, r.app.loop.restUpkeeps - upkeeps + 1);
        EXPECT_GE(r.sim.controllerQueries, r.app.loop.restUpkeeps - upkeeps - 1);
    }
    Running off(0);
    off.sim.controllerQueries = 0;
    off.frames(10);
    EXPECT_EQ(off.sim.controllerQueries, 0u);
}

TEST(AutoHide, TheKeyboardWatchFollowsTheSetting)
{
    Running r(0);
    EXPECT_FALSE(r.sim.keyboardWatched());
    r.app.config.settings.autoHide = AutoHideKeyboard;
    followAutoHideSettings(r.app);
    EXPECT_TRUE(r.sim.keyboardWatched());
    r.app.config.settings.autoHide = AutoHideLaptop;
    followAutoHideSettings(r.app);
    EXPECT_FALSE(r.sim.keyboardWatched());
    r.app.config.settings.autoHide = AutoHideKeyboard;
    followAutoHideSettings(r.app);
    stopWatchingInput(r.app);
    EXPECT_FALSE(r.sim.keyboardWatched());

    // A refused hook is told once and not asked for at every frame; the next read of the options tries again.
    r.sim.refuseKeyboardWatch = true;
    r.sim.actions.clear();
    followAutoHideSettings(r.app);
    r.frames(20);
    EXPECT_EQ(std::count(r.sim.actions.begin(), r.sim.actions.end(), "SetWindowsHookEx hook=WH_KEYBOARD_LL"), 1);
    EXPECT_EQ(r.logCount("the system refuses the keyboard hook"), 1);
    r.sim.refuseKeyboardWatch = false;
    followAutoHideSettings(r.app);
    EXPECT_TRUE(r.sim.keyboardWatched());
}

} // namespace
} // namespace padly
