#include "config/options_file.h"

#include "app/app.h"
#include "app/placement.h"
#include "config/key_names.h"
#include "config/option_labels.h"
#include "input/key_chords.h"
#include "input/key_events.h"

#include <algorithm>
#include <string>

namespace padly {

namespace {

// No screen is this large; the cap keeps every sum and product of the pad geometry (padSize * 6, lifts,
// window tops) far inside 32 bits.
constexpr std::int32_t MaxPadSize = 1 << 20;

// Row r stands on line 27 + 2r: rows 1 to 4 on lines 29 to 35, rows 5 to 13 on lines 37 to 53.
int keyRowLine(int row)
{
    return 27 + 2 * row;
}

std::string numberLine(std::int32_t value)
{
    return std::to_string(value) + "\n";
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

bool startsWithNumber(const std::string& line)
{
    const char* p = line.c_str();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    return *p >= '0' && *p <= '9';
}

// Reads the values of one options read, noting each one that was not a number or did not stay as read.
class ValueReader {
public:
    using Field = std::int32_t Settings::*;

    ValueReader(const OptionsFile& file, std::vector<OptionsWarning>& warnings) : file_(file), warnings_(warnings) {}

    std::int32_t read(int line, const char* name, Field field)
    {
        const std::string& text = file_.slots[static_cast<std::size_t>(line)];
        std::int32_t value = readNumber(text);
        Kind kind = startsWithNumber(text) ? Read : text.empty() ? Missing : NotANumber;
        pending_.push_back({line, name, field, value, kind});
        return value;
    }

    // After all clamps: one warning per value line whose value is not what the line said.
    void finish(const Settings& s)
    {
        for (const Pending& p : pending_) {
            std::int32_t used = s.*p.field;
            std::string text = p.name;
            if (p.kind == Missing)
                text += " is missing, " + std::to_string(used) + " used";
            else if (p.kind == NotANumber)
                text += " is not a number, " + std::to_string(used) + " used";
            else if (used != p.value)
                text += " " + std::to_string(p.value) + " is out of range, " + std::to_string(used) + " used";
            else
                continue;
            warnings_.push_back({p.line, text});
        }
        std::stable_sort(warnings_.begin(), warnings_.end(),
                         [](const OptionsWarning& a, const OptionsWarning& b) { return a.line < b.line; });
    }

private:
    enum Kind { Read, Missing, NotANumber };
    struct Pending {
        int line;
        const char* name;
        Field field;
        std::int32_t value;
        Kind kind;
    };

    const OptionsFile& file_;
    std::vector<OptionsWarning>& warnings_;
    std::vector<Pending> pending_;
};

std::int32_t clampFlag(std::int32_t v)
{
    return v <= 0 ? 0 : 1;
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

void readValues(App& app)
{
    Settings& s = app.config.settings;
    const OptionsFile& file = app.config.optionsFile;
    app.config.warnings.clear();
    ValueReader in(file, app.config.warnings);

    std::int32_t v = in.read(1, "loopSleepDivisor", &Settings::loopSleepDivisor);
    s.loopSleepDivisor = v <= 1 ? 1 : v >= 50 ? 50 : v;
    v = in.read(3, "frameIntervalMs", &Settings::frameIntervalMs);
    s.frameIntervalMs = v <= 1 ? 1 : v >= 1000 ? 1000 : v;
    v = in.read(5, "repeatFrames", &Settings::repeatFrames);
    s.repeatFrames = v <= 0 ? 0 : v >= 100 ? 100 : v;
    v = in.read(7, "redrawDivisor", &Settings::redrawDivisor);
    s.redrawDivisor = v <= 0 ? 0 : v >= 100 ? 100 : v;
    v = in.read(9, "padSize", &Settings::padSize);
    s.padSize = v <= 20 ? 20 : v > MaxPadSize ? MaxPadSize : v;
    s.halfPad = s.padSize / 2;
    s.quarterPad = s.padSize / 4;
    v = in.read(11, "deadZone", &Settings::deadZone);
    s.deadZone = v <= 0 ? 0 : v >= 20 ? 20 : v;
    v = in.read(13, "centerZone", &Settings::centerZone);
    if (v >= s.halfPad)
        v = s.halfPad;
    s.centerZone = v <= 0 ? 0 : v;
    s.centerHalf = s.centerZone / 2;
    v = in.read(15, "buttonOverlap", &Settings::buttonOverlap);
    s.buttonOverlap = v > s.halfPad ? s.halfPad : v;
    s.overlapHalf = s.buttonOverlap / 2;
    v = in.read(17, "guardMargin", &Settings::guardMargin);
    if (v <= 0)
        v = 0;
    s.guardMargin = v > s.halfPad ? s.halfPad : v;
    v = in.read(19, "leftPadX", &Settings::leftPadX);
    s.leftPadX = v <= 0 ? 0 : v;
    s.leftPadY = in.read(21, "leftPadY", &Settings::leftPadY);
    v = in.read(23, "rightPadX", &Settings::rightPadX);
    s.rightPadX = v <= 0 ? 0 : v;
    s.rightPadY = in.read(25, "rightPadY", &Settings::rightPadY);
    v = in.read(27, "padAlpha", &Settings::padAlpha);
    s.padAlpha = (v <= 1 || v >= 255) ? 255 : v;

    for (int row = FirstRow; row <= LastRow; ++row) {
        const std::string& line = file.slots[static_cast<std::size_t>(keyRowLine(row))];
        auto& key = app.config.keyRows[static_cast<std::size_t>(row)].key;
        key[0] = parseKeyName(line, 0, 0);
        key[1] = parseKeyName(line, key[0], 0);
        key[2] = parseKeyName(line, key[0], key[1]);
    }

    s.keepOnTop = clampFlag(in.read(55, "keepOnTop", &Settings::keepOnTop));
    s.imeAutoOff = clampFlag(in.read(57, "imeAutoOff", &Settings::imeAutoOff));
    v = in.read(59, "inputMode", &Settings::inputMode);
    s.inputMode = v <= 0 ? 0 : v >= 4 ? 1 : v;
    s.menuSize = in.read(61, "menuSize", &Settings::menuSize);
    v = in.read(63, "skinIndex", &Settings::skinIndex);
    if (v <= 0)
        v = 0;
    s.skinIndex = v > app.render.skinCount ? 0 : v;

    s.liveZone = 20 - s.deadZone;
    const std::int32_t screenWidth = app.windows.screenWidth;
    const std::int32_t screenHeight = app.windows.screenHeight;
    applyMenuSizeRule(s, screenWidth, screenHeight);

    for (int row = FirstRow; row <= LastRow; ++row) {
        for (int slot = 1; slot <= 3; ++slot)
            buildKeyEvents(app, row, slot, app.config.keyRows[static_cast<std::size_t>(row)].key[slot - 1]);
    }

    // Strip heights and window sizes; the other derived values come out as the clamps above left them.
    deriveSizes(s);

    const std::int32_t top = screenHeight - s.quarterPad - s.padSize;
    if (s.leftPadY >= top)
        s.leftPadY = top;
    if (s.rightPadY >= top)
        s.rightPadY = top;
    if (s.leftPadY <= -s.padSize)
        s.leftPadY = -s.padSize;
    if (s.rightPadY <= -(s.padSize + s.quarterPad))
        s.rightPadY = -(s.padSize + s.quarterPad);
    s.leftPadTop = screenHeight - s.leftPadY - s.quarterPad - s.padSize;
    s.rightPadTop = screenHeight - s.rightPadY - s.quarterPad - s.padSize;

    if (s.leftPadX > screenWidth)
        s.leftPadX = screenWidth;
    if (s.rightPadX > screenWidth)
        s.rightPadX = screenWidth;

    in.finish(s);
}

} // namespace

void readOptions(App& app)
{
    // The key records are about to be made anew, perhaps for other keys: a row held now must send its
    // key-ups with the records that pressed it, or its old keys would stay down. (The menu closes at the
    // next composition, and a button may be pressed in the frames before it.)
    releaseAllRows(app);
    clearRepeatCounters(app);
    std::string bytes;
    // A file that cannot be read leaves the lines held so far in force.
    if (app.platform.readFile(OptionsPath, bytes))
        parseOptionsText(bytes, app.config.optionsFile);
    readValues(app);
    applyWindowLayout(app);
}

void writeOptions(App& app)
{
    clearRepeatCounters(app);
    const Settings& s = app.config.settings;
    const KeyRows& rows = app.config.keyRows;
    auto& slots = app.config.optionsFile.slots;

    const std::int32_t padValues[] = {s.padSize,  s.deadZone, s.centerZone, s.buttonOverlap, s.guardMargin,
                                      s.leftPadX, s.leftPadY, s.rightPadX,  s.rightPadY,     s.padAlpha};
    int line = 9;
    for (std::int32_t value : padValues) {
        slots[static_cast<std::size_t>(line)] = numberLine(value);
        line += 2;
    }
    for (int row = LastDirectionRow + 1; row <= LastRow; ++row)
        slots[static_cast<std::size_t>(keyRowLine(row))] = keyRowText(rows[static_cast<std::size_t>(row)]);
    const std::int32_t flagValues[] = {s.keepOnTop, s.imeAutoOff, s.inputMode, s.menuSize, s.skinIndex};
    line = 55;
    for (std::int32_t value : flagValues) {
        slots[static_cast<std::size_t>(line)] = numberLine(value);
        line += 2;
    }

    // A missing or short file would otherwise come back with the values run together on the wrong lines:
    // put the labels and the values that are not regenerated on their own lines.
    for (int label = 0; label < 64; label += 2) {
        if (slots[static_cast<std::size_t>(label)].empty())
            slots[static_cast<std::size_t>(label)] = optionLabel(label);
    }
    const std::int32_t timingValues[] = {s.loopSleepDivisor, s.frameIntervalMs, s.repeatFrames, s.redrawDivisor};
    line = 1;
    for (std::int32_t value : timingValues) {
        if (slots[static_cast<std::size_t>(line)].empty())
            slots[static_cast<std::size_t>(line)] = numberLine(value);
        line += 2;
    }
    for (int row = FirstRow; row <= LastDirectionRow; ++row) {
        auto& slot = slots[static_cast<std::size_t>(keyRowLine(row))];
        if (slot.empty())
            slot = keyRowText(rows[static_cast<std::size_t>(row)]);
    }
    // The last line of a short file may lack its line feed; it no longer is the last line.
    int last = OptionsSlotCount - 1;
    while (last >= 0 && slots[static_cast<std::size_t>(last)].empty())
        --last;
    for (int i = 0; i < last; ++i) {
        auto& slot = slots[static_cast<std::size_t>(i)];
        if (!slot.empty() && slot.back() != '\n')
            slot.push_back('\n');
    }

    // Written whole beside the old file and then put in its place, so a failed write leaves the old file
    // as it was; the next read then reads it.
    app.platform.replaceFile(OptionsPath, renderOptionsText(app.config.optionsFile));
}

} // namespace padly
