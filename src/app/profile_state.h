// What the program keeps about profiles: the file in use, the one the program in front asks for, and the
// last program in front that was neither Padly nor the shell.
#pragma once

#include "config/config_state.h"
#include "platform/types.h"

#include <cstdint>
#include <string>

namespace padly {

struct ProfileState {
    // The options file read last and written when the menu closes.
    std::string activePath = OptionsPath;
    // The file the program in front asks for; differs from activePath while a switch waits for the menu
    // to close.
    std::string wantedPath = OptionsPath;
    // The foreground window last looked at.
    WindowHandle lastWindowLooked = 0;
    // The executable's file name of the last program in front that was neither Padly nor the shell: the
    // program the tray menu saves a profile for.
    std::string lastProgram;
    // Its window.
    WindowHandle lastProgramWindow = 0;
    // The foreground watch is set: each change of the foreground window posts a message.
    bool foregroundWatched = false;
    // Switches made so far (for tools and tests that watch them).
    std::uint64_t switches = 0;
};

} // namespace padly
