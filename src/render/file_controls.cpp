#include "render/file_controls.h"

#include "platform/platform.h"
#include "render/key_labels.h"

#include <algorithm>
#include <cmath>

namespace padly {

namespace {

constexpr const char* FileLabelFace = "Segoe UI";

// A round body is the ellipse in the box, one span of pixels a row; a square one the whole box, with an edge.
void drawBody(Drawing& p, SurfaceHandle surface, const Control& control, Colour colour)
{
    const std::int32_t w = control.box.x1 - control.box.x0;
    const std::int32_t h = control.box.y1 - control.box.y0;
    if (!control.look.round) {
        p.drawRectangle(surface, Rect{0, 0, w, h}, LabelEdgeColour, std::max(1, w / 40), colour);
        return;
    }
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    for (std::int32_t y = 0; y < h; ++y) {
        const double dy = (y + 0.5 - ry) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const auto x0 = static_cast<std::int32_t>(std::lround(rx - half));
        const auto x1 = static_cast<std::int32_t>(std::lround(rx + half));
        if (x1 > x0)
            p.fillRect(surface, Rect{x0, y, x1, y + 1}, colour);
    }
}

void drawLabel(Drawing& p, SurfaceHandle surface, const Control& control)
{
    const std::string& text = control.look.text;
    if (text.empty())
        return;
    const std::int32_t w = control.box.x1 - control.box.x0;
    const std::int32_t h = control.box.y1 - control.box.y0;
    // The largest height up to two fifths of the box whose line fits its width, no smaller than the least label.
    int height = std::max(MinLabelHeight, (2 * h) / 5);
    FontHandle font = 0;
    for (;;) {
        font = p.createLabelFont(height, FileLabelFace);
        if (height <= MinLabelHeight || p.measureTextWidth(text, font) <= w - w / 8)
            break;
        p.deleteFont(font);
        height = std::max(MinLabelHeight, (height * 4) / 5);
    }
    p.drawOutlinedText(surface, text, Rect{0, 0, w, h}, font, LabelTextColour, LabelEdgeColour,
                       std::max(1, height / 12));
    p.deleteFont(font);
}

} // namespace

void drawFileControls(Drawing& drawing, FileControlsDrawn& drawn, const Layout& layout,
                      const std::vector<WindowHandle>& pads, const std::vector<std::uint8_t>& pressed)
{
    const std::size_t count = layout.panels.size() > FirstFilePanel ? layout.panels.size() - FirstFilePanel : 0;
    if (drawn.pressed.size() != count || drawn.boxes.size() != count) {
        drawn.valid = false;
        drawn.pressed.assign(count, 0);
        drawn.boxes.assign(count, Area{});
    }
    for (const Control& control : layout.controls) {
        const std::size_t panel = panelIndex(control.panel);
        if (panel < FirstFilePanel || panel - FirstFilePanel >= count || panel - FirstFilePanel >= pads.size())
            continue;
        const std::size_t i = panel - FirstFilePanel;
        const std::uint8_t down = i < pressed.size() ? pressed[i] : 0;
        const bool outlined = static_cast<int>(i) == drawn.outlined;
        if (drawn.valid && drawn.pressed[i] == down && drawn.boxes[i] == control.box &&
            outlined == (static_cast<int>(i) == drawn.outlineDrawn))
            continue;
        const WindowHandle window = pads[i];
        const std::int32_t w = control.box.x1 - control.box.x0;
        const std::int32_t h = control.box.y1 - control.box.y0;
        if (window == 0 || w <= 0 || h <= 0)
            continue;
        const SurfaceHandle surface = drawing.createSurface(window, w, h);
        if (surface == 0)
            continue;
        drawing.fillRect(surface, Rect{0, 0, w, h}, rgb(0, 0, 0));
        drawBody(drawing, surface, control, down ? FileControlPressedColour : FileControlColour);
        drawLabel(drawing, surface, control);
        if (outlined) {
            const std::int32_t e = std::max(2, std::min(w, h) / 16);
            for (const Rect& r : {Rect{0, 0, w, e}, Rect{0, h - e, w, h}, Rect{0, 0, e, h}, Rect{w - e, 0, w, h}})
                drawing.fillRect(surface, r, FileControlOutlineColour);
        }
        drawing.present(window, surface, w, h);
        drawing.deleteSurface(surface);
        drawn.pressed[i] = down;
        drawn.boxes[i] = control.box;
    }
    drawn.outlineDrawn = drawn.outlined;
    drawn.valid = true;
}

} // namespace padly
