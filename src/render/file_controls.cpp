#include "render/file_controls.h"

#include "platform/platform.h"
#include "render/key_labels.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace padly {

namespace {

constexpr const char* FileLabelFace = "Segoe UI";

// A round body is the ellipse in the box, one span of pixels a row; a square one the whole box, with an edge.
void drawBody(Drawing& p, SurfaceHandle surface, const Control& control, Colour colour, Point at = {})
{
    const std::int32_t w = control.box.x1 - control.box.x0;
    const std::int32_t h = control.box.y1 - control.box.y0;
    if (!control.look.round) {
        p.drawRectangle(surface, Rect{at.x, at.y, at.x + w, at.y + h}, LabelEdgeColour, std::max(1, w / 40), colour);
        return;
    }
    fillEllipse(p, surface, Rect{at.x, at.y, at.x + w, at.y + h}, colour);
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

// The left pad's picture scaled and moved so that its direction pad (the classic pad's square below the strip,
// padSize wide) lies on the control's square; the rest of the picture falls off the surface.
void drawDirectionPad(Drawing& p, SurfaceHandle surface, const Layout& layout, const Control& control,
                      ImageHandle picture)
{
    const Picture& pic = layout.pictures[ImageWL];
    const std::int32_t padSize = std::max(1, layout.sizes.padSize);
    // The square's top in the picture's design units (200 to padSize).
    const double top = layout.sizes.leftStripHeight * 200.0 / padSize;
    const double scale = (control.box.x1 - control.box.x0) / 200.0;
    p.drawImage(surface, picture, control.box.x0 + static_cast<int>(std::lround(pic.x * scale)),
                control.box.y0 + static_cast<int>(std::lround((pic.y - top) * scale)),
                static_cast<int>(std::lround(pic.w * scale)), static_cast<int>(std::lround(pic.h * scale)));
}

} // namespace

void fillEllipse(Drawing& p, SurfaceHandle surface, const Rect& box, Colour colour)
{
    const std::int32_t w = box.right - box.left;
    const std::int32_t h = box.bottom - box.top;
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    for (std::int32_t y = 0; y < h; ++y) {
        const double dy = (y + 0.5 - ry) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const auto x0 = static_cast<std::int32_t>(std::lround(rx - half));
        const auto x1 = static_cast<std::int32_t>(std::lround(rx + half));
        if (x1 > x0)
            p.fillRect(surface, Rect{box.left + x0, box.top + y, box.left + x1, box.top + y + 1}, colour);
    }
}

void drawFileControls(Drawing& drawing, FileControlsDrawn& drawn, const Layout& layout,
                      const std::vector<WindowHandle>& pads, const std::vector<std::uint8_t>& pressed,
                      ImageHandle padPicture)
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
        const bool pictured =
            std::holds_alternative<DirectionPad>(control.kind) && padPicture != 0 && layout.pictures.size() > ImageWL;
        // A direction pad's square lies in the middle of its window.
        const PanelShape& shape = layout.panels[panel];
        const std::int32_t w = pictured ? shape.width : control.box.x1 - control.box.x0;
        const std::int32_t h = pictured ? shape.height : control.box.y1 - control.box.y0;
        if (window == 0 || w <= 0 || h <= 0)
            continue;
        const SurfaceHandle surface = drawing.createSurface(window, w, h);
        if (surface == 0)
            continue;
        drawing.fillRect(surface, Rect{0, 0, w, h}, rgb(0, 0, 0));
        if (pictured) {
            // Over a round body in the controls' colours, lighter while pressed: the picture is translucent
            // where the pads show their skin through it.
            Control body = control;
            body.look.round = true;
            drawBody(drawing, surface, body, down ? FileControlPressedColour : FileControlColour,
                     Point{control.box.x0, control.box.y0});
            drawDirectionPad(drawing, surface, layout, control, padPicture);
        } else {
            drawBody(drawing, surface, control, down ? FileControlPressedColour : FileControlColour);
            drawLabel(drawing, surface, control);
        }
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
