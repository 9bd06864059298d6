#include "render/key_labels.h"

#include "config/key_short_names.h"
#include "platform/platform.h"
#include "render/render_view.h"

#include <algorithm>
#include <map>

namespace padly {

namespace {

// A face with the arrow glyphs on every Windows since 7; other systems substitute their own sans serif.
constexpr const char* LabelFace = "Segoe UI";

int fittingHeight(const std::string& text, int from, int boxWidth,
                  const std::function<int(const std::string&, int)>& widthOf)
{
    int height = std::max(from, MinLabelHeight);
    while (height > MinLabelHeight && widthOf(text, height) > boxWidth)
        --height;
    return height;
}

} // namespace

LabelFit fitKeyLabel(const KeySlots& keys, int fullHeight, int boxWidth,
                     const std::function<int(const std::string&, int)>& widthOf)
{
    std::string first, chord;
    int names = 0;
    for (std::int32_t code : keys) {
        const std::string name = keyShortName(code);
        if (name.empty())
            continue;
        if (first.empty())
            first = name;
        chord += (chord.empty() ? "" : "+") + name;
        ++names;
    }
    LabelFit fit;
    if (first.empty())
        return fit;
    if (names > 1) {
        const int height = fittingHeight(chord, fullHeight * 3 / 4, boxWidth, widthOf);
        if (widthOf(chord, height) <= boxWidth) {
            fit.text = chord;
            fit.height = height;
            return fit;
        }
    }
    fit.text = first;
    fit.height = fittingHeight(first, fullHeight, boxWidth, widthOf);
    return fit;
}

namespace {

// The key slots of a row, none for a row beyond the key rows.
KeySlots rowKeys(const RenderView& v, int row)
{
    return row >= FirstRow && row <= LastRow ? v.keyRows[static_cast<std::size_t>(row)].key : KeySlots{};
}

} // namespace

void drawKeyLabels(const RenderView& v)
{
    Drawing& p = v.drawing;
    const Settings& s = v.settings;
    KeyLabelsDrawn& drawn = v.render.keyLabels;
    drawn.valid = true;
    drawn.enabled = s.keyLabels;
    drawn.padSize = s.padSize;
    drawn.rows.clear();
    drawn.keys.clear();
    for (const Control& control : v.layout.controls) {
        if (control.look.label.shown) {
            drawn.rows.push_back(bindingOf(v.layout, control.bindings[0]).row);
            drawn.keys.push_back(rowKeys(v, drawn.rows.back()));
        }
    }

    // One font per character height, made for this drawing only.
    std::map<int, FontHandle> fonts;
    auto font = [&](int height) {
        FontHandle& f = fonts[height];
        if (!f)
            f = p.createLabelFont(height, LabelFace);
        return f;
    };
    auto widthOf = [&](const std::string& text, int height) { return p.measureTextWidth(text, font(height)); };
    for (const Control& control : v.layout.controls) {
        const LabelPlace& place = control.look.label;
        if (!place.shown)
            continue;
        const Rect& box = place.box;
        const int edge = place.edge;
        const SurfaceHandle target =
            control.panel == Panel::Left ? v.render.leftBackgroundSurface : v.render.rightBackgroundSurface;
        // The edge is part of what must fit.
        const LabelFit fit = s.keyLabels ? fitKeyLabel(rowKeys(v, bindingOf(v.layout, control.bindings[0]).row),
                                                       place.fullHeightPixels, box.right - box.left - 2 * edge, widthOf)
                                         : LabelFit{};
        if (!fit.text.empty()) {
            p.drawOutlinedText(target, fit.text, box, font(fit.height), LabelTextColour, LabelEdgeColour, edge);
        } else if (const char letter = control.look.letter) {
            // The letter is engraved in the button, as the other strip buttons' marks are: no edge of its own.
            p.drawOutlinedText(target, std::string(1, letter), box, font(place.letterHeight), StripLetterColour,
                               StripLetterColour, 0);
        }
    }
    for (const auto& entry : fonts)
        if (entry.second)
            p.deleteFont(entry.second);
}

bool keyLabelsCurrent(const RenderView& v)
{
    const KeyLabelsDrawn& drawn = v.render.keyLabels;
    const Settings& s = v.settings;
    if (drawn.enabled != s.keyLabels || drawn.padSize != s.padSize)
        return false;
    // The labels were drawn for the layout at this pad size: only the keys of their rows can have changed. Slot by
    // slot: this runs at every composition.
    for (std::size_t i = 0; i < drawn.rows.size(); ++i) {
        const KeySlots keys = rowKeys(v, drawn.rows[i]);
        for (int slot = FirstSlot; slot <= LastSlot; ++slot)
            if (drawn.keys[i][slot] != keys[slot])
                return false;
    }
    return true;
}

} // namespace padly
