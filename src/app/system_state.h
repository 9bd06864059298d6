// What the program keeps about the system around it: the shell's restart message, the session
// notifications, the programs in front it has warned about, and the diagnostics log's counters.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

namespace padly {

struct SystemState {
    // The "TaskbarCreated" message of this session; 0 until registered (and when the system refuses).
    std::uint32_t taskbarCreatedMessage = 0;
    bool sessionNotifications = false;
    // The tray icon was asked for (after the pads' first frame, or sooner for a notification).
    bool trayIconAdded = false;
    // The foreground window last looked at by the upkeep.
    WindowHandle lastForegroundWindow = 0;
    // The foreground watch has reported a change: the system sends its events (Wine accepts the watch and sends
    // none), and the upkeep need not ask for the program in front.
    bool foregroundEventsArrive = false;
    // Elevated programs (by executable path) the user has been told about once.
    std::set<std::string> elevatedProgramsTold;
    // The refused injections counted by the last frame, and whether the system is refusing them now: the log
    // tells of each change once, not of every frame.
    std::uint32_t refusedInjectionsSeen = 0;
    bool injectionsRefused = false;
    // The log could neither move aside nor start again: nothing more is written to it this run.
    bool logStopped = false;
    // The session ends (WM_ENDSESSION): the input was let go already.
    bool sessionEnded = false;
    std::int32_t exceptionsLogged = 0;
    // What the program ends with when its start-up stopped for a reason the user was told (0 otherwise).
    int startExitCode = 0;
    // The folder that holds sys\ when it is not the working folder (the folder of padly.exe); empty otherwise.
    std::string dataFolder;
    // The options file whose warnings were logged last, and those warnings ("line: text").
    std::string warningsLoggedPath;
    std::vector<std::string> warningsLogged;
    // The exception last logged: one that passes several callbacks on its way out is logged once.
    std::exception_ptr lastExceptionLogged;
};

} // namespace padly
