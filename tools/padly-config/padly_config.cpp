// padly-config: reads an options file exactly as the program does and prints what the program would use,
// writes it back as closing the settings menu does, or prints the reference table of the options file's
// lines. The output is line-oriented and stable for scripts.
#include "config/key_names.h"
#include "config/options_file.h"
#include "config/options_table.h"
#include "config/profiles.h"
#include "platform/sim/sim_platform.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

using padly::ConfigState;
using padly::OptionEntry;
using padly::Settings;

const char* const Usage = "usage: padly-config show|rewrite [--screen WxH] [--dpi N] [--skins N] [FILE]\n"
                          "       padly-config which PROGRAM\n"
                          "       padly-config table\n"
                          "       padly-config preview [--screen WxH] [--dpi N] [--skins N] [FILE] --out PNG\n"
                          "  FILE defaults to sys/options.txt; any profile (sys/profiles/*.txt) reads the same way;\n"
                          "  the screen defaults to 1920x1080; the display's DPI to 96 (100 %); the skin count to 0.\n"
                          "  which prints the options file that applies to PROGRAM (an executable's file name).\n"
                          "  table prints the reference table of the options file's lines (markdown).\n";

// The options file mapped to the file named on the command line, read and written the way the simulated
// platform does it (a new file beside the old one, then put in its place).
class ToolFiles : public padly::OptionsFiles {
public:
    explicit ToolFiles(std::string file) : file_(std::move(file)) { platform_.root = "."; }

    bool readFile(const std::string& path, std::string& bytes) override { return platform_.readFile(map(path), bytes); }
    bool replaceFile(const std::string& path, const std::string& bytes) override
    {
        return platform_.replaceFile(map(path), bytes);
    }

private:
    std::string map(const std::string& path) const { return path == padly::OptionsPath ? file_ : path; }
    std::string file_;
    padly::SimPlatform platform_;
};

struct Arguments {
    std::string command;
    std::string file = padly::OptionsPath;
    int width = 1920;
    int height = 1080;
    int skins = 0;
    int dpi = 96;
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
    if (args.command == "table")
        return argc == 2;
    if (args.command == "which") {
        if (argc != 3 || padly::profileProgram(argv[2]).empty())
            return false;
        args.file = argv[2];
        return true;
    }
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
        } else if (arg == "--dpi" && i + 1 < argc) {
            if (!parseCount(argv[++i], 24, 2400, args.dpi))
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

void printSettings(const ConfigState& config)
{
    const Settings& s = config.settings;
    for (const padly::SettingsField& f : padly::settingsFields()) {
        std::printf("%s %d\n", f.name, static_cast<int>(s.*f.field));
        if (f.field == &Settings::menuSize)
            std::printf("menuScale %.6f\n", s.menuScale);
    }
    for (const padly::GeometryField& f : padly::geometryFields())
        std::printf("%s %d\n", f.name, static_cast<int>(config.geometry.*f.field));

    const auto& rows = config.keyRows;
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
    for (const auto& w : config.warnings)
        std::printf("warning: line %d: %s\n", w.line, w.text.c_str());
}

// --- The reference table ---------------------------------------------------------------------------------

std::string rangeText(const OptionEntry& e)
{
    if (e.rangeText != nullptr)
        return e.rangeText;
    if (e.field == nullptr)
        return "key names";
    const padly::Clamp& c = e.clamp;
    if (c.high == padly::Int32Max)
        return std::to_string(c.low) + " or more";
    if (c.high == c.low + 1)
        return std::to_string(c.low) + " or " + std::to_string(c.high);
    return std::to_string(c.low) + " to " + std::to_string(c.high);
}

std::string outOfRangeText(const OptionEntry& e)
{
    if (e.outOfRangeText != nullptr)
        return e.outOfRangeText;
    if (e.field == nullptr)
        return "see key rows";
    const padly::Clamp& c = e.clamp;
    std::string out;
    if (c.low != padly::Int32Min)
        out = "below " + std::to_string(c.low) + ": " + std::to_string(c.belowValue);
    if (c.high != padly::Int32Max)
        out += (out.empty() ? "" : "; ") + std::string("above ") + std::to_string(c.high) + ": " +
               std::to_string(c.aboveValue);
    return out;
}

std::string missingText(const OptionEntry& e)
{
    if (e.missingText != nullptr)
        return e.missingText;
    if (e.field == nullptr)
        return "none";
    return std::to_string(padly::applyClamp(e.clamp, e.fallback));
}

const char* writtenText(padly::Written w)
{
    switch (w) {
    case padly::Written::AsRead:
        return "as read";
    case padly::Written::Menu:
        return "menu";
    case padly::Written::WhenChanged:
        return "when changed";
    }
    return "";
}

void printTable()
{
    std::printf("| line | value | range | out of range | default | missing | written |\n"
                "|---:|---|---|---|---:|---:|---|\n");
    for (const OptionEntry& e : padly::optionsTable()) {
        const std::string value = e.field == nullptr ? "key row " + std::to_string(e.row) + ": " + e.about
                                                     : "`" + std::string(e.name) + "`: " + e.about;
        const std::string shipped = e.field == nullptr ? "`" + std::string(e.shipped) + "`" : e.shipped;
        std::printf("| %d | %s | %s | %s | %s | %s | %s |\n", e.line, value.c_str(), rangeText(e).c_str(),
                    outOfRangeText(e).c_str(), shipped.c_str(), missingText(e).c_str(), writtenText(e.written));
    }
}

// --- Files -----------------------------------------------------------------------------------------------

// A folder or a device is no options file, whatever a read of it would give.
bool isReadableFile(const std::string& file)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool isReadOnly(const std::string& file)
{
    std::error_code ec;
    const auto perms = std::filesystem::status(file, ec).permissions();
    return !ec && (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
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
    if (args.command == "table") {
        printTable();
        return 0;
    }
    if (args.command == "which") {
        // As the program finds it: the profile when its file is there, else the default.
        const std::string path = padly::profileFor(args.file, isReadableFile);
        std::printf("%s\n", path.c_str());
        return 0;
    }

    ToolFiles files(args.file);
    std::string bytes;
    if (!isReadableFile(args.file) || !files.readFile(padly::OptionsPath, bytes)) {
        std::fprintf(stderr, "padly-config: cannot open %s\n", args.file.c_str());
        return 2;
    }

    const padly::OptionsLimits limits{args.width, args.height, args.skins, args.dpi};
    ConfigState config = padly::readOptionsFile(files, {}, limits);

    if (args.command == "rewrite") {
        // A read-only file is left as it is: putting a new file in its place would drop the mark.
        if (isReadOnly(args.file)) {
            std::fprintf(stderr, "padly-config: cannot write %s: the file is read-only\n", args.file.c_str());
            return 1;
        }
        if (!padly::writeOptionsFile(files, config)) {
            std::fprintf(stderr, "padly-config: cannot write %s\n", args.file.c_str());
            return 1;
        }
        return 0;
    }
    printSettings(config);
    return 0;
}
