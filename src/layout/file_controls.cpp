// A layout file's controls in the layout: each a small window of its own at the place the file gives it on the
// screen, after the classic pads.
#include "layout/layout.h"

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
