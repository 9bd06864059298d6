/*
 * Keeps the last reported cursor point and flags telling whether it is still current; the event
 * methods set them and known() combines them.
 */
#include "platform/cursor_tracker.h"

#include "platform/win_constants.h"

namespace padly {

void CursorTracker::mouseMessage(std::uint32_t message, Point at)
{
    point_ = at;
    pointValid_ = true;
    if (message == win::MsgLButtonDown) {
        buttonDown_ = true;
        buttonFresh_ = true;
    } else if (message == win::MsgLButtonUp) {
        buttonDown_ = false;
        buttonFresh_ = true;
    }
}

void CursorTracker::hookEvent(Point at)
{
    point_ = at;
    pointValid_ = true;
    hookSeen_ = hookInstalled_;
}

void CursorTracker::hookInstalled(bool installed)
{
    hookInstalled_ = installed;
    // Even a newly installed hook counts only from its first event, which brings a current point.
    hookSeen_ = false;
}

void CursorTracker::captureTaken()
{
    captured_ = true;
}

void CursorTracker::captureLost()
{
    captured_ = false;
    buttonFresh_ = false;
}

void CursorTracker::cursorRead(Point at)
{
    point_ = at;
    pointValid_ = true;
}

void CursorTracker::forget()
{
    pointValid_ = false;
    buttonDown_ = false;
    buttonFresh_ = false;
    hookSeen_ = false;
}

bool CursorTracker::known() const
{
    if (!pointValid_)
        return false;
    // The hook or a captured drag keeps the point known across frames; buttonFresh_ alone lasts
    // until pointTaken().
    return (hookInstalled_ && hookSeen_) || (buttonDown_ && captured_) || buttonFresh_;
}

} // namespace padly
