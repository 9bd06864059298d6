// A layout file's controls in the layout: each a small window of its own at the place the file gives it on the
// screen, after the classic pads.
#include "layout/layout.h"

#include "config/key_short_names.h"

#include <algorithm>

namespace padly {

namespace {

template <class T> bool sameValue(const LayoutValue<T>& a, const LayoutValue<T>& b)
{
    return a.value == b.value && a.line == b.line;
}

bool sameControl(const LayoutControl& a, const LayoutControl& b)
{
    return a.table == b.table && a.line == b.line && sameValue(a.kind, b.kind) && sameValue(a.anchor, b.anchor) &&
           sameValue(a.x, b.x) && sameValue(a.y, b.y) && sameValue(a.width, b.width) && sameValue(a.height, b.height) &&
           sameValue(a.keys, b.keys) && sameValue(a.label, b.label) && sameValue(a.shape, b.shape) &&
           sameValue(a.toggle, b.toggle) && sameValue(a.turbo, b.turbo) && sameValue(a.layer, b.layer) &&
           sameValue(a.opacity, b.opacity) && sameValue(a.to, b.to) && sameValue(a.mode, b.mode) &&
           sameValue(a.sequence, b.sequence) && sameValue(a.chords, b.chords) &&
           sameValue(a.sensitivityX, b.sensitivityX) && sameValue(a.sensitivityY, b.sensitivityY) &&
           sameValue(a.acceleration, b.acceleration) && sameValue(a.tap, b.tap) && sameValue(a.button, b.button) &&
           sameValue(a.wheel, b.wheel) && sameValue(a.hold, b.hold) && sameValue(a.tapKeys, b.tapKeys);
}

bool sameSource(const Layout::FileSource& a, const LayoutFile& file, const LayoutScreen& screen, std::int32_t padAlpha)
{
    if (a.screen.width != screen.width || a.screen.height != screen.height || a.screen.dpi != screen.dpi ||
        a.padAlpha != padAlpha)
        return false;
    // The same read of the file: the same controls (a change in place gives the file a new reading).
    if (file.reading != 0 && a.reading == file.reading)
        return true;
    return std::equal(a.controls.begin(), a.controls.end(), file.controls.begin(), file.controls.end(), sameControl);
}

// A touchpad's lengths are the file's: a unit is dpi / 96 pixels (1 with the display scale off, where the tap's
// tenth of an inch is then taken at 96 pixels an inch).
Touchpad touchpadOf(const LayoutControl& from, const LayoutScreen& screen)
{
    Touchpad pad;
    pad.sensitivityX = from.sensitivityX.value;
    pad.sensitivityY = from.sensitivityY.value;
    pad.acceleration = from.acceleration.value;
    pad.pixelsPerUnit = screen.dpi > 0 ? screen.dpi / 96.0 : 1.0;
    pad.pixelsPerInch = screen.dpi > 0 ? screen.dpi : 96.0;
    pad.tap = from.tap.value;
    return pad;
}

// A direction pad of the file: a square of the box's smaller side in its middle, whose centre square and live
// zone are to its side as the classic pad's are to padSize; its four ways each a binding of its own chord.
bool addDirectionPad(Layout& layout, const LayoutControl& from, Control& c)
{
    const auto first = static_cast<BindingId>(layout.bindings.size());
    if (first + static_cast<BindingId>(DpadChords) > MaxLayoutBindings)
        return false;
    const std::int32_t width = c.box.x1 - c.box.x0;
    const std::int32_t height = c.box.y1 - c.box.y0;
    const std::int32_t side = std::min(width, height);
    c.box = Area{(width - side) / 2, (width - side) / 2 + side, (height - side) / 2, (height - side) / 2 + side};
    const PadGeometry& sizes = layout.sizes;
    const std::int32_t centerHalf = sizes.padSize > 0 ? (sizes.centerHalf * side) / sizes.padSize : 0;
    c.kind = DirectionPad{side / 2, centerHalf, sizes.liveZone, side / 4};
    for (std::size_t way = 0; way < DpadChords; ++way) {
        KeyBinding binding;
        if (way < from.chords.value.size()) {
            const std::vector<int>& chord = from.chords.value[way];
            for (std::size_t i = 0; i < chord.size() && i < MaxControlKeys; ++i)
                binding.keys[FirstSlot + static_cast<int>(i)] = chord[i];
        }
        c.bindings[way] = static_cast<BindingId>(layout.bindings.size());
        layout.bindings.push_back(binding);
    }
    // Every way shows the control pressed.
    c.look.marks.fill(1);
    return true;
}

// A binding of its own for a chord of a sequence or a ring; NoBinding where the key state has no room for it.
BindingId addChordBinding(Layout& layout, const std::vector<int>& keys)
{
    const auto id = static_cast<BindingId>(layout.bindings.size());
    if (id >= MaxLayoutBindings)
        return NoBinding;
    KeyBinding binding;
    for (std::size_t i = 0; i < keys.size() && i < MaxControlKeys; ++i)
        binding.keys[FirstSlot + static_cast<int>(i)] = keys[i];
    layout.bindings.push_back(binding);
    return id;
}

// A sequence's chords, or a ring's chords and tap chord, each a binding of its own after those the layout has;
// false (and no binding added) where the key state has no room for them all.
bool addPlayedControl(Layout& layout, const LayoutControl& from, Control& c)
{
    const std::size_t before = layout.bindings.size();
    const auto undo = [&] {
        layout.bindings.resize(before);
        return false;
    };
    if (from.kind.value == LayoutKind::Ring) {
        KeyRing ring;
        ring.first = static_cast<BindingId>(layout.bindings.size());
        for (const std::vector<int>& chord : from.chords.value) {
            if (addChordBinding(layout, chord) == NoBinding)
                return undo();
            std::string label;
            for (int code : chord)
                label += (label.empty() ? "" : " ") + keyShortName(code);
            ring.labels.push_back(label);
        }
        ring.count = static_cast<std::int32_t>(from.chords.value.size());
        if (!from.tapKeys.value.empty() && (ring.tap = addChordBinding(layout, from.tapKeys.value)) == NoBinding)
            return undo();
        ring.holdMs = static_cast<std::uint32_t>(std::max(0, from.hold.value));
        c.bindings = {ring.first, NoBinding, NoBinding, NoBinding};
        c.kind = std::move(ring);
        return true;
    }
    SequenceButton button;
    button.steps = from.sequence.value;
    button.first = static_cast<BindingId>(layout.bindings.size());
    for (const SequenceStep& step : button.steps)
        if (!step.isPause() &&
            addChordBinding(layout, std::vector<int>(step.keys.begin(), step.keys.end())) == NoBinding)
            return undo();
    if (layout.bindings.size() == before)
        button.first = NoBinding; // pauses only: it sends nothing
    c.bindings = {button.first, NoBinding, NoBinding, NoBinding};
    c.kind = std::move(button);
    return true;
}

void addFileControl(Layout& layout, const LayoutControl& from, const LayoutScreen& screen, std::int32_t padAlpha)
{
    const Rect placed = placeControl(from, screen).box;
    const std::int32_t width = std::max(1, placed.right - placed.left);
    const std::int32_t height = std::max(1, placed.bottom - placed.top);
    const Area box{0, width, 0, height};
    PanelShape panel;
    panel.width = width;
    panel.height = height;
    panel.body = box;
    panel.at = Point{placed.left, placed.top};
    panel.fileTable = from.table;
    const auto panelNumber = static_cast<std::int32_t>(layout.panels.size());
    layout.panels.push_back(panel);

    Control c;
    c.panel = static_cast<Panel>(panelNumber);
    c.box = box;
    c.layer = from.layer.value;
    c.look.marks[0] = 1;
    c.look.text = from.label.value;
    c.look.round = from.shape.value == LayoutShape::Round;
    c.look.alpha = from.opacity.given() ? from.opacity.value : padAlpha;
    if (from.kind.value == LayoutKind::Layer) {
        c.kind = LayerButton{std::clamp<std::int32_t>(from.to.value, 1, MaxLayer), from.mode.value};
    } else if (from.kind.value == LayoutKind::Touchpad) {
        c.kind = touchpadOf(from, screen);
        // A zone is drawn as the rectangle it takes touches in, unless the file asks for it round.
        c.look.round = from.shape.given() && from.shape.value == LayoutShape::Round;
    } else if (from.kind.value == LayoutKind::Dpad) {
        if (!addDirectionPad(layout, from, c)) {
            layout.panels.pop_back();
            return;
        }
    } else if (from.kind.value == LayoutKind::Ring ||
               (from.kind.value == LayoutKind::Button && !from.sequence.value.empty())) {
        // Numbers beyond the key state's room press nothing: such a control is left out.
        if (!addPlayedControl(layout, from, c)) {
            layout.panels.pop_back();
            return;
        }
    } else {
        KeyBinding binding;
        for (std::size_t i = 0; i < from.keys.value.size() && i < MaxControlKeys; ++i)
            binding.keys[FirstSlot + static_cast<int>(i)] = from.keys.value[i];
        binding.toggle = from.toggle.value;
        binding.turbo = from.turbo.value;
        const auto id = static_cast<BindingId>(layout.bindings.size());
        // Numbers beyond the key state's room press nothing: such a control is left out.
        if (id >= MaxLayoutBindings) {
            layout.panels.pop_back();
            return;
        }
        layout.bindings.push_back(binding);
        c.kind = KeyButton{};
        if (from.kind.value == LayoutKind::Mouse)
            c.kind = MouseControl{from.button.value, from.wheel.value};
        c.bindings = {id, NoBinding, NoBinding, NoBinding};
    }
    layout.controls.push_back(c);
}

} // namespace

void relayout(Layout& layout, const Settings& settings, std::int32_t screenHeight, const LayoutFile& file,
              const LayoutScreen& screen)
{
    const PadGeometry sizes = deriveSizes(settings, screenHeight);
    const bool classicStands = !layout.controls.empty() && layout.sizes == sizes;
    Layout::FileSource& source = layout.fileSource;
    if (classicStands && sameSource(source, file, screen, settings.padAlpha))
        return;
    relayout(layout, sizes);
    source.controls = file.controls;
    source.reading = file.reading;
    source.screen = screen;
    source.padAlpha = settings.padAlpha;
    for (const LayoutControl& control : file.controls)
        addFileControl(layout, control, screen, settings.padAlpha);
}

} // namespace padly
