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

// Every label sits in the middle of its button, where a pressed image darkens it but leaves it readable. On
// the strip buttons it takes the place of the button's letter (L, S, R), which shows while labels are off or
// the button sends nothing; their boxes reach across the strip as far as the button's own area.
const std::array<KeyLabelPlace, KeyLabelCount> places{{
    {RowLButton, LabelPad::Left, 49, 24, 64, 30, 20},
    {6, LabelPad::Right, 41, 98, 60, 28, 22},
    {7, LabelPad::Right, 41, 198, 60, 28, 22},
    {8, LabelPad::Right, 121, 98, 60, 28, 22},
    {9, LabelPad::Right, 121, 198, 60, 28, 22},
    {10, LabelPad::Right, 201, 98, 60, 28, 22},
    {11, LabelPad::Right, 201, 198, 60, 28, 22},
    {RowSButton, LabelPad::Right, 56, 23, 50, 30, 20},
    {RowRButton, LabelPad::Right, 160, 23, 90, 30, 20},
}};

// The letter of a strip button, 0 for a grid button.
char stripLetter(int row)
{
    return row == RowLButton ? 'L' : row == RowSButton ? 'S' : row == RowRButton ? 'R' : 0;
}

int fittingHeight(const std::string& text, int from, int boxWidth,
                  const std::function<int(const std::string&, int)>& widthOf)
{
    int height = std::max(from, MinLabelHeight);
    while (height > MinLabelHeight && widthOf(text, height) > boxWidth)
        --height;
    return height;
}

} // namespace

const std::array<KeyLabelPlace, KeyLabelCount>& keyLabelPlaces()
{
    return places;
}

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

Rect keyLabelRect(const KeyLabelPlace& place, int padSize)
{
    // The same scale as the pad images: padSize / 200 on both axes, truncated toward zero.
    const double s = padSize / 200.0;
    const int left = static_cast<int>((place.centreX - place.width / 2.0) * s);
    const int top = static_cast<int>((place.centreY - place.height / 2.0) * s);
    return Rect{left, top, left + static_cast<int>(place.width * s), top + static_cast<int>(place.height * s)};
}

void drawKeyLabels(const RenderView& v)
{
    Drawing& p = v.drawing;
    const Settings& s = v.settings;
    KeyLabelsDrawn& drawn = v.render.keyLabels;
    drawn.valid = true;
    drawn.enabled = s.keyLabels;
    drawn.padSize = s.padSize;
    for (int i = 0; i < KeyLabelCount; ++i)
        drawn.keys[static_cast<std::size_t>(i)] = v.keyRows[static_cast<std::size_t>(places[i].row)].key;

    const double scale = s.padSize / 200.0;
    // One font per character height, made for this drawing only.
    std::map<int, FontHandle> fonts;
    auto font = [&](int height) {
        FontHandle& f = fonts[height];
        if (!f)
            f = p.createLabelFont(height, LabelFace);
        return f;
    };
    auto widthOf = [&](const std::string& text, int height) { return p.measureTextWidth(text, font(height)); };
    const int edge = std::max(1, static_cast<int>(scale + 0.5));
    for (const KeyLabelPlace& place : places) {
        const Rect box = keyLabelRect(place, s.padSize);
        const int fullHeight = std::max(1, static_cast<int>(place.fullHeight * scale));
        const SurfaceHandle target =
            place.pad == LabelPad::Left ? v.render.leftBackgroundSurface : v.render.rightBackgroundSurface;
        // The edge is part of what must fit.
        const LabelFit fit = s.keyLabels ? fitKeyLabel(v.keyRows[static_cast<std::size_t>(place.row)].key, fullHeight,
                                                       box.right - box.left - 2 * edge, widthOf)
                                         : LabelFit{};
        if (!fit.text.empty()) {
            p.drawOutlinedText(target, fit.text, box, font(fit.height), LabelTextColour, LabelEdgeColour, edge);
        } else if (const char letter = stripLetter(place.row)) {
            // The letter is engraved in the button, as the other strip buttons' marks are: no edge of its own.
            p.drawOutlinedText(target, std::string(1, letter), box, font(std::max(1, static_cast<int>(22 * scale))),
                               StripLetterColour, StripLetterColour, 0);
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
    for (int i = 0; i < KeyLabelCount; ++i)
        if (drawn.keys[static_cast<std::size_t>(i)] != v.keyRows[static_cast<std::size_t>(places[i].row)].key)
            return false;
    return true;
}

} // namespace padly
