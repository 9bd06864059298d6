// Surfaces, background rebuilds and the composition of every drawn frame.
#include "render/composition.h"

#include "platform/platform.h"
#include "render/key_labels.h"
#include "render/render_view.h"
#include "render/skins.h"

#include <algorithm>

namespace padly {

namespace {

constexpr const char* MenuPicturePath = "sys/img/Menu.bmp";

void release(Drawing& p, SurfaceHandle& surface)
{
    if (surface)
        p.deleteSurface(surface);
    surface = 0;
}

void makePadSurfaces(const RenderView& v)
{
    Drawing& p = v.drawing;
    const PanelShape& left = panelShape(v.layout, Panel::Left);
    const PanelShape& right = panelShape(v.layout, Panel::Right);
    RenderState& r = v.render;
    // One compose surface, as wide as the wider pad, serves both: each pad is drawn on it and presented before
    // the other is drawn.
    r.composeSurface =
        p.createSurface(v.rightPadWindow, std::max(left.width, right.width), std::max(left.height, right.height));
    r.leftBackgroundSurface = p.createSurface(v.leftPadWindow, left.width, left.height);
    r.rightBackgroundSurface = p.createSurface(v.rightPadWindow, right.width, right.height);
}

bool validSlot(const RenderView& v, int slot)
{
    return slot >= 0 && slot < PadImageCount && static_cast<std::size_t>(slot) < v.layout.pictures.size();
}

// Whether a pressed or state picture shows in this composition.
bool shows(const PadPicture& c, const Picture& pic)
{
    switch (pic.when) {
    case Shows::Mark:
        return pic.mark >= PressMarks::first && pic.mark <= PressMarks::last &&
               (pic.panel == Panel::Left ? c.leftMarks : c.rightMarks)[pic.mark];
    case Shows::MouseMode:
        return c.mouseMode;
    case Shows::MenuOpen:
        return c.menuOpen;
    case Shows::PadsHidden:
        return c.padsHidden;
    case Shows::Background:
        break;
    }
    return false;
}

// Whether two pictures look the same on the left pad (mouse mode's and the menu button's images, the left
// marks), and on the right pad (the hide button's image, the right marks): the panels of their pictures.
bool sameOnLeft(const PadPicture& a, const PadPicture& b)
{
    return a.mouseMode == b.mouseMode && a.menuOpen == b.menuOpen && a.pressedImagesShown == b.pressedImagesShown &&
           a.leftMarks == b.leftMarks;
}

bool sameOnRight(const PadPicture& a, const PadPicture& b)
{
    return a.padsHidden == b.padsHidden && a.pressedImagesShown == b.pressedImagesShown && a.rightMarks == b.rightMarks;
}

} // namespace

void loadPadImage(const RenderView& v, const std::string& path, int slot)
{
    if (slot < 0 || slot >= PadImageCount)
        return;
    PadImage& image = v.render.images[slot];
    if (image.loaded && image.image)
        v.drawing.disposeImage(image.image);
    image.image = v.drawing.loadImage(path);
    // Loaded means "tried": a file that could not be decoded leaves a slot that is never drawn.
    image.loaded = true;
}

void drawPicture(const RenderView& v, int slot, SurfaceHandle target)
{
    if (!validSlot(v, slot))
        return;
    const PadImage& image = v.render.images[slot];
    if (!image.loaded || !image.image)
        return;
    const Picture& pic = v.layout.pictures[static_cast<std::size_t>(slot)];
    v.drawing.drawImage(target, image.image, pic.px, pic.py, pic.pw, pic.ph);
}

void renderSetup(const RenderView& v)
{
    for (int slot = 0; validSlot(v, slot); ++slot)
        loadPadImage(v, v.layout.pictures[static_cast<std::size_t>(slot)].path, slot);
    makePadSurfaces(v);
    // Also sets the stretch mode of both background surfaces.
    loadSkin(v);
}

void rebuildPadBackgrounds(const RenderView& v)
{
    Drawing& p = v.drawing;
    const PanelShape& left = panelShape(v.layout, Panel::Left);
    const PanelShape& right = panelShape(v.layout, Panel::Right);
    const RenderState& r = v.render;
    // The skin's parts, let go since the last rebuild, are cut again from the skin the settings name.
    if (!r.leftSkinPart || !r.rightSkinPart)
        loadSkin(v);
    p.stretchBlt(r.leftBackgroundSurface, 0, 0, left.width, left.height, r.leftSkinPart, 0, 0, r.leftSkinWidth,
                 r.skinHeight);
    p.stretchBlt(r.rightBackgroundSurface, 0, 0, right.width, right.height, r.rightSkinPart, 0, 0, r.rightSkinWidth,
                 r.skinHeight);
    // The pad pictures are drawn only here: their copies at the pads' size (a megabyte at pad size 300) need
    // not stay between rebuilds.
    for (int slot = 0; validSlot(v, slot); ++slot) {
        const Picture& pic = v.layout.pictures[static_cast<std::size_t>(slot)];
        if (pic.when != Shows::Background)
            continue;
        drawPicture(v, slot, pic.panel == Panel::Left ? r.leftBackgroundSurface : r.rightBackgroundSurface);
        if (r.images[slot].image)
            p.forgetScaledImage(r.images[slot].image);
    }
    drawKeyLabels(v);
    v.render.presentedPictureValid = false;
    // Until the next rebuild the skin's parts serve nothing: they go, and that rebuild cuts them again. A menu
    // session keeps them until it ends.
    if (!v.menuSession)
        releaseSkinParts(v);
}

bool choosePadsToDraw(const RenderView& v, const PadPicture& picture, bool menuChanged)
{
    RenderState& r = v.render;

    // A key edited in the menu or options read again: the labels in the backgrounds follow the keys.
    if (r.keyLabels.valid && !keyLabelsCurrent(v))
        rebuildPadBackgrounds(v);

    // Copying an unchanged picture into the windows again is most of what an idle pad costs, and a press
    // changes one pad: only a pad whose part of the picture changed is drawn and presented. When what the menu
    // draws on them changed both are, and after a rebuild, new surfaces or a dropped content.
    const bool both = menuChanged || !r.presentedPictureValid;
    r.leftPending = both || !sameOnLeft(picture, r.presentedPicture);
    r.rightPending = both || !sameOnRight(picture, r.presentedPicture);
    return r.leftPending || r.rightPending;
}

void presentPadPicture(const RenderView& v, const PadPicture& picture, const PadOverlay& overlay)
{
    Drawing& p = v.drawing;
    RenderState& r = v.render;
    struct Pad {
        Panel panel;
        bool pending;
        SurfaceHandle background;
        WindowHandle window;
    };
    const Pad pads[] = {{Panel::Left, r.leftPending, r.leftBackgroundSurface, v.leftPadWindow},
                        {Panel::Right, r.rightPending, r.rightBackgroundSurface, v.rightPadWindow}};
    for (const Pad& pad : pads) {
        if (!pad.pending)
            continue;
        const PanelShape& shape = panelShape(v.layout, pad.panel);
        p.bitBlt(r.composeSurface, 0, 0, shape.width, shape.height, pad.background, 0, 0, BlitOp::Copy);
        // Mouse mode's picture shows first; a slow redraw schedule (20 or more) shows no other pressed or state
        // picture at all.
        for (int pass = 0; pass < 2; ++pass) {
            for (int slot = 0; validSlot(v, slot); ++slot) {
                const Picture& pic = v.layout.pictures[static_cast<std::size_t>(slot)];
                const bool mouseMode = pic.when == Shows::MouseMode;
                if (pic.panel != pad.panel || mouseMode != (pass == 0) || (!mouseMode && !picture.pressedImagesShown))
                    continue;
                if (shows(picture, pic))
                    drawPicture(v, slot, r.composeSurface);
            }
        }
        if (overlay)
            overlay(pad.panel, r.composeSurface);
        p.present(pad.window, r.composeSurface, shape.width, shape.height);
    }
    r.leftPending = false;
    r.rightPending = false;
    r.presentedPicture = picture;
    r.presentedPictureValid = true;
}

void presentMenuIfPending(const RenderView& v)
{
    RenderState& r = v.render;
    const Rect area = r.menuPendingArea;
    const bool whole = r.menuPresentPending;
    r.menuPresentPending = false;
    r.menuPendingArea = Rect{};
    if (v.menuWindow == 0 || r.menuSurface == 0)
        return;
    if (whole)
        v.drawing.present(v.menuWindow, r.menuSurface, v.settings.menuSize, v.settings.menuSize);
    else if (area.right > area.left && area.bottom > area.top)
        v.drawing.presentArea(v.menuWindow, r.menuSurface, area);
}

void remakePadSurfaces(const RenderView& v)
{
    Drawing& p = v.drawing;
    RenderState& r = v.render;
    release(p, r.composeSurface);
    release(p, r.leftBackgroundSurface);
    release(p, r.rightBackgroundSurface);
    makePadSurfaces(v);
    r.presentedPictureValid = false;
    p.setStretchModeColorOnColor(r.leftBackgroundSurface);
    p.setStretchModeColorOnColor(r.rightBackgroundSurface);
}

void makeMenuSurfaces(const RenderView& v)
{
    Drawing& p = v.drawing;
    RenderState& r = v.render;
    if (r.menuSurface == 0)
        r.menuSurface = p.createSurface(v.menuWindow, v.settings.menuSize, v.settings.menuSize);
    if (r.menuBackground == 0)
        r.menuBackground = p.createSurface(v.menuWindow, v.settings.menuSize, v.settings.menuSize);
    if (r.menuPicture == 0) {
        int width = 0, height = 0;
        r.menuPicture = p.loadBitmapFile(MenuPicturePath, v.rightPadWindow, width, height);
        r.menuPictureWidth = r.menuPicture ? width : 0;
        r.menuPictureHeight = r.menuPicture ? height : 0;
    }
}

void releaseMenuSurfaces(const RenderView& v)
{
    Drawing& p = v.drawing;
    RenderState& r = v.render;
    release(p, r.menuSurface);
    release(p, r.menuBackground);
    release(p, r.menuPicture);
    r.menuPictureWidth = 0;
    r.menuPictureHeight = 0;
}

void releaseRenderSurfaces(const RenderView& v)
{
    Drawing& p = v.drawing;
    RenderState& r = v.render;
    release(p, r.composeSurface);
    releaseMenuSurfaces(v);
    releaseSkinParts(v);
}

} // namespace padly
