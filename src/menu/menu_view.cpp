// The settings menu on screen: its value and key texts over the menu picture, the edit guides on the pads, and
// showing and hiding the menu window.
#include "menu/menu_view.h"

#include "config/key_names.h"
#include "config/options_file.h"
#include "config/options_table.h"
#include "menu/menu_context.h"
#include "platform/platform.h"
#include "platform/win_constants.h"
#include "render/composition.h"
#include "render/skins.h"

#include <algorithm>
#include <string>
#include <variant>

namespace padly {

namespace {

constexpr int PictureSize = 650; // design units, and the pixels of sys/img/Menu.bmp
constexpr int CellSize = 50;
constexpr Colour TextColour = rgb(250, 250, 250);
constexpr Colour PanelColour = rgb(82, 81, 80);
constexpr Colour GridColour = rgb(150, 149, 148);

// A value's text, in design units: 90 wide, centred on its cell, so that it reaches over the cells beside it
// and leaves the step cells 30 units (the menu picture's).
constexpr int ValueTextHalfWidth = 45;

Rect valueTextRect(const MenuEdit& m)
{
    const int centre = m.textColumn * CellSize + CellSize / 2;
    return Rect{centre - ValueTextHalfWidth, m.row * CellSize, centre + ValueTextHalfWidth, (m.row + 1) * CellSize};
}

// The key editor's nine menu rows, top to bottom, and the three key columns of each.
constexpr const auto& keyRowsShown = ButtonRowsInMenuOrder;
struct Span {
    int left, right;
};
constexpr Span keyColumns[] = {{75, 225}, {275, 425}, {475, 625}};

int toPixels(int units, double scale)
{
    return static_cast<int>(units * scale);
}

std::string number(int value)
{
    return std::to_string(value);
}

std::string valueText(const MenuEdit& m, std::int32_t value)
{
    if (value == 0 && m.zeroText)
        return m.zeroText;
    if (value == 1 && m.oneText)
        return m.oneText;
    return number(value);
}

std::string keyText(int code)
{
    const char* name = keyName(code);
    return name && *name ? name : " ";
}

// Without sys/img/Menu.bmp the menu still shows where its cells are, so the values can be read and the
// close and quit cells found: a dark panel (not white, which the menu window keys out) with a cell grid.
void drawPlainMenu(const MenuContext& ctx)
{
    Drawing& p = ctx.view.drawing;
    const SurfaceHandle surface = ctx.view.render.menuSurface;
    const int size = ctx.settings.menuSize;
    const double scale = ctx.settings.menuScale;
    p.fillRect(surface, Rect{0, 0, size, size}, PanelColour);
    for (int i = 1; i < PictureSize / CellSize; ++i) {
        const int at = toPixels(i * CellSize, scale);
        p.fillRect(surface, Rect{at, 0, at + 1, size}, GridColour);
        p.fillRect(surface, Rect{0, at, size, at + 1}, GridColour);
    }
    struct Label {
        int column, row;
        const char* text;
    };
    static constexpr Label labels[] = {{11, 0, "OK"}, {12, 0, "Quit"}, {9, 0, "Web"}, {4, 0, "Skin"}, {7, 0, "IME"}};
    for (const Label& l : labels) {
        const Rect r{toPixels(l.column * CellSize, scale), toPixels(l.row * CellSize, scale),
                     toPixels((l.column + 1) * CellSize, scale), toPixels((l.row + 1) * CellSize, scale)};
        p.drawText(surface, l.text, r, ctx.menu.menuFont, TextColour, PanelColour);
    }
}

bool overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect around(const Rect& a, const Rect& b)
{
    if (a.right <= a.left || a.bottom <= a.top)
        return b;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The whole menu: its picture (kept as the background of later changes) and every text over it.
void drawMenu(const MenuContext& ctx)
{
    Drawing& p = ctx.view.drawing;
    const Settings& s = ctx.settings;
    MenuState& m = ctx.menu;
    RenderState& r = ctx.view.render;
    makeMenuSurfaces(ctx.view);
    if (r.menuPicture)
        p.stretchBlt(r.menuSurface, 0, 0, s.menuSize, s.menuSize, r.menuPicture, 0, 0, PictureSize, PictureSize);
    else
        drawPlainMenu(ctx);
    p.bitBlt(r.menuBackground, 0, 0, s.menuSize, s.menuSize, r.menuSurface, 0, 0, BlitOp::Copy);
    for (std::size_t i = 0; i < m.menuCellTexts.size(); ++i)
        p.drawText(r.menuSurface, m.menuCellTexts[i], m.menuCellRects[i], m.menuFont, TextColour, PanelColour);
    r.menuPresentPending = true;
}

// Only the texts that changed since the menu was drawn: each one's box back to the background, and every text
// that reaches into it drawn again; the boxes are what is presented.
void drawChangedTexts(const MenuContext& ctx)
{
    Drawing& p = ctx.view.drawing;
    MenuState& m = ctx.menu;
    RenderState& r = ctx.view.render;
    const std::size_t count = m.menuCellTexts.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m.menuCellTexts[i] == m.menuDrawnTexts[i])
            continue;
        const Rect& box = m.menuCellRects[i];
        p.bitBlt(r.menuSurface, box.left, box.top, box.right - box.left, box.bottom - box.top, r.menuBackground,
                 box.left, box.top, BlitOp::Copy);
        for (std::size_t j = 0; j < count; ++j)
            if (overlap(m.menuCellRects[j], box))
                p.drawText(r.menuSurface, m.menuCellTexts[j], m.menuCellRects[j], m.menuFont, TextColour, PanelColour);
        r.menuPendingArea = around(r.menuPendingArea, box);
    }
}

} // namespace

void formatMenuTexts(const MenuContext& ctx)
{
    const Settings& s = ctx.settings;
    MenuState& m = ctx.menu;
    const std::vector<const OptionEntry*>& values = menuEntries();
    if (!m.menuTextsReady) {
        // The menu keeps its size for the whole run (a new display scale makes them again), so the rectangles
        // are computed once.
        auto scaled = [&](const Rect& r) {
            return Rect{toPixels(r.left, s.menuScale), toPixels(r.top, s.menuScale), toPixels(r.right, s.menuScale),
                        toPixels(r.bottom, s.menuScale)};
        };
        for (std::size_t i = 0; i < values.size(); ++i)
            m.menuCellRects[i] = scaled(valueTextRect(values[i]->menu));
        for (int k = 0; k < 9; ++k)
            for (int j = 0; j < 3; ++j) {
                const Rect units{keyColumns[j].left, 200 + CellSize * k, keyColumns[j].right, 250 + CellSize * k};
                m.menuCellRects[values.size() + static_cast<std::size_t>(3 * k + j)] = scaled(units);
            }
        m.menuTextsReady = true;
    }

    // The lengths as the file holds them and the menu's close writes them.
    const Settings shown = settingsInFileUnits(s, ctx.lengths, ctx.edits);
    auto& t = m.menuCellTexts;
    for (std::size_t i = 0; i < values.size(); ++i)
        t[i] = valueText(values[i]->menu, shown.*values[i]->field);
    for (int k = 0; k < 9; ++k)
        for (int j = 0; j < 3; ++j)
            t[values.size() + static_cast<std::size_t>(3 * k + j)] =
                keyText(ctx.keyRows[keyRowsShown[k]].key[FirstSlot + j]);
}

MenuStep updateMenu(const MenuContext& ctx)
{
    MenuState& m = ctx.menu;
    const bool open = ctx.menuOpen;
    if (!m.menuWasOpen && !open)
        return MenuStep::Closed;
    if (m.menuWasOpen && !open) {
        ctx.windowSystem.showWindow(ctx.view.menuWindow, win::SwHide);
        return MenuStep::Ended;
    }
    if (!m.menuWasOpen) {
        makeMenuSurfaces(ctx.view);
        if (m.menuFont == 0)
            m.menuFont = ctx.view.drawing.createFont(m.menuFontHeight, MenuFontFace);
        // Without activation: the program being played keeps the keyboard focus.
        ctx.windowSystem.showWindow(ctx.view.menuWindow, win::SwShowNoActivate);
    }
    // An open menu is drawn again only where a text it shows changed: left alone, it costs nothing.
    if (!m.menuWasOpen || m.menuDrawnTexts.size() != m.menuCellTexts.size())
        drawMenu(ctx);
    else if (m.menuDrawnTexts != m.menuCellTexts)
        drawChangedTexts(ctx);
    m.menuDrawnTexts = m.menuCellTexts;
    m.menuWasOpen = true;
    return MenuStep::Drawn;
}

int menuFontHeightFor(double menuScale)
{
    return static_cast<int>(menuScale * 26.0);
}

void endMenu(const MenuContext& ctx)
{
    releaseMenuSurfaces(ctx.view);
    releaseSkinParts(ctx.view);
    if (ctx.menu.menuFont != 0) {
        ctx.view.drawing.deleteFont(ctx.menu.menuFont);
        ctx.menu.menuFont = 0;
    }
    ctx.menu.menuWasOpen = false;
    ctx.menu.menuDrawnTexts.clear();
    ctx.menu.guideDrawn = GuideNone;
}

void drawEditGuide(const MenuContext& ctx, Panel panel, SurfaceHandle surface)
{
    const Settings& s = ctx.settings;
    const Layout& layout = ctx.view.layout;
    Drawing& p = ctx.view.drawing;
    auto shape = [&](int left, int top, int right, int bottom) {
        p.drawRectangle(surface, Rect{left, top, right, bottom}, PanelColour, 5, PanelColour);
    };
    // The zones are the direction pad's (on its panel), the bands the button grid's (on the other).
    const EditGuide guide = ctx.menu.editGuide;
    const Control* pad = nullptr;
    for (const Control& control : layout.controls)
        if (std::holds_alternative<DirectionPad>(control.kind))
            pad = &control;
    if (pad == nullptr || (guide == GuideOverlap) == (panel == pad->panel))
        return;
    const Area& box = pad->box;
    const DirectionPad& zones = std::get<DirectionPad>(pad->kind);
    switch (guide) {
    case GuideDeadZone: {
        // The four dead corners of the direction pad's square.
        const int corner = s.deadZone * zones.quarter / 10;
        shape(box.x0, box.y0, box.x0 + corner, box.y0 + corner);
        shape(box.x1 - corner, box.y0, box.x1, box.y0 + corner);
        shape(box.x0, box.y1 - corner, box.x0 + corner, box.y1);
        shape(box.x1 - corner, box.y1 - corner, box.x1, box.y1);
        break;
    }
    case GuideCenterZone: {
        const int cx = box.x0 + zones.half;
        const int cy = box.y0 + zones.half;
        const int z = zones.centerHalf;
        shape(cx - z, cy - z, cx + z, cy + z);
        break;
    }
    case GuideOverlap: {
        // The bands between the grid buttons: the grid's upper edge, between its rows, and between its
        // columns (the first over the whole height, the strip's buttons share that edge), across the panel.
        const GridBands& b = layout.bands;
        const int o = b.half;
        const int width = panelShape(layout, panel).width;
        const int x1 = b.columnSplits[0];
        const int x2 = b.columnSplits[1];
        shape(0, b.top - o, width, b.top + o);
        shape(0, b.rowSplit - o, width, b.rowSplit + o);
        shape(x1 - o, 0, x1 + o, b.bottom);
        shape(x2 - o, b.top, x2 + o, b.bottom);
        break;
    }
    default:
        break;
    }
}

} // namespace padly
