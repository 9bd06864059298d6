// The model's system events, processes and local time.
#include "platform/sim/sim_platform.h"

#include <system_error>

namespace padly {

namespace {

// Days since 1970-01-01 of a civil date, and back (the proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first: -1 gives era -1 and
    // year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year: 1 March is 0, 1 April is 31, 1 January is 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so
    // 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460, a 29 February, becomes 1459 and
    // stays in year 3 instead of starting year 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 9 is December and 10 is January; the next line moves January
    // and February into the following calendar year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

WindowHandle SimPlatform::setFocusProgram(const std::string& name, Rect rect, std::uint32_t processId,
                                          const std::string& imagePath, bool elevated)
{
    WindowHandle window = setFocusTarget(name, rect);
    ProcessInfo info;
    info.processId = processId;
    info.imagePath = imagePath;
    info.elevated = elevated;
    // Keyed by the window handle, for getWindowProcess to find. The fields about our own process
    // are left out here because that method fills them at each query.
    windowProcesses[window] = info;
    return window;
}

bool SimPlatform::claimSingleInstance(const std::string& name)
{
    // Recorded before the answer is given, so a refused claim shows up too.
    act("CreateMutex name=" + name + " exists=" + (otherInstanceRunning ? "1" : "0"));
    return !otherInstanceRunning;
}

void SimPlatform::showMessageBox(const std::string& caption, const std::string& text)
{
    act("MessageBox caption=" + caption + " text=" + text);
    messageBoxes.push_back(caption + "|" + text);
}

std::uint32_t SimPlatform::registerWindowMessage(const std::string& name)
{
    act("RegisterWindowMessage name=" + name);
    auto it = registeredMessages.find(name);
    if (it != registeredMessages.end())
        return it->second;
    // The system hands out registered messages from 0xC000 on.
    const std::uint32_t message = 0xC000 + static_cast<std::uint32_t>(registeredMessages.size());
    // Numbers follow the map's size: the first name gets 0xC000, the second 0xC001, and a repeated
    // name returned its old number above. Removing entries would make numbers collide.
    registeredMessages[name] = message;
    return message;
}

bool SimPlatform::allowWindowMessage(WindowHandle window, std::uint32_t message)
{
    act("ChangeWindowMessageFilterEx window=" + windowName(window) + " message=" + std::to_string(message));
    return windows.count(window) != 0;
}

bool SimPlatform::registerSessionNotification(WindowHandle window)
{
    act("WTSRegisterSessionNotification window=" + windowName(window));
    // An unknown window is refused, but the attempt is already in the record.
    if (windows.count(window) == 0)
        return false;
    sessionNotificationWindows.insert(window);
    return true;
}

void SimPlatform::unregisterSessionNotification(WindowHandle window)
{
    act("WTSUnRegisterSessionNotification window=" + windowName(window));
    sessionNotificationWindows.erase(window);
}

bool SimPlatform::showTrayNotification(const std::string& title, const std::string& text)
{
    act("Shell_NotifyIcon info title=" + title + " text=" + text);
    if (!trayIconShown)
        return false;
    trayNotifications.push_back(title + "|" + text);
    return true;
}

bool SimPlatform::getWindowProcess(WindowHandle window, ProcessInfo& out)
{
    auto it = windowProcesses.find(window);
    if (it == windowProcesses.end())
        return false;
    out = it->second;
    // Worked out at query time, so later changes to selfElevated or selfProcessId take effect for
    // windows already registered.
    out.selfElevated = selfElevated;
    out.ownProcess = out.processId == selfProcessId;
    return true;
}

Platform::LocalTime SimPlatform::getLocalTime()
{
    const LocalTime& b = localTimeBase;
    // Milliseconds since the base date's midnight, with the model's clock added. A base of
    // 23:59:59.500 and now at 1000 give 86400500: one day is carried into days and 500 ms remain,
    // so the result is 00:00:00.500 on the next date.
    std::int64_t ms = ((static_cast<std::int64_t>(b.hour) * 60 + b.minute) * 60 + b.second) * 1000 + b.millisecond +
                      static_cast<std::int64_t>(now);
    const std::int64_t days = daysFromCivil(b.year, b.month, b.day) + ms / 86400000;
    ms %= 86400000;
    LocalTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

WindowHandle SimPlatform::bringProgramToFront(const std::string& name, Rect rect, std::uint32_t processId,
                                              const std::string& imagePath)
{
    // The focus changes before the message is queued, so whoever handles the message already finds
    // the new program in front.
    WindowHandle window = setFocusProgram(name, rect, processId, imagePath, false);
    if (foregroundWatchWindow != 0)
        queue.push_back(Message{foregroundWatchWindow, foregroundWatchMessage, 0, 0});
    return window;
}

std::string SimPlatform::getWindowClassName(WindowHandle window)
{
    // An explicit entry wins over the default. Without one, the model's own windows get the common
    // class name, while external or unknown windows get an empty string.
    auto it = windowClasses.find(window);
    if (it != windowClasses.end())
        return it->second;
    auto w = windows.find(window);
    return w != windows.end() && !w->second.external ? "PADLY" : "";
}

bool SimPlatform::watchForeground(WindowHandle window, std::uint32_t message)
{
    act("SetWinEventHook event=foreground window=" + windowName(window) + (refuseForegroundWatch ? " refused" : ""));
    // A refusal leaves an earlier watch in place; a success replaces it, as there is room for one
    // only.
    if (refuseForegroundWatch)
        return false;
    foregroundWatchWindow = window;
    foregroundWatchMessage = message;
    return true;
}

void SimPlatform::unwatchForeground()
{
    act("UnhookWinEvent");
    // Zero is what bringProgramToFront tests to see that nobody is watching.
    foregroundWatchWindow = 0;
    foregroundWatchMessage = 0;
}

int SimPlatform::trackPopupMenu(WindowHandle owner, const std::vector<PopupMenuItem>& items)
{
    popupMenusShown.push_back(items);
    int chosen = 0;
    // Each menu shown uses up one scripted choice, even one that turns out not to be choosable. An
    // empty script means the menu is dismissed with 0.
    if (!popupMenuScript.empty()) {
        chosen = popupMenuScript.front();
        popupMenuScript.pop_front();
    }
    // A disabled item or a separator cannot be chosen: the menu stays and is then dismissed.
    bool choosable = false;
    for (const PopupMenuItem& item : items)
        choosable = choosable || (item.id == chosen && item.id != 0 && item.enabled);
    if (!choosable)
        chosen = 0;
    // Recorded after the check, so the record holds the result the caller gets and not the
    // scripted id.
    act("TrackPopupMenu owner=" + windowName(owner) + " items=" + std::to_string(items.size()) +
        " chosen=" + std::to_string(chosen));
    return chosen;
}

std::uint16_t SimPlatform::userInterfaceLanguage()
{
    return uiLanguage;
}

bool SimPlatform::createFolder(const std::string& path)
{
    act("CreateDirectory " + path);
    std::error_code ec;
    // Returns true only when the folder is newly made, so an existing one causes no change notice.
    // The final test still reports success for it.
    if (std::filesystem::create_directory(root / path, ec))
        noteFileChange(path);
    return std::filesystem::is_directory(root / path, ec);
}

} // namespace padly
