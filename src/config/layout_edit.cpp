// A layout file's values other than the box changed in place, and an editing session written in one go.
#include "config/layout_edit.h"

#include "config/key_names.h"
#include "config/layout_positions.h"
#include "config/profiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace padly {

namespace {

std::string chordText(const std::vector<int>& codes)
{
    std::string keys;
    for (int code : codes)
        keys += (keys.empty() ? "" : " ") + std::string(keyName(code));
    return keys;
}

// A real number as TOML writes one: the shortest text that reads back as the same number, with a point.
std::string realText(double value)
{
    char text[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    std::string out = text;
    if (out.find_first_of(".eEn") == std::string::npos)
        out += ".0";
    return out;
}

const ValueSpan* findValue(const ControlPositions& c, const std::string& key)
{
    for (const auto& [name, span] : c.values)
        if (name == key)
            return &span;
    return nullptr;
}

std::string_view lineText(const std::string& bytes, const LayoutPositions& p, int line)
{
    std::string_view text(bytes.data() + p.lineStarts[line], p.lineStarts[line + 1] - p.lineStarts[line]);
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return text;
}

// A new control's table in the file's own format with the values its kind has (appendControl).
bool appendEdited(const std::string& bytes, const LayoutControl& control, std::string& out)
{
    LayoutPositions p;
    if (!layoutPositions(bytes, p) || !p.appendable)
        return false;
    const std::string end = layoutLineEnd(bytes);
    std::string text = bytes;
    if (!text.empty() && text.back() != '\n')
        text += end;
    // One blank line before the new table (a file that ends in one already, after a table removed, keeps it).
    const bool blankEnd =
        text.size() >= 2 * end.size() && text.compare(text.size() - 2 * end.size(), 2 * end.size(), end + end) == 0;
    if (!text.empty() && !blankEnd)
        text += end;
    const LayoutKind kind = control.kind.value;
    const auto line = [&](const char* key) { text += key + (" = " + controlValueText(control, key)) + end; };
    text += "[[control]]" + end;
    for (const char* key : {"kind", "anchor", "x", "y", "width", "height"})
        line(key);
    if (kind == LayoutKind::Layer) {
        line("to");
        line("mode");
    } else if (kind == LayoutKind::Button && !control.sequence.value.empty()) {
        line("sequence");
    } else if (kind == LayoutKind::Button || kind == LayoutKind::Dpad || kind == LayoutKind::Ring) {
        line("keys");
    }
    if (control.label.given())
        line("label");
    if (control.shape.given() || control.shape.value != LayoutShape::Round)
        line("shape");
    // A sequence is played once a touch: it neither latches nor repeats.
    const bool played = !control.sequence.value.empty();
    if ((kind == LayoutKind::Button || kind == LayoutKind::Mouse) && control.toggle.value && !played)
        line("toggle");
    if (kind == LayoutKind::Button && control.turbo.value && !played)
        line("turbo");
    if (control.layer.value != 0)
        line("layer");
    if (control.opacity.given())
        line("opacity");
    if (kind == LayoutKind::Touchpad) {
        if (control.sensitivityX.value != 1.0 || control.sensitivityY.value != 1.0) {
            if (control.sensitivityX.value == control.sensitivityY.value) {
                line("sensitivity");
            } else {
                line("sensitivityX");
                line("sensitivityY");
            }
        }
        if (control.tap.value != MouseButtonName::None)
            line("tap");
        if (control.acceleration.value != 0.0)
            line("acceleration");
    }
    if (kind == LayoutKind::Mouse) {
        // A control that turns the wheel holds no button.
        if (control.button.value != MouseButtonName::Left && control.wheel.value == WheelWay::None)
            line("button");
        if (control.wheel.value != WheelWay::None)
            line("wheel");
    }
    if (kind == LayoutKind::Ring) {
        if (control.hold.value != DefaultRingHold)
            line("hold");
        if (!control.tapKeys.value.empty())
            line("tap");
    }
    out = std::move(text);
    return true;
}

bool sameChords(const LayoutControl& a, const LayoutControl& b)
{
    return a.keys.value == b.keys.value && a.chords.value == b.chords.value;
}

// The values of `key` differ between the two controls.
bool differs(const LayoutControl& a, const LayoutControl& b, const std::string& key)
{
    if (key == "keys")
        return !sameChords(a, b) && !(a.kind.value == LayoutKind::Button && !b.sequence.value.empty());
    if (key == "sequence")
        return a.sequence.value != b.sequence.value;
    if (key == "label")
        // A label the file does not give follows the keys; only one that was given or set is written.
        return (a.label.given() || b.label.given()) && a.label.value != b.label.value;
    if (key == "opacity")
        return a.opacity.given() != b.opacity.given() || a.opacity.value != b.opacity.value;
    return controlValueText(a, key) != controlValueText(b, key);
}

bool kindHas(LayoutKind kind, const std::string& key)
{
    const bool button = kind == LayoutKind::Button;
    if (key == "keys")
        return button || kind == LayoutKind::Dpad || kind == LayoutKind::Ring;
    if (key == "toggle")
        return button || kind == LayoutKind::Mouse;
    if (key == "turbo")
        return button;
    if (key == "sequence")
        return button;
    if (key == "to" || key == "mode")
        return kind == LayoutKind::Layer;
    if (key == "tap")
        return kind == LayoutKind::Touchpad || kind == LayoutKind::Ring;
    return true;
}

} // namespace

bool appendControl(const std::string& bytes, const LayoutControl& control, std::string& out)
{
    return appendEdited(bytes, control, out);
}

std::string controlValueText(const LayoutControl& c, const std::string& key)
{
    if (key == "kind")
        return tomlBasicString(kindName(c.kind.value));
    if (key == "anchor")
        return tomlBasicString(anchorName(c.anchor.value));
    if (key == "x")
        return std::to_string(c.x.value);
    if (key == "y")
        return std::to_string(c.y.value);
    if (key == "width")
        return std::to_string(c.width.value);
    if (key == "height")
        return std::to_string(c.height.value);
    if (key == "keys") {
        if (c.kind.value != LayoutKind::Dpad && c.kind.value != LayoutKind::Ring)
            return tomlBasicString(chordText(c.keys.value));
        std::vector<std::vector<int>> chords = c.chords.value;
        const std::size_t least = c.kind.value == LayoutKind::Dpad ? DpadChords : MinRingChords;
        if (chords.size() < least)
            chords.resize(least);
        std::string list = "[";
        for (std::size_t i = 0; i < chords.size(); ++i)
            list += (i == 0 ? "" : ", ") + tomlBasicString(chordText(chords[i]));
        return list + "]";
    }
    if (key == "sequence") {
        std::string list = "[";
        for (const SequenceStep& step : c.sequence.value) {
            list += list.size() > 1 ? ", " : "";
            if (step.isPause())
                list += std::to_string(step.pauseMs);
            else
                list += tomlBasicString(chordText(std::vector<int>(step.keys.begin(), step.keys.end())));
        }
        return list + "]";
    }
    if (key == "button")
        return tomlBasicString(mouseButtonName(c.button.value));
    if (key == "wheel")
        return tomlBasicString(wheelName(c.wheel.value));
    if (key == "acceleration")
        return realText(c.acceleration.value);
    if (key == "hold")
        return std::to_string(c.hold.value);
    if (key == "label")
        return tomlBasicString(c.label.value);
    if (key == "shape")
        return tomlBasicString(shapeName(c.shape.value));
    if (key == "toggle")
        return c.toggle.value ? "true" : "false";
    if (key == "turbo")
        return c.turbo.value ? "true" : "false";
    if (key == "layer")
        return std::to_string(c.layer.value);
    if (key == "opacity")
        return std::to_string(c.opacity.value);
    if (key == "to")
        return std::to_string(c.to.value);
    if (key == "mode")
        return tomlBasicString(modeName(c.mode.value));
    if (key == "sensitivity" || key == "sensitivityX")
        return realText(c.sensitivityX.value);
    if (key == "sensitivityY")
        return realText(c.sensitivityY.value);
    if (key == "tap") {
        if (c.kind.value == LayoutKind::Ring)
            return tomlBasicString(chordText(c.tapKeys.value));
        return tomlBasicString(mouseButtonName(c.tap.value));
    }
    return "";
}

bool spliceControlValue(const std::string& bytes, int table, const std::string& key, const std::string& text,
                        std::string& out)
{
    LayoutPositions p;
    if (!layoutPositions(bytes, p) || table < 0 || static_cast<std::size_t>(table) >= p.controls.size())
        return false;
    const ControlPositions& c = p.controls[static_cast<std::size_t>(table)];
    if (!c.isTable)
        return false;
    if (const ValueSpan* span = findValue(c, key)) {
        out = bytes.substr(0, span->begin) + text + bytes.substr(span->end);
        return true;
    }
    // Not among the values: a key of that name written as a table of its own cannot take a value's text.
    if (std::find(c.tableKeys.begin(), c.tableKeys.end(), key) != c.tableKeys.end())
        return false;
    const std::string entry = key + " = " + text;
    if (c.isInline) {
        const std::size_t at = c.lastValueEnd > 0 ? c.lastValueEnd : c.inlineOpen;
        out = bytes.substr(0, at) + (c.lastValueEnd > 0 ? ", " + entry : " " + entry + " ") + bytes.substr(at);
        return true;
    }
    // After the table's last line, with that line's indent (the header's when the table is empty) and line end.
    const int line = c.lastLine;
    const std::string_view last = lineText(bytes, p, line);
    const std::string_view indent = line == c.headerLine
                                        ? std::string_view()
                                        : last.substr(0, std::min(last.find_first_not_of(" \t"), last.size()));
    const std::size_t next = p.lineStarts[line + 1];
    const bool ended = next > 0 && bytes[next - 1] == '\n';
    const std::string end = ended && next > 1 && bytes[next - 2] == '\r' ? "\r\n" : ended ? "\n" : layoutLineEnd(bytes);
    out = bytes.substr(0, next) + (ended ? "" : end) + std::string(indent) + entry + (ended ? end : "") +
          bytes.substr(next);
    return true;
}

bool writeLayoutEdits(const std::string& bytes, const LayoutFile& before, const std::vector<LayoutControl>& after,
                      std::string& out)
{
    std::string text = bytes;
    const auto was = [&](int table) -> const LayoutControl* {
        for (const LayoutControl& c : before.controls)
            if (c.table == table)
                return &c;
        return nullptr;
    };
    // Values first, while every table is where the file has it.
    for (const LayoutControl& now : after) {
        const LayoutControl* old = now.table < before.tables ? was(now.table) : nullptr;
        if (old == nullptr)
            continue;
        const LayoutKind kind = now.kind.value;
        for (const char* key : EditedValueKeys) {
            if (!kindHas(kind, key) || !differs(*old, now, key))
                continue;
            if (!spliceControlValue(text, now.table, key, controlValueText(now, key), text))
                return false;
        }
        if (kind == LayoutKind::Touchpad &&
            (old->sensitivityX.value != now.sensitivityX.value || old->sensitivityY.value != now.sensitivityY.value)) {
            // On the lines the file gives the axes on; both in one value when it gives them so.
            const bool apart = old->sensitivityX.given() && old->sensitivityY.given() &&
                               old->sensitivityX.line != old->sensitivityY.line;
            const bool same = now.sensitivityX.value == now.sensitivityY.value;
            const std::vector<const char*> keys = apart || !same
                                                      ? std::vector<const char*>{"sensitivityX", "sensitivityY"}
                                                      : std::vector<const char*>{"sensitivity"};
            for (const char* key : keys)
                if (!spliceControlValue(text, now.table, key, controlValueText(now, key), text))
                    return false;
        }
        if (old->x.value != now.x.value || old->y.value != now.y.value || old->width.value != now.width.value ||
            old->height.value != now.height.value) {
            const LayoutBoxValues box{now.x.value, now.y.value, now.width.value, now.height.value};
            if (!spliceControlBox(text, now.table, box, text))
                return false;
        }
        if (old->anchor.value != now.anchor.value &&
            !spliceControlValue(text, now.table, "anchor", controlValueText(now, "anchor"), text))
            return false;
    }
    // The tables of the controls gone, from the last one up, so that each number still names its table.
    std::vector<int> gone;
    for (const LayoutControl& c : before.controls) {
        const bool kept =
            std::any_of(after.begin(), after.end(), [&](const LayoutControl& a) { return a.table == c.table; });
        if (!kept)
            gone.push_back(c.table);
    }
    std::sort(gone.rbegin(), gone.rend());
    for (int table : gone)
        if (!removeControl(text, table, text))
            return false;
    std::vector<const LayoutControl*> added;
    for (const LayoutControl& c : after)
        if (c.table >= before.tables)
            added.push_back(&c);
    std::stable_sort(added.begin(), added.end(),
                     [](const LayoutControl* a, const LayoutControl* b) { return a->table < b->table; });
    for (const LayoutControl* c : added)
        if (!appendEdited(text, *c, text))
            return false;
    out = std::move(text);
    return true;
}

std::string newLayoutName(const std::string& optionsPath, const std::function<bool(const std::string&)>& taken)
{
    const std::string profile = profileName(optionsPath);
    return layoutCopyName(profile == "default" ? "options" : profile, taken);
}

} // namespace padly
