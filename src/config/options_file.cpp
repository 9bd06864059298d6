#include "config/options_file.h"

#include "config/key_names.h"
#include "config/options_table.h"
#include "platform/platform.h"

#include <algorithm>
#include <string>
#include <utility>

namespace padly {

namespace {

std::string numberLine(std::int32_t value)
{
    return std::to_string(value) + "\n";
}

// The last line of a short file may lack its line feed; once lines were put after it, it no longer is the
// last line.
void endLinesBeforeTheLast(OptionsFile& file)
{
    auto& slots = file.slots;
    int last = OptionsSlotCount - 1;
    while (last >= 0 && slots[static_cast<std::size_t>(last)].empty())
        --last;
    for (int i = 0; i < last; ++i) {
        auto& slot = slots[static_cast<std::size_t>(i)];
        if (!slot.empty() && slot.back() != '\n')
            slot.push_back('\n');
    }
}

// What a number line gives before the rules: its number, or the entry's fallback, held by the entry's clamp.
std::int32_t clampedValue(const OptionEntry& e, const std::string& line)
{
    return applyClamp(e.clamp, startsWithNumber(line) ? readNumber(line) : e.fallback);
}

// Notes, for each value line, what the line said, so that the values the rules or clamps changed can be
// reported once every rule has run.
class ValueReader {
public:
    explicit ValueReader(std::vector<OptionsWarning>& warnings) : warnings_(warnings) {}

    std::int32_t read(const OptionEntry& e, const std::string& line)
    {
        Kind kind = startsWithNumber(line) ? Read : line.empty() ? Missing : NotANumber;
        // A later line that an older file does not have is no fault of the file.
        if (kind == Missing && e.line > LastClassicLine)
            kind = Read;
        const std::int32_t value = kind == Read && !line.empty() ? readNumber(line) : e.fallback;
        pending_.push_back({&e, value, kind});
        return value;
    }

    // After all clamps and rules: one warning per value line whose value is not what the line said.
    void finish(const Settings& s)
    {
        for (const Pending& p : pending_) {
            const std::int32_t used = s.*p.entry->field;
            std::string text = p.entry->name;
            if (p.kind == Missing)
                text += " is missing, " + std::to_string(used) + " used";
            else if (p.kind == NotANumber)
                text += " is not a number, " + std::to_string(used) + " used";
            else if (used != p.value)
                text += " " + std::to_string(p.value) + " is out of range, " + std::to_string(used) + " used";
            else
                continue;
            warnings_.push_back({p.entry->line, text});
        }
    }

private:
    enum Kind { Read, Missing, NotANumber };
    struct Pending {
        const OptionEntry* entry;
        std::int32_t value;
        Kind kind;
    };

    std::vector<OptionsWarning>& warnings_;
    std::vector<Pending> pending_;
};

void applyMenuSizeRule(Settings& s, std::int32_t screenWidth, std::int32_t screenHeight)
{
    if (s.menuSize <= 300)
        s.menuSize = 300;
    double least = 0.66 * static_cast<double>(std::min(screenWidth, screenHeight));
    if (static_cast<double>(s.menuSize) < least)
        s.menuSize = static_cast<std::int32_t>(least);
    if (s.menuSize > screenHeight)
        s.menuSize = screenHeight;
    if (s.menuSize > screenWidth)
        s.menuSize = screenWidth;
    s.menuScale = s.menuSize / 650.0;
}

// The rules that tie values to each other and to the screen, after every line has been read and clamped.
void applyRules(Settings& s, const OptionsLimits& limits)
{
    const std::int32_t screenWidth = limits.screenWidth;
    const std::int32_t screenHeight = limits.screenHeight;
    // Pads larger than the screen show nothing more, but their images take memory with the square of the
    // size.
    s.padSize = std::min(s.padSize, largestPadSize(screenWidth, screenHeight));
    const std::int32_t halfPad = s.padSize / 2;
    s.centerZone = std::min(s.centerZone, halfPad);
    s.buttonOverlap = std::min(s.buttonOverlap, halfPad);
    s.guardMargin = std::min(s.guardMargin, halfPad);
    // Beyond the skins found: the built-in skin, not the last file.
    if (s.skinIndex > limits.skinCount)
        s.skinIndex = 0;
    applyMenuSizeRule(s, screenWidth, screenHeight);
    applyLiftLimits(s, screenHeight);
    s.leftPadX = std::min(s.leftPadX, screenWidth);
    s.rightPadX = std::min(s.rightPadX, screenWidth);
}

} // namespace

bool startsWithNumber(const std::string& line)
{
    const char* p = line.c_str();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    return *p >= '0' && *p <= '9';
}

std::string keyRowText(const KeyRow& row)
{
    std::string text = keyName(row.key[0]);
    text += ' ';
    text += keyName(row.key[1]);
    text += ' ';
    text += keyName(row.key[2]);
    text += '\n';
    return text;
}

ConfigState readOptionLines(OptionsFile lines, const OptionsLimits& limits)
{
    ConfigState config;
    config.optionsFile = std::move(lines);
    Settings& s = config.settings;
    ValueReader in(config.warnings);
    for (const OptionEntry& e : optionsTable()) {
        const std::string& line = config.optionsFile.slots[static_cast<std::size_t>(e.line)];
        if (e.field == nullptr) {
            // The whole line is searched three times, so the keys come out in the order of the key names.
            auto& key = config.keyRows[static_cast<std::size_t>(e.row)].key;
            key[0] = parseKeyName(line, 0, 0);
            key[1] = parseKeyName(line, key[0], 0);
            key[2] = parseKeyName(line, key[0], key[1]);
            continue;
        }
        s.*e.field = applyClamp(e.clamp, in.read(e, line));
    }
    applyRules(s, limits);
    config.geometry = deriveSizes(s, limits.screenHeight);
    in.finish(s);
    return config;
}

ConfigState readOptionsFile(Files& files, OptionsFile held, const OptionsLimits& limits, const std::string& path,
                            bool* wasRead)
{
    std::string bytes;
    // A file that cannot be read leaves the lines held so far in force.
    const bool read = files.readFile(path, bytes);
    if (read)
        parseOptionsText(bytes, held);
    if (wasRead != nullptr)
        *wasRead = read;
    return readOptionLines(std::move(held), limits);
}

void regenerateLines(OptionsFile& file, const Settings& s, const KeyRows& rows)
{
    auto& slots = file.slots;
    for (const OptionEntry& e : optionsTable()) {
        std::string& line = slots[static_cast<std::size_t>(e.line)];
        const std::string made =
            e.field == nullptr ? keyRowText(rows[static_cast<std::size_t>(e.row)]) : numberLine(s.*e.field);
        switch (e.written) {
        case Written::Menu:
            line = made;
            break;
        case Written::AsRead:
            // A missing or short file would otherwise come back with the values run together on the wrong
            // lines.
            if (line.empty())
                line = made;
            break;
        case Written::WhenChanged:
            if (line.empty() || clampedValue(e, line) != s.*e.field)
                line = made;
            break;
        }
        std::string& label = slots[static_cast<std::size_t>(e.line - 1)];
        if (label.empty())
            label = std::string(e.label) + "\n";
    }
    endLinesBeforeTheLast(file);
}

void mergeOptionLines(OptionsFile& disk, const Settings& read, const KeyRows& readRows, const Settings& s,
                      const KeyRows& rows)
{
    auto& slots = disk.slots;
    for (const OptionEntry& e : optionsTable()) {
        std::string& line = slots[static_cast<std::size_t>(e.line)];
        const bool changed = e.field == nullptr ? readRows[static_cast<std::size_t>(e.row)].key !=
                                                      rows[static_cast<std::size_t>(e.row)].key
                                                : read.*e.field != s.*e.field;
        // A line the file lacks gets the value in use, so that every later value stays on its own line.
        if (changed || line.empty())
            line = e.field == nullptr ? keyRowText(rows[static_cast<std::size_t>(e.row)]) : numberLine(s.*e.field);
        std::string& label = slots[static_cast<std::size_t>(e.line - 1)];
        if (label.empty())
            label = std::string(e.label) + "\n";
    }
    endLinesBeforeTheLast(disk);
}

bool writeOptionsFile(Files& files, ConfigState& config, const std::string& path)
{
    regenerateLines(config.optionsFile, config.settings, config.keyRows);
    // Written whole beside the old file and then put in its place, so a failed write leaves the old file as
    // it was; the next read then reads it.
    return files.replaceFile(path, renderOptionsText(config.optionsFile));
}

} // namespace padly
