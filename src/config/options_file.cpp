#include "config/options_file.h"

#include "config/display_scale.h"
#include "config/key_name_hints.h"
#include "config/key_names.h"
#include "config/layout_file.h"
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
    if (e.rowList)
        return readRowList(line);
    return applyClamp(e.clamp, startsWithNumber(line) ? readNumber(line) : e.fallback);
}

// Notes, for each value line, what the line said, so that the values the rules or clamps changed can be
// reported once every rule has run.
class ValueReader {
public:
    // dpi: 0 when the lengths are pixels, else the DPI they are scaled to.
    ValueReader(std::vector<OptionsWarning>& warnings, std::int32_t dpi) : warnings_(warnings), dpi_(dpi) {}

    // The line's value in the file's units.
    std::int32_t read(const OptionEntry& e, const std::string& line)
    {
        Kind kind = startsWithNumber(line) ? Read : line.empty() ? Missing : NotANumber;
        // A later line that an older file does not have is no fault of the file.
        if (kind == Missing && e.line > LastClassicLine)
            kind = Read;
        const std::int32_t value = kind == Read && !line.empty() ? readNumber(line) : e.fallback;
        pending_.push_back({&e, value, kind, dpi_ != 0 && isDisplayLength(e)});
        return value;
    }

    // After all clamps and rules: one warning per value line whose value is not what the line said, in the
    // file's units.
    void finish(const Settings& s)
    {
        for (const Pending& p : pending_) {
            const std::int32_t pixels = s.*p.entry->field;
            const bool same = p.scaled ? pixels == lengthToPixels(p.value, dpi_) : pixels == p.value;
            const std::int32_t used = p.scaled ? pixelsToLength(pixels, dpi_) : pixels;
            std::string text = p.entry->name;
            if (p.kind == Missing)
                text += " is missing, " + std::to_string(used) + " used";
            else if (p.kind == NotANumber)
                text += " is not a number, " + std::to_string(used) + " used";
            else if (!same)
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
        bool scaled;
    };

    std::vector<OptionsWarning>& warnings_;
    std::int32_t dpi_;
    std::vector<Pending> pending_;
};

template <class Lengths> auto* lengthRead(Lengths& lengths, std::int32_t Settings::*field)
{
    for (auto& read : lengths.values) {
        if (read.field == field)
            return &read;
    }
    return static_cast<decltype(&lengths.values[0])>(nullptr);
}

// What a value line says for the value: a length at the display's scale in the file's units, every other value
// as it is. A length whose pixels are still those its line gave is the line's value, whatever the rounding made
// of it; with keepHeld also one that the screen's rules held and nobody changed since.
std::int32_t fileValue(const OptionEntry& e, const Settings& s, const LengthsRead& lengths, bool keepHeld = false)
{
    const std::int32_t value = s.*e.field;
    if (s.displayScale != 1 || !isDisplayLength(e))
        return value;
    const LengthsRead::Value* read = lengthRead(lengths, e.field);
    if (read != nullptr &&
        (lengthToPixels(read->fileValue, lengths.dpi) == value || (keepHeld && read->pixels == value)))
        return read->fileValue;
    return pixelsToLength(value, lengths.dpi);
}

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
    const std::int32_t halfPad = halfPadOf(s.padSize);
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

// The rules between values alone, without the screen's: what a length the player did not change is held to
// before it goes back to the file. (The pad may be larger here than any screen, hence the wide sums.)
void applyValueRules(Settings& s)
{
    const std::int32_t halfPad = halfPadOf(s.padSize);
    s.centerZone = std::min(s.centerZone, halfPad);
    s.buttonOverlap = std::min(s.buttonOverlap, halfPad);
    s.guardMargin = std::min(s.guardMargin, halfPad);
    if (s.menuSize <= 300)
        s.menuSize = 300;
    const std::int64_t size = s.padSize;
    s.leftPadY = static_cast<std::int32_t>(std::max<std::int64_t>(s.leftPadY, -size));
    s.rightPadY = static_cast<std::int32_t>(std::max<std::int64_t>(s.rightPadY, -(size + size / 4)));
}

// The DPI the lengths of a file are measured at: the display's with the display scale on, else one pixel a
// unit.
std::int32_t unitsDpi(bool scaled, std::int32_t dpi)
{
    return scaled ? dpi : BaseDpi;
}

// The settings as the file's lines are to say them: every value as it is but the lengths, which are in the
// file's units (`scaled`: 1/96 inch at the display's scale). With `edits`, a length the player did not change
// is what the file had, held by its fixed range and by the other values, never by the screen of the moment
// (its size or scale); without, every length is as the screen holds it now.
Settings valuesForFile(const Settings& s, const LengthsRead& lengths, const LineTimes* edits, bool scaled)
{
    Settings out = s;
    const bool readScaled = s.displayScale == 1;
    const std::int32_t outDpi = unitsDpi(scaled, lengths.dpi);
    const std::int32_t readDpi = unitsDpi(readScaled, lengths.dpi);
    if (edits == nullptr) {
        for (const OptionEntry& e : optionsTable()) {
            if (isDisplayLength(e))
                out.*e.field = scaled == readScaled ? fileValue(e, s, lengths) : pixelsToLength(s.*e.field, outDpi);
        }
        return out;
    }
    auto unedited = [&](const OptionEntry& e) -> const LengthsRead::Value* {
        return edits->find(e.line) == nullptr ? lengthRead(lengths, e.field) : nullptr;
    };
    Settings free = s;
    for (const OptionEntry& e : optionsTable()) {
        if (!isDisplayLength(e))
            continue;
        if (const LengthsRead::Value* read = unedited(e))
            free.*e.field = applyClamp(e.clamp, lengthToPixels(read->fileValue, readDpi));
    }
    applyValueRules(free);
    for (const OptionEntry& e : optionsTable()) {
        if (!isDisplayLength(e))
            continue;
        const LengthsRead::Value* read = unedited(e);
        const std::int32_t pixels = read != nullptr ? free.*e.field : s.*e.field;
        if (read != nullptr && scaled == readScaled && pixels == lengthToPixels(read->fileValue, readDpi))
            out.*e.field = read->fileValue;
        else
            out.*e.field = pixelsToLength(pixels, outDpi);
    }
    return out;
}

} // namespace

std::int32_t menuSizeByRules(const ConfigState& config, std::int32_t screenWidth, std::int32_t screenHeight)
{
    Settings s = config.settings;
    const LengthsRead::Value* read = lengthRead(config.lengths, &Settings::menuSize);
    if (read != nullptr)
        s.menuSize = s.displayScale == 1 ? lengthToPixels(read->fileValue, config.lengths.dpi) : read->fileValue;
    applyMenuSizeRule(s, screenWidth, screenHeight);
    return s.menuSize;
}

Settings settingsInFileUnits(const Settings& s, const LengthsRead& lengths, const LineTimes& edits)
{
    return valuesForFile(s, lengths, &edits, s.displayScale == 1);
}

namespace {

// The text of a value line made from the values (in the file's units) and the key rows.
std::string lineText(const OptionEntry& e, const Settings& values, const KeyRows& rows)
{
    if (e.text != nullptr)
        return values.*e.text + "\n";
    if (e.field == nullptr)
        return keyRowText(rows[static_cast<std::size_t>(e.row)]);
    if (e.rowList)
        return rowListText(values.*e.field);
    return numberLine(values.*e.field);
}

void addMissingLabel(OptionsFile& file, const OptionEntry& e)
{
    std::string& label = file.slots[static_cast<std::size_t>(e.line - 1)];
    if (label.empty())
        label = std::string(e.label) + "\n";
}

std::string withoutLineEnd(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace

std::int32_t readRowList(const std::string& line, std::string* leftOut)
{
    std::int32_t rows = 0;
    const char* p = line.c_str();
    for (;;) {
        while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
            ++p;
        if (*p == 0)
            break;
        const char* start = p;
        while (*p != 0 && *p != ' ' && !(*p >= '\t' && *p <= '\r'))
            ++p;
        const std::string word(start, p);
        int row = 0;
        if (word.size() <= 2 && word.find_first_not_of("0123456789") == std::string::npos)
            row = std::stoi(word);
        if (row > LastDirectionRow && row <= LastRow) {
            rows |= 1 << row;
        } else if (leftOut != nullptr) {
            *leftOut += leftOut->empty() ? "" : " ";
            *leftOut += word;
        }
    }
    return rows;
}

std::string rowListText(std::int32_t rows)
{
    std::string text;
    for (int row = LastDirectionRow + 1; row <= LastRow; ++row) {
        if (!rowListed(rows, row))
            continue;
        if (!text.empty())
            text += ' ';
        text += std::to_string(row);
    }
    return text + "\n";
}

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
    std::string text = keyName(row.key[1]);
    text += ' ';
    text += keyName(row.key[2]);
    text += ' ';
    text += keyName(row.key[3]);
    text += '\n';
    return text;
}

ConfigState readOptionLines(OptionsFile lines, const OptionsLimits& limits)
{
    ConfigState config;
    config.optionsFile = std::move(lines);
    Settings& s = config.settings;
    config.lengths.dpi = limits.dpi;
    // The display scale says what the lengths before it are in, so it is read first.
    const OptionEntry* scaleEntry = optionEntry(&Settings::displayScale);
    const bool scaled =
        scaleEntry != nullptr &&
        clampedValue(*scaleEntry, config.optionsFile.slots[static_cast<std::size_t>(scaleEntry->line)]) == 1;
    ValueReader in(config.warnings, scaled ? limits.dpi : 0);
    for (const OptionEntry& e : optionsTable()) {
        const std::string& line = config.optionsFile.slots[static_cast<std::size_t>(e.line)];
        if (e.text != nullptr) {
            const std::string name = layoutNameText(line);
            s.*e.text = readLayoutName(line);
            if (!name.empty() && s.*e.text != name)
                config.warnings.push_back({e.line, std::string(e.name) + " " + name + " is no file name in " +
                                                       LayoutsFolder + " (a name alone, without a folder): none used"});
            continue;
        }
        if (e.rowList) {
            std::string leftOut;
            s.*e.field = readRowList(line, &leftOut);
            if (!leftOut.empty())
                config.warnings.push_back(
                    {e.line, std::string(e.name) + " " + leftOut + " left out: key rows 5 to 13 only"});
            continue;
        }
        if (e.field == nullptr) {
            // The whole line is searched three times, so the keys come out in the order of the key names.
            auto& key = config.keyRows[static_cast<std::size_t>(e.row)].key;
            key[1] = parseKeyName(line, 0, 0);
            key[2] = parseKeyName(line, key[1], 0);
            key[3] = parseKeyName(line, key[1], key[2]);
            for (const UnknownKeyWord& w : unknownKeyWords(line))
                config.warnings.push_back({e.line, unknownKeyWordText(w)});
            continue;
        }
        std::int32_t value = in.read(e, line);
        if (isDisplayLength(e)) {
            config.lengths.values.push_back({e.field, value, 0});
            if (scaled)
                value = lengthToPixels(value, limits.dpi);
        }
        s.*e.field = applyClamp(e.clamp, value);
    }
    applyRules(s, limits);
    for (LengthsRead::Value& read : config.lengths.values)
        read.pixels = s.*read.field;
    in.finish(s);
    // In the order of the file's lines, as a reader goes through it.
    std::stable_sort(config.warnings.begin(), config.warnings.end(),
                     [](const OptionsWarning& a, const OptionsWarning& b) { return a.line < b.line; });
    return config;
}

ConfigState readOptionsFile(Files& files, OptionsFile held, const OptionsLimits& limits, const std::string& path,
                            bool* wasRead)
{
    std::string bytes;
    // A file that cannot be read leaves the lines held so far in force.
    const bool read = files.readFile(path, bytes) && parseOptionsText(bytes, held);
    if (wasRead != nullptr)
        *wasRead = read;
    return readOptionLines(std::move(held), limits);
}

void regenerateLines(OptionsFile& file, const Settings& s, const KeyRows& rows, const LengthsRead& lengths,
                     const LineTimes* edits)
{
    auto& slots = file.slots;
    const Settings values = valuesForFile(s, lengths, edits, s.displayScale == 1);
    for (const OptionEntry& e : optionsTable()) {
        std::string& line = slots[static_cast<std::size_t>(e.line)];
        const std::string made = lineText(e, values, rows);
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
            if (line.empty() ||
                (e.text != nullptr ? readLayoutName(line) != s.*e.text : clampedValue(e, line) != s.*e.field))
                line = made;
            break;
        }
        addMissingLabel(file, e);
    }
    endLinesBeforeTheLast(file);
}

std::vector<MergeConflict> mergeOptionLines(OptionsFile& disk, const OptionsFile& read, const ConfigState& config,
                                            const LineTimes& saved, std::uint32_t now)
{
    std::vector<MergeConflict> conflicts;
    auto& slots = disk.slots;
    // The lengths go in the units the file says now.
    const OptionEntry* scaleEntry = optionEntry(&Settings::displayScale);
    const std::string& scaleLine = slots[static_cast<std::size_t>(scaleEntry->line)];
    const bool scaled =
        scaleLine.empty() ? config.settings.displayScale == 1 : clampedValue(*scaleEntry, scaleLine) == 1;
    const Settings values = valuesForFile(config.settings, config.lengths, &config.edits, scaled);
    for (const OptionEntry& e : optionsTable()) {
        std::string& line = slots[static_cast<std::size_t>(e.line)];
        const std::string made = lineText(e, values, config.keyRows);
        const LineTimes::Change* edit = config.edits.find(e.line);
        if (edit != nullptr && !line.empty() && line != read.slots[static_cast<std::size_t>(e.line)] && line != made) {
            // Changed in both: the later change stays. A save not seen before the close counts as made at it.
            const LineTimes::Change* save = saved.find(e.line);
            const std::uint32_t savedAt = save != nullptr ? save->at : now;
            const bool menuLater = static_cast<std::int32_t>(edit->at - savedAt) > 0;
            conflicts.push_back({e.line, e.row == 0 ? e.name : "key row " + std::to_string(e.row), withoutLineEnd(made),
                                 withoutLineEnd(line), menuLater});
            if (menuLater)
                line = made;
        } else if (edit != nullptr || line.empty()) {
            // A line the file lacks gets the value in use, so that every later value stays on its own line.
            line = made;
        }
        addMissingLabel(disk, e);
    }
    endLinesBeforeTheLast(disk);
    return conflicts;
}

void rescaleLengths(ConfigState& config, const OptionsLimits& limits)
{
    Settings& s = config.settings;
    // The lengths nobody changed since the read keep their file values, now with the pixels of the new scale: a
    // menu the screen held at one scale is its file's size again at another.
    std::vector<LengthsRead::Value*> unchanged;
    if (s.displayScale == 1 && limits.dpi != config.lengths.dpi) {
        for (const OptionEntry& e : optionsTable()) {
            if (!isDisplayLength(e))
                continue;
            LengthsRead::Value* read = lengthRead(config.lengths, e.field);
            if (read != nullptr && read->pixels == s.*e.field)
                unchanged.push_back(read);
            s.*e.field = applyClamp(e.clamp, lengthToPixels(fileValue(e, s, config.lengths, true), limits.dpi));
        }
    }
    config.lengths.dpi = limits.dpi;
    applyRules(s, limits);
    for (LengthsRead::Value* read : unchanged)
        read->pixels = s.*read->field;
}

void notePlayerChanges(LineTimes& edits, std::uint32_t at, const Settings& before, const KeyRows& rowsBefore,
                       const Settings& now, const KeyRows& rowsNow, std::initializer_list<int> lines)
{
    for (int line : lines) {
        const OptionEntry* e = optionEntry(line);
        if (e == nullptr)
            continue;
        const auto row = static_cast<std::size_t>(e->row);
        const bool changed = e->text != nullptr    ? before.*e->text != now.*e->text
                             : e->field != nullptr ? before.*e->field != now.*e->field
                                                   : rowsBefore[row].key != rowsNow[row].key;
        if (changed)
            edits.note(line, at);
    }
}

std::string layoutFilePath(const std::string& name)
{
    return name.empty() ? std::string() : std::string(LayoutsFolder) + "/" + name;
}

void nameLayoutFile(OptionsFile& file, const ConfigState& config, const std::string& name)
{
    const OptionEntry* entry = nullptr;
    for (const OptionEntry& e : optionsTable()) {
        if (e.text == &Settings::layoutFile)
            entry = &e;
    }
    bool whole = true;
    for (int line = 0; line < entry->line - 1; ++line)
        whole = whole && !file.slots[static_cast<std::size_t>(line)].empty();
    if (whole) {
        file.slots[static_cast<std::size_t>(entry->line)] = name + "\n";
        addMissingLabel(file, *entry);
        endLinesBeforeTheLast(file);
        return;
    }
    Settings s = config.settings;
    s.layoutFile = name;
    regenerateLines(file, s, config.keyRows, config.lengths, &config.edits);
}

void readConfigLayout(Files& files, ConfigState& config)
{
    config.layoutPath = layoutFilePath(config.settings.layoutFile);
    config.layout = config.layoutPath.empty() ? LayoutFile{} : readLayoutFile(files, config.layoutPath);
}

std::string editorLineText(int line)
{
    std::string text = "line " + std::to_string(line + 1);
    const OptionEntry* e = optionEntry(line);
    if (e != nullptr && e->row != 0)
        text += " (key row " + std::to_string(e->row) + ")";
    return text;
}

std::string warningText(const OptionsWarning& w)
{
    return editorLineText(w.line) + ": " + w.text;
}

bool writeOptionsFile(Files& files, ConfigState& config, const std::string& path)
{
    regenerateLines(config.optionsFile, config.settings, config.keyRows, config.lengths);
    // Written whole beside the old file and then put in its place, so a failed write leaves the old file as
    // it was; the next read then reads it.
    return files.replaceFile(path, renderOptionsText(config.optionsFile));
}

} // namespace padly
