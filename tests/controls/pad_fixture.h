// A program on the simulated platform with the five windows at their places on a 1920 x 1080 screen
// (pad size 200: left pad at 0,830 200x250, right pad at 1680,830 240x250), one distinct letter key per
// key row, and helpers to put fingers on the pads and run control frames the way the main loop does.
#pragma once

#include "controls/control_frame.h"
#include "layout/layout.h"
#include "platform/win_constants.h"
#include "support/loop_driver.h"
#include "support/sim_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace padly::test {

struct PadShape {
    int padSize = 200;
    int deadZone = 10;
    int centerZone = 20;
    int buttonOverlap = 20;
    int menuSize = 650;
};

// Layered windows and a key on every row; configure() gives the settings and the places.
inline ProgramOptions controlProgramOptions()
{
    ProgramOptions o;
    o.layered = true;
    o.windowSize = 10;
    o.rowKeys = true;
    return o;
}

struct ControlProgram : SimProgram<> {
    WindowHandle game = 0;

    ControlProgram() : SimProgram(controlProgramOptions())
    {
        configure(PadShape{});
        game = sim.addExternalWindow("Game", Rect{400, 100, 1400, 800});
        sim.focusWindow = game;
        sim.cursor = Point{900, 500};
    }

    // Settings as reading the options file derives them, and the windows at their normal places.
    void configure(const PadShape& g)
    {
        Settings& s = app.config.settings;
        s.padSize = g.padSize;
        s.deadZone = g.deadZone;
        s.centerZone = g.centerZone;
        s.buttonOverlap = g.buttonOverlap;
        s.guardMargin = 20;
        s.repeatFrames = 3;
        s.frameIntervalMs = 16;
        s.padAlpha = 200;
        s.menuSize = g.menuSize;
        s.menuScale = g.menuSize / 650.0;
        s.leftPadY = s.rightPadY = 0;
        deriveGeometry(app);
        const padly::PadGeometry& d = layoutOf(app).sizes;
        const int rightLeft = 1920 - d.rightPadWidth;
        sim.setWindowPos(app.windows.padWindow(Panel::Left), win::HwndTopmost, 0, d.leftPadTop, d.leftPadWidth,
                         d.padWindowHeight, 0);
        sim.setWindowPos(app.windows.padWindow(Panel::Right), win::HwndTopmost, rightLeft, d.rightPadTop,
                         d.rightPadWidth, d.padWindowHeight, 0);
        app.windows.menuX = (1920 - g.menuSize) / 2;
        app.windows.menuY = (1080 - g.menuSize) / 2;
        sim.setWindowPos(app.windows.menuWindow, win::HwndTopmost, app.windows.menuX, app.windows.menuY, g.menuSize,
                         g.menuSize, 0);
    }

    Point origin(WindowHandle w) { return sim.clientToScreen(w, Point{0, 0}); }

    void touch(int slot, int x, int y) { app.touch.touchSlots[slot] = TouchSlot{slot + 100, x, y, 1}; }
    // Offsets from the left pad window's client origin (the strip is at relY 0 to stripHeight).
    void touchLeft(int slot, int relX, int relY)
    {
        const Point o = origin(app.windows.padWindow(Panel::Left));
        touch(slot, o.x + relX, o.y + relY);
    }
    // Offsets from the direction pad square's top-left corner, below the strip.
    void touchPad(int slot, int relX, int relY) { touchLeft(slot, relX, relY + layoutOf(app).sizes.leftStripHeight); }
    void touchRight(int slot, int relX, int relY)
    {
        const Point o = origin(app.windows.padWindow(Panel::Right));
        touch(slot, o.x + relX, o.y + relY);
    }
    void touchMenu(int slot, int relX, int relY) { touch(slot, app.windows.menuX + relX, app.windows.menuY + relY); }
    void lift(int slot) { app.touch.touchSlots[slot].down = false; }
    void liftAll()
    {
        for (auto& t : app.touch.touchSlots)
            t.down = false;
    }

    // One pass of the main loop up to and including a control frame: messages (and with them the mouse
    // hook) are taken, the cursor is read, the marks of the previous frame are gone.
    void frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            Message m;
            for (int taken = 0; sim.peekMessage(m); ++taken)
                ASSERT_LT(taken, test::MaxPasses) << "the messages never end";
            app.loop.cursorX = sim.cursor.x;
            app.loop.cursorY = sim.cursor.y;
            app.controls.leftPressMarks.fill(0);
            app.controls.rightPressMarks.fill(0);
            controlFrame(controlView(app));
            sim.advance(16);
        }
    }
    // Lifts every finger and waits the ten touch-free frames after which the function buttons act.
    void arm()
    {
        liftAll();
        frame(10);
        ASSERT_TRUE(app.controls.buttonsArmed);
    }

    // The rows whose key is down at the receiving program.
    std::vector<int> heldRows() const
    {
        std::vector<int> rows;
        for (int row = FirstRow; row <= LastRow; ++row)
            if (sim.keyDown[rowKey(row)])
                rows.push_back(row);
        return rows;
    }
    // How many key-down records of the row's key went out since the transcript was cleared.
    int keyDowns(int row) const
    {
        return static_cast<int>(std::count_if(sim.sentKeys.begin(), sim.sentKeys.end(), [&](const KeyRecord& r) {
            return r.wVk == rowKey(row) && (r.dwFlags & win::KeyEventKeyUp) == 0;
        }));
    }
    int keyUps(int row) const
    {
        return static_cast<int>(std::count_if(sim.sentKeys.begin(), sim.sentKeys.end(), [&](const KeyRecord& r) {
            return r.wVk == rowKey(row) && (r.dwFlags & win::KeyEventKeyUp) != 0;
        }));
    }
    int actionCount(const std::string& line) const
    {
        return static_cast<int>(std::count(sim.actions.begin(), sim.actions.end(), line));
    }
    std::vector<int> marksSet(const PressMarks& marks) const
    {
        std::vector<int> set;
        for (int mark = PressMarks::first; mark <= PressMarks::last; ++mark)
            if (marks[mark] != 0)
                set.push_back(mark);
        return set;
    }
    void clearTranscript()
    {
        sim.actions.clear();
        sim.sentKeys.clear();
    }
};

class PadFixture : public ::testing::Test, public ControlProgram {};

inline std::string leftDown()
{
    return "mouse_event flags=" + std::to_string(win::MouseEventLeftDown);
}
inline std::string leftUp()
{
    return "mouse_event flags=" + std::to_string(win::MouseEventLeftUp);
}

} // namespace padly::test
