// padly-sim [--screen WxH] [SCRIPT]: the program on the simulated platform, driven by a script.
#include "sim_script.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: padly-sim [--screen WxH] [SCRIPT]\n";
    return 2;
}

// Fills options only when the whole text is good; a refused size leaves them as they were.
bool parseScreen(const std::string& text, padly::simtool::Options& options)
{
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // Exactly three conversions must succeed: 1920x1080 gives 3, 1920x gives 2, and 1920x1080p
    // gives 4 because rest catches the p.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0 ||
        w > 100000 || h > 100000)
        return false;
    options.screenWidth = w;
    options.screenHeight = h;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    padly::simtool::Options options;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--screen") {
            // The bounds test comes first, so a missing value is never parsed; ++i then keeps the
            // size from being taken as the script.
            if (i + 1 >= argc || !parseScreen(argv[++i], options))
                return usage();
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone - is no option: it goes on to be opened as a file name.
            return usage();
        } else if (scriptPath.empty()) {
            scriptPath = arg;
        } else {
            return usage();
        }
    }
    std::vector<padly::simtool::Step> steps;
    std::string error;
    bool parsed = false;
    // An empty name counts as none, so the script comes from standard input.
    if (scriptPath.empty()) {
        parsed = padly::simtool::parseScript(std::cin, steps, error);
    } else {
        std::error_code ec;
        // A folder opens as an empty stream on some systems: it is not a script.
        const bool folder = std::filesystem::is_directory(scriptPath, ec);
        std::ifstream in(scriptPath);
        if (folder || !in) {
            std::cerr << "padly-sim: cannot read " << scriptPath << "\n";
            return 2;
        }
        parsed = padly::simtool::parseScript(in, steps, error);
    }
    // The whole script is parsed before its first step runs, so a bad last line leaves no partial
    // run.
    if (!parsed) {
        std::cerr << "padly-sim: " << error << "\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    int code = padly::simtool::runScript(steps, options, std::cout);
    std::cout.flush();
    return code;
}
