// padly-config: reads an options file exactly as the program does and prints what the program would use,
// writes it back as closing the settings menu does, or prints the reference table of the options file's
// lines. The output is line-oriented and stable for scripts.
#include "config/key_names.h"
#include "config/options_file.h"
#include "config/options_table.h"
#include "config/profiles.h"
#include "layout/layout.h"
#include "layout_show.h"
#include "platform/sim/sim_platform.h"
#include "tool_messages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using padly::ConfigState;
using padly::OptionEntry;
using padly::Settings;

// The whole usage, printed by --help on standard output.
const char* const Usage =
    "usage: padly-config show [--screen WxH] [--dpi N] [--skins N] [FILE]\n"
    "       padly-config rewrite [--screen WxH] [--dpi N] [--skins N] [FILE]\n"
    "       padly-config preview [--screen WxH] [--dpi N] [--skins N] [FILE] --out PNG\n"
    "       padly-config which PROGRAM\n"
    "       padly-config table\n"
    "       padly-config --help\n"
    "\n"
    "  show     prints every value as Padly uses it, the pads' sizes and places, the key rows and the\n"
    "           layout file's controls with their boxes, then a warning for every line Padly does not\n"
    "           take as written (the layout file's with its lines)\n"
    "  rewrite  writes FILE back as closing the settings menu does, after the same warnings\n"
    "  preview  draws the screen as Padly shows FILE into the picture PNG\n"
    "  which    prints the options file that applies while PROGRAM is in front (an executable's file\n"
    "           name, such as game.exe)\n"
    "  table    prints the reference table of the options file's lines (Markdown)\n"
    "\n"
    "  FILE          an options file; sys/options.txt below the current folder when none is named, and\n"
    "                any profile (sys/profiles/*.txt) reads the same way\n"
#ifdef _WIN32
    "  --screen WxH  the tablet's screen in pixels, the primary screen's when not given: sizes and places\n"
    "                are held to fit it\n"
    "  --dpi N       the display's DPI, the primary display's when not given: with the display scale line\n"
    "                at 1 the lengths of FILE are 1/96 inch\n"
#else
    "  --screen WxH  the tablet's screen in pixels, 1920x1080 when not given: sizes and places are held\n"
    "                to fit it\n"
    "  --dpi N       the display's DPI, 96 (100 %) when not given: with the display scale line at 1 the\n"
    "                lengths of FILE are 1/96 inch\n"
#endif
    "  --skins N     the number of skin files in sys/skin: 0 when not given (preview counts them)\n"
    "\n"
    "exit codes: 0 done; 1 a file could not be written; 2 the command line is wrong; 3 FILE cannot be read\n";

// The options file mapped to the file named on the command line, read and written the way the simulated
// platform does it (a new file beside the old one, then put in its place).
class ToolFiles : public padly::Files {
public:
    // With the current folder as the root, relative names on the command line mean what they mean
    // in the shell.
    explicit ToolFiles(std::string file) : file_(std::move(file)) { platform_.root = "."; }

    bool readFile(const std::string& path, std::string& bytes) override { return platform_.readFile(map(path), bytes); }
    bool replaceFile(const std::string& path, const std::string& bytes) override
    {
        return platform_.replaceFile(map(path), bytes);
    }
    bool isReadOnlyFile(const std::string& path) override { return platform_.isReadOnlyFile(map(path)); }
    bool appendFile(const std::string& path, const std::string& bytes) override
    {
        return platform_.appendFile(map(path), bytes);
    }
    std::int64_t fileSize(const std::string& path) override { return platform_.fileSize(map(path)); }
    bool nameTaken(const std::string& path) override { return platform_.nameTaken(map(path)); }
    // Both names are mapped on their own, so a rename from or to the options path reaches the
    // named file, while a name beside it stays as it is.
    bool renameFile(const std::string& from, const std::string& to) override
    {
        return platform_.renameFile(map(from), map(to));
    }
    bool createFolder(const std::string& path) override { return platform_.createFolder(map(path)); }
    std::string workingFolder() override { return platform_.workingFolder(); }
    std::string programFolder() override { return platform_.programFolder(); }
    void useDataFolder(const std::string& folder) override { platform_.useDataFolder(folder); }

private:
    // Only the exact options path is exchanged. With FILE given as my.txt, a read of the options
    // path opens my.txt, and other paths pass through unchanged.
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
    bool screenGiven = false;
    bool skinsGiven = false;
    bool dpiGiven = false;
};

// The screen a file is laid out for when the command line names none: on Windows the primary screen padly-config
// runs on, in physical pixels, at its display's DPI (as padly.exe sees them); elsewhere 1920 x 1080 at 96 DPI.
// True when the screen was found.
bool thisScreen(Arguments& args)
{
#ifdef _WIN32
    // Aware of the display's scale, the metrics are physical pixels, as padly.exe sees them.
    using SetAwareFn = BOOL(WINAPI*)();
    if (HMODULE user = GetModuleHandleW(L"user32.dll"))
        if (auto setAware =
                reinterpret_cast<SetAwareFn>(reinterpret_cast<void (*)()>(GetProcAddress(user, "SetProcessDPIAware"))))
            setAware();
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    if (width <= 0 || height <= 0)
        return false;
    if (!args.screenGiven) {
        args.width = width;
        args.height = height;
    }
    if (!args.dpiGiven && dpi > 0)
        args.dpi = dpi;
    return true;
#else
    (void)args;
    return false;
#endif
}

// Takes plain decimal digits, and changes out only on success. strtol alone would also accept
// leading blanks, a sign or trailing text, hence the check of the characters first.
bool parseCount(const std::string& text, long low, long high, int& out)
{
    // Nine digits are at most 999999999, which fits a 32-bit long, so strtol cannot overflow.
    // Leading zeros count towards the nine.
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

// An empty answer when the arguments are good, else what is wrong with them; hint gets what to do instead
// when a general pointer to the usage would not help.
std::string parseArguments(int argc, char** argv, Arguments& args, std::string& hint)
{
    if (argc < 2)
        return "no command given";
    args.command = argv[1];
    if (args.command == "table")
        return argc == 2 ? "" : std::string("table takes no arguments, not '") + argv[2] + "'";
    if (args.command == "which") {
        if (argc < 3)
            return "which needs the PROGRAM, an executable's file name such as game.exe";
        if (argc > 3)
            return std::string("which takes one PROGRAM, not also '") + argv[3] + "'";
        const std::string program = argv[2];
        if (padly::profileProgram(program).empty()) {
            hint = "give the executable's file name alone, such as game.exe";
            if (program.find_first_of("\\/:") != std::string::npos)
                return "a program name cannot hold a folder: '" + program + "'";
            return "'" + program + "' is no program's file name";
        }
        args.file = program;
        return "";
    }
    if (args.command != "show" && args.command != "rewrite")
        return "unknown command '" + args.command + "'";
    bool haveFile = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--screen") {
            if (!hasValue)
                return "--screen needs the screen's size, WIDTHxHEIGHT";
            const std::string size = argv[++i];
            const std::size_t x = size.find('x');
            if (x == std::string::npos || !parseCount(size.substr(0, x), 1, 100000, args.width) ||
                !parseCount(size.substr(x + 1), 1, 100000, args.height))
                return "--screen takes WIDTHxHEIGHT, each 1 to 100000, not '" + size + "'";
            args.screenGiven = true;
        } else if (arg == "--skins") {
            if (!hasValue)
                return "--skins needs the number of skin files";
            if (!parseCount(argv[++i], 0, 100, args.skins))
                return std::string("--skins takes a count from 0 to 100, not '") + argv[i] + "'";
            args.skinsGiven = true;
        } else if (arg == "--dpi") {
            if (!hasValue)
                return "--dpi needs the display's DPI";
            if (!parseCount(argv[++i], 24, 2400, args.dpi))
                return std::string("--dpi takes a DPI from 24 to 2400, not '") + argv[i] + "'";
            args.dpiGiven = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option '" + arg + "'";
        } else if (haveFile) {
            return "one FILE at a time, not '" + args.file + "' and '" + arg + "'";
        } else {
            args.file = arg;
            haveFile = true;
        }
    }
    return "";
}

// An empty key slot, told apart from the keypad minus key, whose name is "-".
constexpr const char* EmptySlot = "(none)";

void printWarnings(const ConfigState& config)
{
    for (const auto& w : config.warnings)
        std::printf("warning: %s\n", padly::warningText(w).c_str());
}

void printSettings(const ConfigState& config, std::int32_t screenHeight)
{
    const Settings& s = config.settings;
    for (const padly::SettingsField& f : padly::settingsFields()) {
        const OptionEntry* e = padly::optionEntry(f.field);
        if (e != nullptr && e->rowList) {
            // The rows as the file lists them.
            std::string rows = padly::rowListText(s.*f.field);
            rows.pop_back();
            std::printf("%s%s%s\n", f.name, rows.empty() ? "" : " ", rows.c_str());
            continue;
        }
        std::printf("%s %d\n", f.name, static_cast<int>(s.*f.field));
        if (f.field == &Settings::menuSize)
            std::printf("menuScale %.6f\n", s.menuScale);
    }
    // The sizes the program derives from these settings on this screen.
    const padly::PadGeometry sizes = padly::classicLayout(config.settings, screenHeight).sizes;
    for (const padly::GeometryField& f : padly::geometryFields())
        std::printf("%s %d\n", f.name, static_cast<int>(sizes.*f.field));

    const auto& rows = config.keyRows;
    for (int row = padly::FirstRow; row <= padly::LastRow; ++row) {
        const auto& k = rows[static_cast<std::size_t>(row)].key;
        std::printf("keyRow %d %d %d %d\n", row, static_cast<int>(k[1]), static_cast<int>(k[2]),
                    static_cast<int>(k[3]));
    }
    for (int row = padly::FirstRow; row <= padly::LastRow; ++row) {
        std::printf("keyNames %d", row);
        for (std::int32_t code : rows[static_cast<std::size_t>(row)].key)
            std::printf(" %s", code == 0 ? EmptySlot : padly::keyName(code));
        std::printf("\n");
    }
}

// --- The reference table ---------------------------------------------------------------------------------

std::string rangeText(const OptionEntry& e)
{
    // The entry's own wording goes first, then the fixed text for key rows, which have no field.
    // Only then is the range derived from the clamp.
    if (e.rangeText != nullptr)
        return e.rangeText;
    if (e.field == nullptr)
        return "key names";
    const padly::Clamp& c = e.clamp;
    // An upper end at the largest 32-bit number is no limit worth printing, so low 0 reads "0 or
    // more".
    if (c.high == padly::Int32Max)
        return std::to_string(c.low) + " or more";
    // Two neighbouring values read better as a choice: 0 and 1 give "0 or 1", while 0 and 5 give
    // "0 to 5" below.
    if (c.high == c.low + 1)
        return std::to_string(c.low) + " or " + std::to_string(c.high);
    return std::to_string(c.low) + " to " + std::to_string(c.high);
}

// Says which value replaces one beyond either end. A low of 20 with 100 in its place and a high of
// 500 kept at 500 give "below 20: 100; above 500: 500".
std::string outOfRangeText(const OptionEntry& e)
{
    if (e.outOfRangeText != nullptr)
        return e.outOfRangeText;
    if (e.field == nullptr)
        return "see key rows";
    const padly::Clamp& c = e.clamp;
    std::string out;
    // An end at the limit of 32 bits cannot be passed, so it is left out. With both ends open the
    // cell stays empty.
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
    // The fallback goes through the clamp as well, so the column shows the value after clamping
    // and not the raw fallback.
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
    // Reached by a value that none of the cases names; the cell is then empty.
    return "";
}

void printTable()
{
    // The lines as the program counts them, from 0, and beside them as an editor counts them, from 1.
    std::printf("Lines are counted from 0 here, as Padly's code counts them; \"editor's line\" is the same line "
                "counted from 1, as a text editor and every message of Padly and padly-config count it.\n\n");
    std::printf("| line | editor's line | value | range | out of range | default | missing | written |\n"
                "|---:|---:|---|---|---|---:|---:|---|\n");
    for (const OptionEntry& e : padly::optionsTable()) {
        const std::string value = e.row != 0 ? "key row " + std::to_string(e.row) + ": " + e.about
                                             : "`" + std::string(e.name) + "`: " + e.about;
        const std::string shipped = e.row != 0                       ? "`" + std::string(e.shipped) + "`"
                                    : e.rowList || e.text != nullptr ? (*e.shipped != 0 ? e.shipped : "none")
                                                                     : e.shipped;
        std::printf("| %d | %d | %s | %s | %s | %s | %s | %s |\n", e.line, e.line + 1, value.c_str(),
                    rangeText(e).c_str(), outOfRangeText(e).c_str(), shipped.c_str(), missingText(e).c_str(),
                    writtenText(e.written));
    }
}

// --- Files -----------------------------------------------------------------------------------------------

// A folder or a device is no options file, whatever a read of it would give.
bool isReadableFile(const std::string& file)
{
    // The form with an error code answers false for a path that cannot be looked up, where the
    // other form would throw.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool isReadOnly(const std::string& file)
{
    std::error_code ec;
    const auto perms = std::filesystem::status(file, ec).permissions();
    // Judged by the owner's write bit alone. When the status cannot be had the answer is false,
    // and the write itself then shows whether it works.
    return !ec && (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

bool isHelp(const std::string& arg)
{
    return arg == "--help" || arg == "-h" || arg == "help";
}

} // namespace

// The picture of a layout (preview.cpp).
int runPreview(int argc, char** argv);

int main(int argc, char** argv)
{
    namespace tool = padly::tool;
    for (int i = 1; i < argc; ++i) {
        if (isHelp(argv[i])) {
            std::fputs(Usage, stdout);
            return tool::ExitDone;
        }
    }
    if (argc > 1 && std::string(argv[1]) == "preview")
        return runPreview(argc, argv);
    Arguments args;
    std::string hint;
    const std::string problem = parseArguments(argc, argv, args, hint);
    if (!problem.empty())
        return tool::usageError(problem, hint);
    if (args.command == "table") {
        printTable();
        return tool::ExitDone;
    }
    if (args.command == "which") {
        // As the program finds it: the profile when its file is there, else the default.
        const std::string path = padly::profileFor(args.file, isReadableFile);
        std::printf("%s\n", path.c_str());
        return tool::ExitDone;
    }

    ToolFiles files(args.file);
    std::string bytes;
    if (!isReadableFile(args.file) || !files.readFile(padly::OptionsPath, bytes))
        return tool::cannotRead(args.file);
    // Neither shown as empty nor written over.
    if (const char* encoding = padly::unreadEncoding(bytes))
        return tool::cannotRead(args.file, encoding);

    const bool screenFound = (!args.screenGiven || !args.dpiGiven) && thisScreen(args);
    const padly::OptionsLimits limits{args.width, args.height, args.skins, args.dpi};
    ConfigState config = padly::readOptionsFile(files, {}, limits);

    if (args.command == "rewrite") {
        // What the write changes, and for which screen: the values are held to fit it.
        printWarnings(config);
        std::printf("rewrite: for a %d x %d screen%s and %d skin files%s\n", args.width, args.height,
                    args.screenGiven ? ""
                    : screenFound    ? " (this computer's)"
                                     : " (assumed; --screen WxH gives the tablet's)",
                    args.skins, args.skinsGiven ? "" : " (assumed; --skins N gives their number)");
        // A read-only file is left as it is: putting a new file in its place would drop the mark.
        if (isReadOnly(args.file))
            return tool::cannotWrite(args.file, "the file is read-only",
                                     "remove the read-only mark first (Properties on Windows, chmod u+w here)");
        if (!padly::writeOptionsFile(files, config))
            return tool::cannotWrite(args.file, "a new file could not be put in its place",
                                     "nothing was changed; check that the file's folder may be written");
        return tool::ExitDone;
    }
    // The layout file it names, its controls placed on the screen, after the key rows; its warnings last.
    padly::tool::readToolLayout(args.file, config);
    const padly::LayoutScreen screen = padly::tool::layoutScreen(config, args.width, args.height, args.dpi);
    printSettings(config, limits.screenHeight);
    padly::tool::printLayout(config, screen);
    printWarnings(config);
    padly::tool::printLayoutWarnings(config, screen);
    // Said apart from the figures, which scripts read: the screen they are for when the command line gave none.
    if (!args.screenGiven || !args.dpiGiven)
        std::fprintf(stderr,
                     "note: laid out for a %d x %d screen at %d DPI (%s; --screen WxH and --dpi N give the "
                     "tablet's)\n",
                     args.width, args.height, args.dpi, screenFound ? "this computer's" : "assumed");
    return tool::ExitDone;
}
