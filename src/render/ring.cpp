/*
 * Works out the screen box around a ring's labels and paints them into a surface of that size.
 * Drawing subtracts the box's corner from each screen centre, so the box must be made from the
 * same centres and label size. Both steps halve the size alike.
 */
#include "render/ring.h"

#include "platform/platform.h"
#include "render/file_controls.h"
#include "render/key_labels.h"

#include <algorithm>
#include <cmath>

namespace padly {

namespace {

constexpr const char* RingLabelFace = "Segoe UI";

void drawText(Drawing& p, SurfaceHandle surface, const Rect& box, const std::string& text)
{
    if (text.empty())
        return;
    const std::int32_t w = box.right - box.left;
    const std::int32_t h = box.bottom - box.top;
    // In an 80 x 80 box the height starts at 32 and goes to 25, 20, 16, 12 and 10 until the text
    // takes at most 60 pixels. The least height is taken even when the text is wider, which ends
    // the loop.
    int height = std::max(MinLabelHeight, (2 * h) / 5);
    FontHandle font = 0;
    for (;;) {
        font = p.createLabelFont(height, RingLabelFace);
        if (height <= MinLabelHeight || p.measureTextWidth(text, font) <= w - w / 4)
            break;
        p.deleteFont(font);
        height = std::max(MinLabelHeight, (height * 4) / 5);
    }
    p.drawOutlinedText(surface, text, box, font, LabelTextColour, LabelEdgeColour, std::max(1, height / 12));
    p.deleteFont(font);
}

} // namespace

Rect ringBox(const std::vector<Point>& centres, Point labelSize)
{
    if (centres.empty())
        return Rect{};
    // Starts from a real centre, as a zero rectangle would stretch the box to the screen's origin.
    Rect box{centres[0].x, centres[0].y, centres[0].x, centres[0].y};
    for (const Point& c : centres) {
        box.left = std::min(box.left, c.x - labelSize.x / 2);
        box.top = std::min(box.top, c.y - labelSize.y / 2);
        // Adding the whole size keeps odd sizes exact: 41 around 100 spans 80 to 121.
        box.right = std::max(box.right, c.x - labelSize.x / 2 + labelSize.x);
        box.bottom = std::max(box.bottom, c.y - labelSize.y / 2 + labelSize.y);
    }
    return box;
}

void drawRing(Drawing& drawing, SurfaceHandle surface, const RingPicture& picture)
{
    const Rect& b = picture.box;
    drawing.fillRect(surface, Rect{0, 0, b.right - b.left, b.bottom - b.top}, rgb(0, 0, 0));
    for (std::size_t i = 0; i < picture.centres.size(); ++i) {
        const Point& c = picture.centres[i];
        const Rect label{c.x - picture.labelSize.x / 2 - b.left, c.y - picture.labelSize.y / 2 - b.top,
                         c.x - picture.labelSize.x / 2 - b.left + picture.labelSize.x,
                         c.y - picture.labelSize.y / 2 - b.top + picture.labelSize.y};
        const bool selected = static_cast<int>(i) == picture.selected;
        fillEllipse(drawing, surface, label, selected ? FileControlPressedColour : FileControlColour);
        // A centre without a text still gets its body.
        drawText(drawing, surface, label, i < picture.texts.size() ? picture.texts[i] : std::string());
    }
}

} // namespace padly
