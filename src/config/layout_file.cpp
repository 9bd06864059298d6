/*
 * Turns the text of a TOML layout into a LayoutFile: the controls that can be used, plus warnings
 * that name the line of whatever was skipped, clamped or misspelt. readLayoutText parses the text
 * and readControls hands each [[control]] table to a ControlReader, which sorts the keys first and
 * then reads the values that its kind takes. A bad value rarely stops the reading: a default stays
 * or the one control is dropped, and the rest go on. layoutPositions is a second pass over the
 * same text that records where values stand as byte offsets and reads no control. Both passes
 * parse the output of tomlParserText but look positions up in the original bytes through
 * SourceText, so that output has to keep every line and column where it was.
 */
#include "config/layout_file.h"

#include "config/key_name_hints.h"
#include "config/key_name_table.h"
#include "config/key_short_names.h"
#include "config/layout_positions.h"
#include "config/toml_guard.h"
#include "platform/platform.h"

#include <toml++/toml.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

namespace padly {

namespace {

// The order is that of the enum: anchorName indexes the array with the enum's value, and
// readChoice turns the index of a matched word back into the enum. A name put in elsewhere than
// its enum value shifts the meaning of every name after it. The other arrays that belong to an
// enum follow the same rule.
constexpr const char* AnchorNames[] = {"bottom-left", "bottom-right", "top-left", "top-right", "bottom",
                                       "top",         "left",         "right",    "center"};
// The index here is also the index into KindSingular and KindPlural and the bit number in kindBit,
// so a new kind needs its entry at the same place in all of them.
constexpr const char* KindNames[] = {"button", "layer", "touchpad", "mouse", "dpad", "ring"};
// A kind in a warning, one and many.
constexpr const char* KindSingular[] = {"button", "layer button", "touchpad", "mouse control", "direction pad", "ring"};
constexpr const char* KindPlural[] = {"buttons",        "layer buttons",  "touchpads",
                                      "mouse controls", "direction pads", "rings"};
constexpr const char* ShapeNames[] = {"round", "square"};
constexpr const char* ModeNames[] = {"toggle", "hold"};
constexpr const char* MouseButtonNames[] = {"none", "left", "right", "middle"};
constexpr const char* WheelNames[] = {"none", "up", "down"};
constexpr const char* TapNames[] = {"none", "left", "right"};
// The words a mouse control accepts, without "none". Their index is therefore one below that of
// MouseButtonNames, and readMouse adds 1: "right" is 1 here and 2 there. WheelWayNames stands to
// WheelNames in the same way.
constexpr const char* PressedButtonNames[] = {"left", "right", "middle"};
constexpr const char* WheelWayNames[] = {"up", "down"};

// Which kinds take a key: one bit for each LayoutKind.
constexpr unsigned kindBit(LayoutKind kind)
{
    // Touchpad, the third kind, has value 2 and so the bit 1 << 2 = 4; a set of kinds is the OR of
    // such bits.
    return 1U << static_cast<unsigned>(kind);
}
constexpr unsigned ForButton = kindBit(LayoutKind::Button);
constexpr unsigned ForLayer = kindBit(LayoutKind::Layer);
constexpr unsigned ForTouchpad = kindBit(LayoutKind::Touchpad);
constexpr unsigned ForMouse = kindBit(LayoutKind::Mouse);
constexpr unsigned ForDpad = kindBit(LayoutKind::Dpad);
constexpr unsigned ForRing = kindBit(LayoutKind::Ring);
constexpr unsigned ForAll = ForButton | ForLayer | ForTouchpad | ForMouse | ForDpad | ForRing;

// A key a control table may hold and the set of kinds that use it. The name is a string literal,
// so views of it stay valid for the whole run.
struct ControlKey {
    const char* name;
    unsigned kinds;
};
// The one list of accepted keys. A key missing here is reported as unknown before any read method
// can look for it, and a kind missing from its bits makes find() return null for that kind. A new
// key therefore needs a row here as well as the code that reads it.
constexpr ControlKey ControlKeys[] = {
    {"kind", ForAll},
    {"anchor", ForAll},
    {"x", ForAll},
    {"y", ForAll},
    {"width", ForAll},
    {"height", ForAll},
    {"keys", ForButton | ForDpad | ForRing},
    {"sequence", ForButton},
    {"label", ForAll},
    {"shape", ForAll},
    {"toggle", ForButton | ForMouse},
    {"turbo", ForButton},
    {"layer", ForAll},
    {"opacity", ForAll},
    {"to", ForLayer},
    {"mode", ForLayer},
    {"sensitivity", ForTouchpad},
    {"sensitivityX", ForTouchpad},
    {"sensitivityY", ForTouchpad},
    {"acceleration", ForTouchpad},
    {"tap", ForTouchpad | ForRing},
    {"button", ForMouse},
    {"wheel", ForMouse},
    {"hold", ForRing},
};

int lineOf(const toml::source_region& region)
{
    return static_cast<int>(std::clamp<toml::source_index>(region.begin.line, 1, INT_MAX));
}

int lineOf(const toml::node& node)
{
    return lineOf(node.source());
}

// Text of the file in a warning: quoted, and cut where it would not be read to the end anyway.
std::string quoted(std::string_view text)
{
    // The limit counts bytes, not characters; a text of exactly the limit is shown whole.
    if (text.size() <= MaxShownWordLength)
        return "\"" + std::string(text) + "\"";
    // The text is longer than the limit here, so text[cut] exists. In UTF-8 a byte of the form
    // 10xxxxxx continues a character: if the cut falls on the third byte of one, the loop steps
    // back two bytes and the whole character is left out.
    std::size_t cut = MaxShownWordLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // never inside a character
    return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

// The name among `names` the word most likely stands for: the same but for case, or one edit off a name of up
// to five letters, two off a longer one; empty when none is that close.
template <class Names> std::string closest(std::string_view word, const Names& names)
{
    std::string best;
    // 3 is one more than the largest distance allowed, so the first name close enough is taken.
    // After that a name must be strictly closer, and on a tie the earlier one stays: "sensitivty"
    // is one edit from "sensitivity" and two from "sensitivityX", so the former is suggested.
    std::size_t bestDistance = 3;
    for (const char* name : names) {
        const std::size_t allowed = std::string_view(name).size() >= 6 ? 2 : 1;
        const std::size_t d = spellingDistance(word, name, allowed);
        if (d <= allowed && d < bestDistance) {
            best = name;
            bestDistance = d;
        }
    }
    return best;
}

std::string didYouMean(const std::string& meant)
{
    // Empty for an empty suggestion, so callers can append the result without a check.
    return meant.empty() ? std::string() : "; did you mean \"" + meant + "\"?";
}

// Gathers the warnings of one reading. Past MaxLayoutWarnings they are counted but not stored,
// which bounds the list however broken the file is. The ones kept are the first added, not those
// with the lowest lines.
class Warnings {
public:
    void add(int line, std::string text)
    {
        if (list_.size() < MaxLayoutWarnings)
            list_.push_back({line, std::move(text)});
        else
            ++dropped_;
    }

    std::vector<LayoutWarning> finish()
    {
        // Warnings arrive in the order of the checks, which is not that of the file: a control's
        // unknown keys come before its bad values, for example. The stable sort keeps warnings of
        // the same line in the order they were found.
        std::stable_sort(list_.begin(), list_.end(),
                         [](const LayoutWarning& a, const LayoutWarning& b) { return a.line < b.line; });
        if (dropped_ > 0)
            list_.push_back({0, "and " + std::to_string(dropped_) + " more warnings"});
        // Moves the list out, so this is the last call on the object.
        return std::move(list_);
    }

private:
    std::vector<LayoutWarning> list_;
    std::size_t dropped_ = 0;
};

// The entries of a table in the order of the file (the parser keeps them sorted by name).
std::vector<std::pair<const toml::key*, const toml::node*>> inFileOrder(const toml::table& table)
{
    // The pointers lead into the table, which has to outlive the result and stay unchanged while
    // it is used.
    std::vector<std::pair<const toml::key*, const toml::node*>> entries;
    for (auto&& [key, value] : table)
        entries.emplace_back(&key, &value);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const toml::source_position& pa = a.first->source().begin;
        const toml::source_position& pb = b.first->source().begin;
        return pa.line != pb.line ? pa.line < pb.line : pa.column < pb.column;
    });
    return entries;
}

std::string numberText(double value)
{
    char text[32];
    // Six significant digits at most and no trailing zeros: 0.5 gives "0.5" and 1234567 gives
    // "1.23457e+06". Even with a sign and a three-digit exponent this fits the buffer with room to
    // spare.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The file's bytes as the parser's positions point into them: lines counted at line feeds, columns in
// characters (UTF-8), a byte order mark at the start not counted.
class SourceText {
public:
    // Keeps a reference to the bytes, not a copy, so they must outlive the object.
    explicit SourceText(const std::string& bytes) : bytes_(bytes)
    {
        lineStarts_ = {0, 0};
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n')
                lineStarts_.push_back(i + 1);
        }
        lineStarts_.push_back(bytes.size());
    }

    // lineStarts()[n] is the offset of line n (1-based), and one more entry the size of the bytes.
    const std::vector<std::size_t>& lineStarts() const { return lineStarts_; }

    std::size_t offset(const toml::source_position& at) const
    {
        // Without the filler and the closing size, what remains is the number of lines, at least 1
        // even for empty bytes. The clamp below then keeps both line and line + 1 inside the list.
        const std::size_t lines = lineStarts_.size() - 2;
        const auto line = std::clamp<std::size_t>(at.line, 1, lines);
        std::size_t offset = lineStarts_[line];
        // The mark is three bytes long and takes up no column, so column 1 of the first line is
        // the byte after it.
        if (line == 1 && bytes_.compare(0, 3, "\xEF\xBB\xBF") == 0)
            offset = 3;
        const std::size_t end = lineStarts_[line + 1];
        // One round for each character: a step over its first byte, then over its continuation
        // bytes. In the line "é=1" the digit is column 3, and two rounds lead to offset 3, as é
        // takes two bytes. A column beyond the line stops at the start of the next one, or at the
        // end of the bytes.
        for (toml::source_index column = 1; column < at.column && offset < end; ++column) {
            ++offset;
            while (offset < end && (static_cast<unsigned char>(bytes_[offset]) & 0xC0) == 0x80)
                ++offset;
        }
        return offset;
    }

    // A text (a value or a key) as the file wrote it, from what the parser made of it.
    std::string text(std::string_view parsed, const toml::source_region& where) const
    {
        // Needed because the parser read the output of tomlParserText rather than these bytes; the
        // offsets mark the stretch of the file the text came from.
        return withOriginalCharacters(std::string(parsed), bytes_, offset(where.begin), offset(where.end));
    }

private:
    const std::string& bytes_;
    std::vector<std::size_t> lineStarts_;
};

// Reads one control's values; false when the control cannot be used.
class ControlReader {
public:
    ControlReader(const toml::table& table, const SourceText& source, LayoutControl& control, Warnings& warnings)
        : source_(source), control_(control), warnings_(warnings)
    {
        // Sorts the keys into known and unknown but judges no value yet, because the kind that
        // decides which keys apply may stand anywhere in the table. File order means that, if the
        // warnings run full, the earlier unknown keys are the ones named.
        for (const auto& [key, value] : inFileOrder(table)) {
            const std::string_view name = key->str();
            const auto known = std::find_if(std::begin(ControlKeys), std::end(ControlKeys),
                                            [&](const ControlKey& k) { return name == k.name; });
            if (known == std::end(ControlKeys)) {
                // Built once, on the first unknown key, and shared by all readers. Taking the
                // names from ControlKeys keeps the suggestions in step with the accepted keys.
                static const std::vector<const char*> Names = [] {
                    std::vector<const char*> names;
                    for (const ControlKey& k : ControlKeys)
                        names.push_back(k.name);
                    return names;
                }();
                const std::string written = source_.text(name, key->source());
                warnings_.add(lineOf(key->source()),
                              "unknown key " + quoted(written) + " skipped" + didYouMean(closest(written, Names)));
                continue;
            }
            // The map's key views the literal in ControlKeys, not the parser's string. TOML
            // refuses a key given twice in a table, so no entry is overwritten.
            given_[known->name] = {known, key, value};
        }
    }

    // Fills the control in a fixed order: kind first, since find() and takes() depend on it, then
    // the values all kinds share, then those of the kind, and the label last. On false the control
    // may be half filled and is to be thrown away; the warnings already say why.
    bool read()
    {
        // "kind" is allowed for every kind, so find() returns it whatever kind the control holds
        // at this point. A file without it keeps the kind the control came with.
        if (!readChoice("kind", KindNames, control_.kind, "the control is skipped"))
            return false;
        const LayoutKind kind = control_.kind.value;
        const auto k = static_cast<std::size_t>(kind);
        for (const auto& [name, entry] : given_) {
            if (takes(*entry.known))
                continue;
            const unsigned kinds = entry.known->kinds;
            // kinds & (kinds - 1) clears the lowest set bit, so zero means a single kind. ForRing
            // is 32, and 32 & 31 is 0; touchpad and ring together are 36, and 36 & 35 leaves 32.
            const bool oneKind = (kinds & (kinds - 1)) == 0;
            std::string text = std::string(name) + " is not used on a " + KindSingular[k] + ", skipped";
            if (oneKind) {
                std::size_t only = 0;
                // Counts the shifts that bring the single bit down to 1, which gives back the
                // kind's index: for ForMouse, 8, that is 3, "mouse controls". It ends only because
                // exactly one bit is set.
                while ((kinds >> only) != 1)
                    ++only;
                text = std::string(name) + " is only for " + KindPlural[only] + ", skipped";
            }
            warnings_.add(lineOf(entry.key->source()), text);
        }
        // Checked apart, because readChoice returns true for an absent key and would let the
        // control through.
        if (given_.count("anchor") == 0) {
            warnings_.add(control_.line, "a control without an anchor is skipped");
            return false;
        }
        if (!readChoice("anchor", AnchorNames, control_.anchor, "the control is skipped"))
            return false;
        readNumber("x", -MaxLayoutOffset, MaxLayoutOffset, true, control_.x);
        readNumber("y", -MaxLayoutOffset, MaxLayoutOffset, true, control_.y);
        readNumber("width", MinControlSize, MaxControlSize, true, control_.width);
        // Comes after width is read and clamped and before height, so a control with just a width
        // is square. Only the value is copied; the line of height changes only if the file gives a
        // height.
        control_.height.value = control_.width.value;
        readNumber("height", MinControlSize, MaxControlSize, true, control_.height);
        readChoice("shape", ShapeNames, control_.shape, shapeName(control_.shape.value) + std::string(" used"));
        readNumber("layer", 0, MaxLayer, false, control_.layer);
        readNumber("opacity", 0, 255, false, control_.opacity);
        // A layer button, direction pad or ring can still be dropped here for want of its main
        // value. A button, touchpad or mouse control stays, at worst with nothing to press or with
        // defaults.
        switch (kind) {
        case LayoutKind::Layer:
            if (!readLayer())
                return false;
            break;
        case LayoutKind::Button:
            readButton();
            break;
        case LayoutKind::Touchpad:
            readTouchpad();
            break;
        case LayoutKind::Mouse:
            readMouse();
            break;
        case LayoutKind::Dpad:
            if (!readChordList(DpadChords, DpadChords, "a list of four chords such as [\"w\", \"s\", \"a\", \"d\"]"))
                return false;
            break;
        case LayoutKind::Ring:
            if (!readChordList(MinRingChords, MaxRingChords,
                               "a list of 2 to 8 chords such as [\"N1\", \"N2\", \"N3\"]"))
                return false;
            readNumber("hold", MinRingHold, MaxRingHold, false, control_.hold);
            // On a ring, tap is a chord; on a touchpad the same key is one of TapNames.
            // readTouchpad handles that case.
            if (const toml::node* v = find("tap"))
                readChordValue(*v, "tap", control_.tapKeys, "the ring sends nothing on a tap");
            break;
        }
        // Has to come last: the default label is made from the layer, keys, sequence, button,
        // wheel or chords read above.
        readLabel();
        return true;
    }

private:
    // A known key as found in the file. All three are borrowed pointers; key and value are valid
    // as long as the parsed table.
    struct Given {
        const ControlKey* known;
        const toml::key* key;
        const toml::node* value;
    };

    // Answers for the kind the control holds now, so before read() has settled the kind the answer
    // means nothing, except for keys of all kinds.
    bool takes(const ControlKey& key) const { return (key.kinds & kindBit(control_.kind.value)) != 0; }

    // The value of a key this kind of control takes; null when the file does not give it.
    const toml::node* find(std::string_view name) const
    {
        // A key given but not used by this kind counts as absent; read() has already warned about
        // it, so the read methods need not.
        const auto it = given_.find(name);
        if (it == given_.end())
            return nullptr;
        return takes(*it->second.known) ? it->second.value : nullptr;
    }

    bool readLayer()
    {
        // An absent "to" must be caught first, as readNumber would return true for it. A number
        // out of range does not drop the control: to = 0 becomes 1 with a warning.
        if (given_.count("to") == 0) {
            warnings_.add(control_.line, "a layer button without \"to\" is skipped");
            return false;
        }
        if (!readNumber("to", 1, MaxLayer, false, control_.to)) {
            warnings_.add(control_.line, "a layer button without a layer to turn on is skipped");
            return false;
        }
        readChoice("mode", ModeNames, control_.mode, modeName(control_.mode.value) + std::string(" used"));
        // Held, it turns its layer on; on a layer of its own that is another, it would vanish under the finger and
        // never see the lift that turns the layer back.
        const std::int32_t layer = control_.layer.value;
        // With mode hold, layer 1 and to 2, the button's layer becomes 0, which shows on every
        // layer. With layer 2 and to 2 it stays, as it is visible while held; toggle buttons are
        // left alone, too.
        if (control_.mode.value == LayerMode::Hold && layer != 0 && layer != control_.to.value) {
            warnings_.add(control_.layer.line, "a hold layer button on layer " + std::to_string(layer) +
                                                   " would vanish when layer " + std::to_string(control_.to.value) +
                                                   " comes on; it shows on every layer");
            control_.layer.value = 0;
        }
        return true;
    }

    void readButton()
    {
        // A sequence takes precedence over keys, even one of the wrong type: such a button presses
        // nothing rather than falling back to its keys. keys, toggle and turbo are then reported
        // but not read.
        const toml::node* sequence = find("sequence");
        if (sequence == nullptr) {
            readKeys();
            readBool("toggle", control_.toggle);
            readBool("turbo", control_.turbo);
            return;
        }
        if (const toml::node* keys = find("keys"))
            warnings_.add(lineOf(*keys), "keys is not used on a button with a sequence, skipped");
        for (const char* name : {"toggle", "turbo"}) {
            if (const toml::node* v = find(name))
                warnings_.add(lineOf(*v), std::string(name) + " does not apply to a sequence, skipped");
        }
        readSequence(*sequence);
    }

    void readSequence(const toml::node& v)
    {
        const int line = lineOf(v);
        const auto* steps = v.as_array();
        if (steps == nullptr) {
            warnings_.add(line, "sequence should be a list of chords and pauses such as [\"CTRL c\", 40, \"CTRL v\"]; "
                                "the button presses nothing");
            return;
        }
        // Each entry becomes a step of one sort: an integer a pause, a text a chord. ["CTRL c",
        // 40, "CTRL v"] gives a chord, a pause of 40 ms and a chord.
        std::vector<SequenceStep> read;
        for (const toml::node& step : *steps) {
            const int at = lineOf(step);
            if (const auto* pause = step.as_integer()) {
                const std::int64_t ms = pause->get();
                // Clamped as 64 bits before the cast; cast directly, a pause of -1 would become
                // 4294967295. With the clamp it becomes 0, and the comparison below notices the
                // change.
                const auto used = static_cast<std::uint32_t>(
                    std::clamp<std::int64_t>(ms, 0, static_cast<std::int64_t>(MaxSequenceMilliseconds)));
                if (used != ms)
                    warnings_.add(at, "sequence: a pause of " + std::to_string(ms) + " ms is out of range, " +
                                          std::to_string(used) + " used");
                SequenceStep s;
                s.pauseMs = used;
                read.push_back(s);
            } else if (step.as_string() != nullptr) {
                LayoutValue<std::vector<int>> codes;
                readChordValue(step, "sequence", codes, "the step is left out");
                // readChordValue has already warned, and a step without keys is not stored, so it
                // cannot pass for something else in the sequence.
                if (codes.value.empty())
                    continue;
                SequenceStep s;
                for (int code : codes.value)
                    s.keys.push_back(static_cast<std::uint16_t>(code));
                read.push_back(s);
            } else {
                warnings_.add(at, "sequence: a step should be a chord such as \"CTRL s\" or a pause in "
                                  "milliseconds such as 40; left out");
            }
        }
        std::string warning;
        // limitSequence may change the steps and tells of it through the text it fills in. The
        // line is stored even if no step is left.
        control_.sequence = {limitSequence(std::move(read), warning), line};
        if (!warning.empty())
            warnings_.add(line, "sequence: " + warning);
        // Looks at the steps after the limit, so it covers an empty list, a list of pauses and one
        // whose chords were all left out. The button is kept all the same.
        const bool anyChord = std::any_of(control_.sequence.value.begin(), control_.sequence.value.end(),
                                          [](const SequenceStep& s) { return !s.isPause(); });
        if (!anyChord)
            warnings_.add(line, "sequence holds no chord: the button presses nothing");
    }

    void readTouchpad()
    {
        // sensitivity sets both axes, line included, and has to be read before the two single
        // ones, which then replace it on their own axis. If sensitivityY is no number, that axis
        // keeps the value of sensitivity. The range reaches below zero, so a negative value is
        // accepted.
        LayoutValue<double> both{1.0};
        readReal("sensitivity", -MaxSensitivity, MaxSensitivity, both);
        control_.sensitivityX = both;
        control_.sensitivityY = both;
        readReal("sensitivityX", -MaxSensitivity, MaxSensitivity, control_.sensitivityX);
        readReal("sensitivityY", -MaxSensitivity, MaxSensitivity, control_.sensitivityY);
        readReal("acceleration", 0.0, MaxAcceleration, control_.acceleration);
        LayoutValue<std::int32_t> tap;
        // TapNames matches the first three entries of MouseButtonNames, so the index can be cast
        // without an offset.
        if (readChoice("tap", TapNames, tap, "none used"))
            control_.tap = {static_cast<MouseButtonName>(tap.value), tap.line};
    }

    void readMouse()
    {
        LayoutValue<std::int32_t> button{0};
        const bool buttonRead = readChoice("button", PressedButtonNames, button, "left used");
        // readChoice also returns true when the key is absent, so given() is what tells whether a
        // word was read. Otherwise the control's button is left untouched.
        if (buttonRead && button.given())
            control_.button = {static_cast<MouseButtonName>(button.value + 1), button.line};
        LayoutValue<std::int32_t> wheel{0};
        // A valid wheel wins over button and toggle, and the control returns before toggle is
        // read. A wheel word that is not known leaves a plain mouse button that still honours
        // toggle.
        if (readChoice("wheel", WheelWayNames, wheel, "the control holds its button instead") && wheel.given()) {
            control_.wheel = {static_cast<WheelWay>(wheel.value + 1), wheel.line};
            // A button that was itself invalid has had its warning and gets no second one.
            if (button.given())
                warnings_.add(button.line, "button is not used on a mouse control that turns the wheel, skipped");
            if (const toml::node* v = find("toggle"))
                warnings_.add(lineOf(*v), "toggle is not used on a mouse control that turns the wheel, skipped");
            return;
        }
        readBool("toggle", control_.toggle);
    }

    // keys as a list of chords, from `least` to `most` of them.
    bool readChordList(std::size_t least, std::size_t most, const char* example)
    {
        const char* what = KindSingular[static_cast<std::size_t>(control_.kind.value)];
        const toml::node* v = find("keys");
        if (v == nullptr) {
            warnings_.add(control_.line, std::string("a ") + what + " without keys is skipped");
            return false;
        }
        const int line = lineOf(*v);
        const auto* list = v->as_array();
        if (list == nullptr) {
            warnings_.add(line, std::string("keys should be ") + example + "; the " + what + " is skipped");
            return false;
        }
        // Chords are kept by place, as the place says which way of the pad or spot of the ring
        // they serve.
        std::vector<std::vector<int>>& chords = control_.chords.value;
        control_.chords.line = line;
        for (const toml::node& entry : *list) {
            // Tested before the entry is read, so what lies beyond the limit gives a single
            // warning, on the first entry too many.
            if (chords.size() == most) {
                warnings_.add(lineOf(entry), "keys: a " + std::string(what) + " takes at most " + std::to_string(most) +
                                                 " chords, the rest are left out");
                break;
            }
            LayoutValue<std::vector<int>> codes;
            readChordValue(entry, "keys", codes,
                           control_.kind.value == LayoutKind::Dpad ? "that way sends nothing"
                                                                   : "that place of the ring sends nothing");
            // Pushed even when empty: dropping a bad entry would move the later ones. In ["w", "",
            // "a", "d"] down sends nothing, while left and right keep their keys.
            chords.push_back(std::move(codes.value));
        }
        // A short list is filled up for a direction pad but drops a ring. ["w", "s"] on a pad
        // becomes four chords, the last two empty, so code that uses a pad finds DpadChords of
        // them.
        if (chords.size() < least) {
            if (control_.kind.value == LayoutKind::Dpad) {
                warnings_.add(line, "keys: a direction pad takes four chords (up, down, left, right); the ways "
                                    "missing send nothing");
                chords.resize(least);
            } else {
                warnings_.add(line, "keys: a ring takes at least " + std::to_string(least) + " chords; skipped");
                return false;
            }
        }
        return true;
    }

    // A number held to [low, high]; the default stays when the value is no number.
    void readReal(const char* name, double low, double high, LayoutValue<double>& out)
    {
        const toml::node* v = find(name);
        if (v == nullptr)
            return;
        const int line = lineOf(*v);
        double value = 0.0;
        // A whole number is accepted for a real one, so 2 works like 2.0. NaN is refused because
        // it compares false with both limits and would pass the clamp unchanged; infinity is
        // clamped to the limit on its side.
        if (const auto* whole = v->as_integer())
            value = static_cast<double>(whole->get());
        else if (const auto* real = v->as_floating_point(); real != nullptr && !std::isnan(real->get()))
            value = real->get();
        else {
            warnings_.add(line, std::string(name) + " should be a number, " + numberText(out.value) + " used");
            return;
        }
        const double used = std::clamp(value, low, high);
        if (used != value)
            warnings_.add(line, std::string(name) + " " + numberText(value) + " is out of range, " + numberText(used) +
                                    " used");
        out = {used, line};
    }

    // A word from `names`; `otherwise` says what happens when the file's value is not one of them.
    template <class T, std::size_t N>
    bool readChoice(const char* name, const char* const (&names)[N], LayoutValue<T>& out, const std::string& otherwise)
    {
        // True means nothing was wrong, not that a word was read: an absent key returns true and
        // leaves `out` as it was.
        const toml::node* v = find(name);
        if (v == nullptr)
            return true;
        const auto* text = v->as_string();
        if (text == nullptr) {
            warnings_.add(lineOf(*v), std::string(name) + " should be text such as \"" + names[0] + "\"; " + otherwise);
            return false;
        }
        // Compared as the file wrote it and with regard to case, so "Round" is refused, with
        // "round" as the suggestion.
        const std::string word = source_.text(text->get(), v->source());
        for (std::size_t i = 0; i < N; ++i) {
            if (word == names[i]) {
                // The index becomes the value, hence the need for `names` to follow the order of
                // T.
                out = {static_cast<T>(i), lineOf(*v)};
                return true;
            }
        }
        warnings_.add(lineOf(*v), std::string(name) + " " + quoted(word) + " is not one of " + list(names) +
                                      didYouMean(closest(word, names)) + "; " + otherwise);
        return false;
    }

    template <std::size_t N> static std::string list(const char* const (&names)[N])
    {
        std::string out;
        // Commas between the names and "or" before the last: "none", "left" or "right". The first
        // name has nothing before it, so a single name works as well.
        for (std::size_t i = 0; i < N; ++i)
            out += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string("\"") + names[i] + "\"";
        return out;
    }

    // A number held to [low, high]; lengths may have a fraction, rounded to the nearest unit. False when the
    // value is no number (the default stays).
    bool readNumber(const char* name, std::int32_t low, std::int32_t high, bool fraction,
                    LayoutValue<std::int32_t>& out)
    {
        // As in readChoice, an absent key returns true and leaves `out` alone; a caller that needs
        // the key checks for it first.
        const toml::node* v = find(name);
        if (v == nullptr)
            return true;
        const int line = lineOf(*v);
        if (const auto* whole = v->as_integer()) {
            const std::int64_t value = whole->get();
            // Clamped as 64 bits before it is narrowed; otherwise 4294967297 would wrap to 1 and
            // look like a valid value.
            const std::int32_t used = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, low, high));
            if (used != value)
                warnings_.add(line, std::string(name) + " " + std::to_string(value) + " is out of range, " +
                                        std::to_string(used) + " used");
            out = {used, line};
            return true;
        }
        // Without `fraction` a real number is refused even when it is whole: layer = 2.0 ends in
        // the warning below.
        const auto* real = fraction ? v->as_floating_point() : nullptr;
        if (real != nullptr && !std::isnan(real->get())) {
            const double value = real->get();
            // Clamped before rounding, so the result fits 32 bits even for infinity. The warning
            // compares the clamped value, not the rounded one, so 10.5 becomes 11 without a word.
            // Halves round away from zero: -2.5 gives -3.
            const double held = std::clamp(value, static_cast<double>(low), static_cast<double>(high));
            const auto used = static_cast<std::int32_t>(std::lround(held));
            if (held != value)
                warnings_.add(line, std::string(name) + " " + numberText(value) + " is out of range, " +
                                        std::to_string(used) + " used");
            out = {used, line};
            return true;
        }
        warnings_.add(line, std::string(name) + " should be " + (fraction ? "a number" : "a whole number") + ", " +
                                std::to_string(out.value) + " used");
        return false;
    }

    void readBool(const char* name, LayoutValue<bool>& out)
    {
        const toml::node* v = find(name);
        if (v == nullptr)
            return;
        // Only a TOML boolean counts; 1 or "true" in quotes is refused, and `out` is left as it
        // was.
        if (const auto* b = v->as_boolean()) {
            out = {b->get(), lineOf(*v)};
            return;
        }
        warnings_.add(lineOf(*v), std::string(name) + " should be true or false, false used");
    }

    // A button's keys: one chord.
    void readKeys()
    {
        const toml::node* v = find("keys");
        if (v == nullptr) {
            // Just a warning: the button stays in the layout, unlike a direction pad or ring
            // without keys, which readChordList drops.
            warnings_.add(control_.line, "a button without keys presses nothing");
            return;
        }
        if (v->as_string() == nullptr) {
            warnings_.add(lineOf(*v), "keys should be text such as \"CTRL s\"; the button presses nothing");
            return;
        }
        readChordValue(*v, "keys", control_.keys, "the button presses nothing");
    }

    // Key names as a key row writes them, each word exactly a name of the key name table, at most three; `name`
    // begins each warning and `empty` says what a chord of no key does.
    void readChordValue(const toml::node& v, const char* name, LayoutValue<std::vector<int>>& out, const char* empty)
    {
        const int line = lineOf(v);
        const auto* text = v.as_string();
        if (text == nullptr) {
            warnings_.add(line, std::string(name) + " should be text such as \"CTRL s\"; " + empty);
            return;
        }
        // Set as soon as the value is a text, even if no key comes of it. The codes are appended
        // to `out`, so callers pass it in empty.
        out.line = line;
        std::vector<int>& codes = out.value;
        const std::string all = source_.text(text->get(), v.source());
        const std::string prefix = std::string(name) + ": ";
        std::size_t i = 0;
        while (i < all.size()) {
            // A space, or one of tab, line feed, vertical tab, form feed and carriage return,
            // which have consecutive codes. A chord may thus be spread over a multi-line string.
            const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
            while (i < all.size() && blank(all[i]))
                ++i;
            std::size_t end = i;
            while (end < all.size() && !blank(all[end]))
                ++end;
            // Nothing but blanks was left, as after a trailing space; without this an empty word
            // would be looked up.
            if (end == i)
                break;
            const std::string word = all.substr(i, end - i);
            i = end;
            const int code = keyCode(word);
            // 0 is keyCode's answer for a word it does not know. The word is skipped and the rest
            // of the chord still counts.
            if (code == 0) {
                // The hints read a word up to a NUL byte, which no name holds.
                const std::vector<UnknownKeyWord> hint =
                    word.find('\0') == std::string::npos ? unknownKeyWords(word) : std::vector<UnknownKeyWord>{};
                warnings_.add(line, prefix + quoted(word) + " is not a key name, skipped" +
                                        didYouMean(hint.empty() ? "" : hint.front().meant));
            } else if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
                // Compared by code, so two names of one key count as the same key. Checked before
                // the limit: in a full chord a repeated key is reported as repeated, not as one
                // too many.
                warnings_.add(line, prefix + quoted(word) + " is named twice, pressed once");
            } else if (codes.size() == MaxControlKeys) {
                warnings_.add(line, prefix + "more than three key names, " + quoted(word) + " left out");
            } else {
                codes.push_back(code);
            }
        }
        if (codes.empty())
            warnings_.add(line, std::string(name) + " names no key: " + empty);
    }

    static int keyCode(const std::string& word)
    {
        // A linear search for an exact match, case included; the first entry wins. An entry may
        // have no alternative name, hence the null test before the comparison.
        const KeyNameEntry* entries = keyNameEntries();
        for (int i = 0; i < KeyNameCount; ++i) {
            if (word == entries[i].name || (entries[i].alternative && word == entries[i].alternative))
                return entries[i].code;
        }
        return 0;
    }

    static std::string chordLabel(const std::vector<int>& codes)
    {
        std::string label;
        for (int code : codes)
            label += (label.empty() ? "" : " ") + keyShortName(code);
        return label;
    }

    // The label a control shows when the file gives none.
    std::string defaultLabel() const
    {
        // Reads the values already stored in the control, so it is right only once they are all
        // read.
        switch (control_.kind.value) {
        case LayoutKind::Layer:
            return "L" + std::to_string(control_.to.value);
        case LayoutKind::Button: {
            if (!control_.sequence.given())
                return chordLabel(control_.keys.value);
            const auto& steps = control_.sequence.value;
            const auto first =
                std::find_if(steps.begin(), steps.end(), [](const SequenceStep& s) { return !s.isPause(); });
            if (first == steps.end())
                return "";
            std::vector<int> codes(first->keys.begin(), first->keys.end());
            // Counts chords and not pauses: ["CTRL c", 40, "CTRL v"] shows its first chord and
            // "...", while ["CTRL c", 40] shows the chord alone.
            const bool more =
                std::count_if(steps.begin(), steps.end(), [](const SequenceStep& s) { return !s.isPause(); }) > 1;
            return chordLabel(codes) + (more ? "..." : "");
        }
        case LayoutKind::Mouse:
            // The wheel is asked first, as a control that turns it ignores its button.
            switch (control_.wheel.value) {
            case WheelWay::Up:
                return "Wheel up";
            case WheelWay::Down:
                return "Wheel down";
            case WheelWay::None:
                break;
            }
            return control_.button.value == MouseButtonName::Right    ? "Right"
                   : control_.button.value == MouseButtonName::Middle ? "Middle"
                                                                      : "Left";
        case LayoutKind::Ring:
            // Shows the first place alone, the dots standing for the others. If that place has no
            // key, the label is just "...".
            return control_.chords.value.empty() ? "" : chordLabel(control_.chords.value.front()) + "...";
        case LayoutKind::Touchpad:
        case LayoutKind::Dpad:
            break;
        }
        return "";
    }

    void readLabel()
    {
        // Set before the file's label is looked at, so it remains when there is none or it is no
        // text. A label given as "" is taken as it is and leaves the control without one.
        control_.label.value = defaultLabel();
        const toml::node* v = find("label");
        if (v == nullptr)
            return;
        if (const auto* text = v->as_string()) {
            control_.label = {source_.text(text->get(), v->source()), lineOf(*v)};
            return;
        }
        warnings_.add(lineOf(*v), "label should be text, " + quoted(control_.label.value) + " used");
    }

    const SourceText& source_;
    LayoutControl& control_;
    Warnings& warnings_;
    std::map<std::string_view, Given> given_;
};

void readControls(const toml::table& root, const SourceText& source, LayoutFile& file, Warnings& warnings)
{
    for (const auto& [key, value] : inFileOrder(root)) {
        const std::string_view name = key->str();
        // "control" is the one name allowed at the top level; anything else is reported and passed
        // over.
        if (name != "control") {
            static constexpr const char* Names[] = {"control"};
            const std::string written = source.text(name, key->source());
            warnings.add(lineOf(key->source()),
                         "unknown key " + quoted(written) + " skipped" + didYouMean(closest(written, Names)));
            continue;
        }
        const auto* tables = value->as_array();
        if (tables == nullptr) {
            warnings.add(lineOf(*value), "control should be [[control]] tables, one for each control; skipped");
            continue;
        }
        // Counts all entries, also those skipped below or beyond the limit, so it can be larger
        // than the number of controls.
        file.tables = static_cast<int>(tables->size());
        for (std::size_t i = 0; i < tables->size(); ++i) {
            const toml::node& entry = *tables->get(i);
            // The limit is on the entry's index, so entries that were skipped use it up, too.
            if (i == MaxLayoutControls) {
                warnings.add(lineOf(entry), "more than " + std::to_string(MaxLayoutControls) +
                                                " controls: this one and those after it are skipped");
                break;
            }
            const auto* table = entry.as_table();
            if (table == nullptr) {
                warnings.add(lineOf(entry), "a control should be a table such as [[control]]; skipped");
                continue;
            }
            LayoutControl control;
            // The index in the file, not in file.controls. If the second of three entries is
            // unusable, the controls kept have tables 0 and 2. layoutPositions lists an entry for
            // each table in the same order, so this index finds its positions.
            control.table = static_cast<int>(i);
            control.line = lineOf(*table);
            // A control that cannot be used is dropped here, while its warnings remain.
            if (ControlReader(*table, source, control, warnings).read())
                file.controls.push_back(std::move(control));
        }
    }
}

// The lines from the second to the last of a value written over several lines.
void markRegion(const toml::source_region& region, LayoutPositions& out)
{
    const auto last = std::min<toml::source_index>(region.end.line, static_cast<toml::source_index>(out.lineCount()));
    for (toml::source_index line = region.begin.line + 1; line <= last; ++line)
        out.insideValue[line] = true;
}

void markValues(const toml::node& node, LayoutPositions& out)
{
    // A table with a header is no value in itself, so its entries are visited one by one. An
    // inline table goes on to markRegion as a whole.
    if (const auto* table = node.as_table(); table != nullptr && !table->is_inline()) {
        for (auto&& [key, value] : *table)
            markValues(value, out);
        return;
    }
    if (const auto* array = node.as_array()) {
        // The tables of [[name]] headers are an array that spans them all; an array written as a value holds no
        // such table.
        const bool ofHeaders = std::any_of(array->begin(), array->end(), [](const toml::node& e) {
            return e.as_table() != nullptr && !e.as_table()->is_inline();
        });
        if (ofHeaders) {
            for (const toml::node& e : *array)
                markValues(e, out);
            return;
        }
    }
    markRegion(node.source(), out);
}

int lastLineOf(const toml::node& node)
{
    const auto* table = node.as_table();
    if (table == nullptr || table->is_inline())
        return static_cast<int>(std::min<toml::source_index>(node.source().end.line, INT_MAX));
    int last = static_cast<int>(std::min<toml::source_index>(table->source().begin.line, INT_MAX));
    for (auto&& [key, value] : *table)
        last = std::max({last, lineOf(key.source()), lastLineOf(value)});
    return last;
}

} // namespace

// Returns the word the file uses for the value, as a static string the caller must not free. The
// value indexes the array directly, so it must be one of the enum's own; the same goes for the
// name functions that follow.
const char* anchorName(LayoutAnchor anchor)
{
    return AnchorNames[static_cast<int>(anchor)];
}

const char* kindName(LayoutKind kind)
{
    return KindNames[static_cast<int>(kind)];
}

const char* shapeName(LayoutShape shape)
{
    return ShapeNames[static_cast<int>(shape)];
}

const char* modeName(LayerMode mode)
{
    return ModeNames[static_cast<int>(mode)];
}

const char* mouseButtonName(MouseButtonName button)
{
    return MouseButtonNames[static_cast<int>(button)];
}

const char* wheelName(WheelWay wheel)
{
    return WheelNames[static_cast<int>(wheel)];
}

LayoutFile readLayoutText(const std::string& bytes)
{
    LayoutFile file;
    Warnings warnings;
    const std::string parserText = tomlParserText(bytes);
    toml::parse_result result = toml::parse(std::string_view(parserText));
    // The error comes back in the result, so this relies on toml++ being built without exceptions.
    // A file with a syntax error gives one warning and no controls, not those before the error.
    if (!result) {
        const toml::parse_error& error = result.error();
        warnings.add(lineOf(error.source()), "not a TOML file, no controls read: " + std::string(error.description()));
    } else {
        // The temporary SourceText lives until readControls returns, and no reader that refers to
        // it lasts longer.
        readControls(result.table(), SourceText(bytes), file, warnings);
    }
    // Taken after the last warning has been added, since finish() empties the collector.
    file.warnings = warnings.finish();
    noteLayoutChanged(file);
    return file;
}

void noteLayoutChanged(LayoutFile& file)
{
    // One counter for the whole process. The increment is atomic and returns the new value, so
    // readings on different threads get different numbers, starting at 1. Comparing `reading` thus
    // tells whether a layout is the same one as before.
    static std::atomic<std::uint64_t> readings{0};
    file.reading = ++readings;
}

LayoutFile readLayoutFile(Files& files, const std::string& path)
{
    std::string bytes;
    if (!files.readFile(path, bytes)) {
        LayoutFile file;
        file.warnings.push_back({0, path + " cannot be read: no controls of the layout"});
        return file;
    }
    return readLayoutText(bytes);
}

bool layoutPositions(const std::string& bytes, LayoutPositions& out)
{
    const std::string parserText = tomlParserText(bytes);
    toml::parse_result result = toml::parse(std::string_view(parserText));
    // Returns before `out` is touched, so the caller keeps its earlier positions when the text is
    // not TOML.
    if (!result)
        return false;
    const SourceText source(bytes);
    out = LayoutPositions{};
    out.lineStarts = source.lineStarts();
    // As long as lineStarts, so that it can be indexed with lines counted from 1. This must come
    // before markValues, which writes into it.
    out.insideValue.assign(out.lineStarts.size(), false);
    const toml::table& root = result.table();
    markValues(root, out);

    const toml::node* controls = root.get("control");
    // Tells whether another [[control]] header may be added to the text. TOML does not let such a
    // header extend an array written as a value, so a list of inline tables rules it out, as does
    // a control that is no array.
    out.appendable = controls == nullptr;
    const auto* tables = controls != nullptr ? controls->as_array() : nullptr;
    if (tables == nullptr)
        return true;
    out.appendable = std::all_of(tables->begin(), tables->end(), [](const toml::node& e) {
        return e.as_table() != nullptr && !e.as_table()->is_inline();
    });
    // Every entry gets its positions, even one that is no table or lies beyond the limit on
    // controls; otherwise the indexes would no longer match LayoutControl::table.
    for (const toml::node& entry : *tables) {
        ControlPositions p;
        const auto* table = entry.as_table();
        if (table != nullptr) {
            p.isTable = true;
            p.isInline = table->is_inline();
            p.headerLine = lineOf(*table);
            p.lastLine = lastLineOf(*table);
            // The offset just past the opening brace. It has this meaning for an inline table
            // alone, so check isInline before using it.
            p.inlineOpen = source.offset(table->source().begin) + 1;
            for (auto&& [key, value] : *table) {
                // The largest end is sought because the parser goes through the keys by name: the
                // last one visited need not be the last one in the text.
                p.lastValueEnd = std::max(p.lastValueEnd, source.offset(value.source().end));
                // A table with its own header is not one stretch of text that could be replaced
                // like a value, so its name is noted without a span.
                if (value.as_table() == nullptr || value.as_table()->is_inline())
                    p.values.push_back(
                        {std::string(key.str()),
                         {source.offset(value.source().begin), source.offset(value.source().end), lineOf(value)}});
                else
                    p.tableKeys.emplace_back(key.str());
            }
            // box[k] belongs to BoxKeys[k]; the place of a key the table does not give keeps its
            // initial value.
            for (std::size_t k = 0; k < p.box.size(); ++k) {
                const toml::node* v = table->get(BoxKeys[k]);
                if (v == nullptr)
                    continue;
                // One such key written as a table of its own is enough to mark the control as one
                // whose box values cannot be replaced in place.
                if (v->as_table() != nullptr && !v->as_table()->is_inline())
                    p.spliceable = false;
                p.box[k] = {source.offset(v->source().begin), source.offset(v->source().end), lineOf(*v)};
            }
        }
        out.controls.push_back(p);
    }
    return true;
}

} // namespace padly
