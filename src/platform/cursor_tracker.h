// What the mouse messages and the low-level mouse hook tell of the cursor, so that a control frame need not
// ask the system where it is (under Wine each GetCursorPos is a request to the server and often an X round
// trip). The point is known while every move reaches the program: while the low-level hook watches the mouse
// (it sees every event on the desktop), and while a pad holds the capture with the left button held since it
// went down on one of the program's windows (Windows then sends every move to the capturing window, also from
// a window in the background). A press or a release itself tells where the cursor is for the frame that acts on
// it (the press's frame takes the capture, the release's sends its keys before anything else asks the system).
// Otherwise the caller reads the cursor and tells the tracker.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace padly {

class CursorTracker {
public:
    // A mouse message (WM_MOUSEMOVE to WM_MOUSEWHEEL's range) reached one of the program's windows; `at` is
    // its screen point (GetMessagePos).
    void mouseMessage(std::uint32_t message, Point at);
    // The low-level hook saw a mouse event at the point.
    void hookEvent(Point at);
    void hookInstalled(bool installed);
    // The program took the capture, or lost it (ReleaseCapture, or WM_CAPTURECHANGED to another window).
    void captureTaken();
    void captureLost();
    // The cursor as the system reported it, or where the program put it.
    void cursorRead(Point at);
    // Messages were taken by a loop that does not report them (a modal dialog, a context menu).
    void forget();

    bool known() const;
    Point point() const { return point_; }
    // A frame took the point: a press's or a release's own point serves that one frame only.
    void pointTaken() { buttonFresh_ = false; }

private:
    Point point_;
    bool pointValid_ = false;
    bool buttonDown_ = false;
    bool buttonFresh_ = false;
    bool captured_ = false;
    bool hookInstalled_ = false;
    bool hookSeen_ = false;
};

} // namespace padly
