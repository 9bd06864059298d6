// padly-config: reads an options file exactly as the program does and prints what the program would use,
// or writes it back as closing the settings menu does. The output is line-oriented and stable for scripts.
#include "app/app.h"
#include "config/key_names.h"
#include "config/options_file.h"
#include "platform/sim/sim_platform.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using padly::App;
using padly::Settings;
using padly::SettingsField;
using padly::SettingsFields;

const char* const Usage = "usage: padly-config show|rewrite [--screen WxH] [--skins N] [FILE]\n"
                          "       padly-config preview [--screen WxH] [--skins N] [FILE] --out PNG\n"
                          "  FILE defaults to sys/options.txt; the screen to 1920x1080; the skin count to 0.\n";

// The simulated platform with the options file mapped to the file named on the command line.
class ToolPlatform : public padly::SimPlatform {
public:
    explicit ToolPlatform(std::string file) : file_(std::move(file)) { root = "."; }

    bool readFile(const std::string& path, std::string& bytes) override
    {
        return SimPlatform::readFile(map(path), bytes);
    }
    bool replaceFile(const std::string& path, const std::string& bytes) override
    {
        lastWriteOk = SimPlatform::replaceFile(map(path), bytes);
        return lastWriteOk;
    }

    bool lastWriteOk = true;

private:
    std::string map(const std::string& path) const { return path == padly::OptionsPath ? file_ : path; }
    std::string file_;
};

struct Arguments {
    std::string command;
    std::string file = padly::OptionsPath;
    int width = 1920;
    int height = 1080;
    int skins = 0;
};

bool parseCount(const std::string& text, long low, long high, int& out)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool parseArguments(int argc, char** argv, Arguments& args)
{
    if (argc < 2)
        return false;
    args.command = argv[1];
    if (args.command != "show" && args.command != "rewrite")
        return false;
    bool haveFile = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--screen" && i + 1 < argc) {
            std::string size = argv[++i];
            std::size_t x = size.find('x');
            if (x == std::string::npos || !parseCount(size.substr(0, x), 1, 100000, args.width) ||
                !parseCount(size.substr(x + 1), 1, 100000, args.height))
                return false;
        } else if (arg == "--skins" && i + 1 < argc) {
            if (!parseCount(argv[++i], 0, 100, args.skins))
                return false;
        } else if (!arg.empty() && arg[0] != '-' && !haveFile) {
            args.file = arg;
            haveFile = true;
        } else {
            return false;
        }
    }
    return true;
}

void printSettings(const App& app)
{
    const Settings& s = app.settings();
    for (const SettingsField& f : SettingsFields) {
        std::printf("%s %d\n", f.name, static_cast<int>(s.*f.field));
        if (f.field == &Settings::menuSize)
            std::printf("menuScale %.6f\n", s.menuScale);
    }

    const auto& rows = app.config.keyRows;
    for (int row = padly::FirstRow; row <= padly::LastRow; ++row) {
        const auto& k = rows[static_cast<std::size_t>(row)].key;
        std::printf("keyRow %d %d %d %d\n", row, static_cast<int>(k[0]), static_cast<int>(k[1]),
                    static_cast<int>(k[2]));
    }
    for (int row = padly::FirstRow; row <= padly::LastRow; ++row) {
        std::printf("keyNames %d", row);
        for (std::int32_t code : rows[static_cast<std::size_t>(row)].key)
            std::printf(" %s", code == 0 ? "-" : padly::keyName(code));
        std::printf("\n");
    }
    for (const auto& w : app.config.warnings)
        std::printf("warning: line %d: %s\n", w.line, w.text.c_str());
}

} // namespace

// The picture of a layout (preview.cpp).
int runPreview(int argc, char** argv);

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "preview")
        return runPreview(argc, argv);
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        std::fputs(Usage, stderr);
        return 2;
    }

    ToolPlatform platform(args.file);
    platform.screenWidth = args.width;
    platform.screenHeight = args.height;
    platform.keepActions = false;
    std::string bytes;
    if (!platform.readFile(padly::OptionsPath, bytes)) {
        std::fprintf(stderr, "padly-config: cannot open %s\n", args.file.c_str());
        return 2;
    }

    App app(platform);
    app.windows.screenWidth = args.width;
    app.windows.screenHeight = args.height;
    app.render.skinCount = args.skins;
    padly::readOptions(app);

    if (args.command == "rewrite") {
        padly::writeOptions(app);
        if (!platform.lastWriteOk) {
            std::fprintf(stderr, "padly-config: cannot write %s\n", args.file.c_str());
            return 1;
        }
        padly::readOptions(app);
        return 0;
    }
    printSettings(app);
    return 0;
}
