// Any bytes as the options file, also as UTF-16 and with CR-only line ends: reading must not crash or
// misbehave; writing back must keep every free-text line and everything the reader does not interpret, in the
// file's encoding and line ends, and never write over a file in an encoding that is not read; reading what was
// written must give the same settings and key rows.
#include "app/app.h"
#include "app/options.h"
#include "config/options_file.h"
#include "config/options_table.h"
#include "platform/sim/sim_platform.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using padly::OptionsFile;
using padly::OptionsSlotCount;

// The simulated platform with the options file in memory and the diagnostics log (which the reader's
// warnings go to) kept nowhere, so no iteration touches the disk.
class MemoryPlatform : public padly::SimPlatform {
public:
    bool appendFile(const std::string&, const std::string&) override { return true; }
    std::int64_t fileSize(const std::string&) override { return -1; }
    bool renameFile(const std::string&, const std::string&) override { return false; }
    bool readFile(const std::string& path, std::string& bytes) override
    {
        if (path != padly::OptionsPath || !present)
            return false;
        bytes = file;
        return true;
    }
    bool replaceFile(const std::string& path, const std::string& bytes) override
    {
        if (path != padly::OptionsPath)
            return false;
        file = bytes;
        present = true;
        return true;
    }

    bool showTrayNotification(const std::string&, const std::string&) override { return true; }

    std::string file;
    bool present = false;
};

// The input as one of the files editors save: the bytes as they are, UTF-16 with its BOM (each byte a
// character, little end first, or the bytes as units, big end first), or CR-only line ends. A first byte of 1,
// 2 or 3 chooses one of the three (and is dropped); any other leaves the input as it is, as the seeds are.
std::string asSaved(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return std::string();
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0]) {
    case 1: {
        std::string out = "\xFF\xFE";
        for (char c : rest) {
            out += c;
            out += '\0';
        }
        return out;
    }
    case 2:
        return "\xFE\xFF" + rest;
    case 3: {
        std::string out;
        for (char c : rest)
            if (c != '\n')
                out += c;
        return out;
    }
    default:
        return std::string(reinterpret_cast<const char*>(data), size);
    }
}

std::string describe(const padly::App& app)
{
    const padly::Settings& s = app.config.settings;
    std::string out;
    for (const auto& f : padly::settingsFields())
        out += std::to_string(s.*f.field) + ",";
    out += std::to_string(s.menuScale) + ";";
    for (const auto& row : app.config.keyRows) {
        for (std::int32_t k : row.key)
            out += std::to_string(k) + ",";
    }
    return out;
}

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "options fuzz: %s\n", what);
        std::abort();
    }
}

// Free text, the lines edited only by hand and the later lines whose value nobody changed come back as read.
bool keptAsRead(int line)
{
    const padly::OptionEntry* e = padly::optionEntry(line);
    return e == nullptr || e->written != padly::Written::Menu;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = asSaved(data, size);

    // Text mode both ways is stable: what is written reads back as the same lines, in the same encoding and
    // with the same line ends.
    OptionsFile parsed;
    const bool readable = padly::parseOptionsText(bytes, parsed);
    OptionsFile again;
    check(padly::parseOptionsText(padly::renderOptionsText(parsed), again), "what was written cannot be read");
    check(again.slots == parsed.slots && again.tail == parsed.tail, "render then parse changed the lines");
    check(again.encoding == parsed.encoding && again.crLineEnds == parsed.crLineEnds,
          "render then parse changed the encoding or the line ends");

    static MemoryPlatform platform;
    platform.keepActions = false;
    platform.file = bytes;
    platform.present = true;
    padly::App app(platform);
    app.windows.screenWidth = 1920;
    app.windows.screenHeight = 1080;
    app.render.skinCount = 3;

    padly::readOptions(app);
    const OptionsFile read = app.config.optionsFile;
    const std::string settings = describe(app);

    padly::writeOptions(app);
    const std::string written = platform.file;
    // A file in an encoding that is not read is never written over.
    check(readable || written == bytes, "a file that cannot be read was replaced");
    OptionsFile reread;
    padly::parseOptionsText(written, reread);
    for (int line = 0; line < OptionsSlotCount; ++line) {
        const std::string& before = read.slots[static_cast<std::size_t>(line)];
        const std::string& after = reread.slots[static_cast<std::size_t>(line)];
        if (!keptAsRead(line) || before.empty())
            continue;
        // A last line without line feed gains one when lines are added after it.
        check(after == before || (before.back() != '\n' && after == before + "\n"), "a line kept as read changed");
    }
    check(reread.tail == read.tail, "what follows the read lines was not written back");

    padly::readOptions(app);
    check(describe(app) == settings, "reading what was written gave other settings");
    return 0;
}
