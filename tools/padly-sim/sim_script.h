// The script language of padly-sim: one command a line, checked whole before anything runs.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace padly::simtool {

enum class Command { Down, Move, Up, Cursor, LButton, Hook, Frames, Wait, Focus, Foreground, Quit, Rest };

struct Step {
    Command command = Command::Quit;
    int line = 0;
    std::vector<std::int64_t> numbers; // ids, coordinates, counts
    bool down = false;                 // lbutton / hook
    std::string name;                  // focus window name, foreground program
};

// Parses the whole script; on the first malformed line returns false with a message naming its number.
bool parseScript(std::istream& in, std::vector<Step>& steps, std::string& error);

struct Options {
    int screenWidth = 1920;
    int screenHeight = 1080;
};

// Runs the program on the simulated platform in the current working directory, printing "frame N" at the
// start of each control frame and each action of the platform, one per line. Returns the exit code. After a
// "rest" line the loop rests as the program's does (no frames while nothing waits for one) and each "frame N"
// comes after its frame's actions; "frames" then stops early when the loop goes to rest.
int runScript(const std::vector<Step>& steps, const Options& options, std::ostream& out);

} // namespace padly::simtool
