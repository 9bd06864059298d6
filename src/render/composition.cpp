// Surfaces, background rebuilds and the composition of every drawn frame.
#include "render/composition.h"

#include "platform/platform.h"
#include "render/key_labels.h"
#include "render/pad_images.h"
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
    const PadGeometry& d = v.geometry;
    RenderState& r = v.render;
    // One compose surface, as wide as the wider pad, serves both: each pad is drawn on it and presented before
    // the other is drawn.
    r.composeSurface = p.createSurface(v.rightPadWindow, std::max(d.leftPadWidth, d.rightPadWidth), d.padWindowHeight);
    r.leftBackgroundSurface = p.createSurface(v.leftPadWindow, d.leftPadWidth, d.padWindowHeight);
    r.rightBackgroundSurface = p.createSurface(v.rightPadWindow, d.rightPadWidth, d.padWindowHeight);
}

void drawSlot(const RenderView& v, int slot, SurfaceHandle target)
{
    const PadImageSpec& spec = padImageSpec(slot);
    drawPadImage(v, slot, spec.x, spec.y, spec.w, spec.h, target);
}

// Whether a pressed or state image shows in this composition.
bool shows(const PadPicture& c, int slot)
{
    switch (slot) {
    case ImagePushLbt:
        return c.leftMarks[LbtMark];
    case ImagePushMN:
        return c.menuOpen;
    case ImagePushA_1_1:
        return c.leftMarks[UpLeftMark];
    case ImagePushA_1_2:
        return c.leftMarks[UpMark];
    case ImagePushA_1_3:
        return c.leftMarks[UpRightMark];
    case ImagePushA_2_1:
        return c.leftMarks[LeftMark];
    case ImagePushA_2_3:
        return c.leftMarks[RightMark];
    case ImagePushA_3_1:
        return c.leftMarks[DownLeftMark];
    case ImagePushA_3_2:
        return c.leftMarks[DownMark];
    case ImagePushA_3_3:
        return c.leftMarks[DownRightMark];
    case ImagePushHbt:
        return c.padsHidden;
    case ImagePushSbt:
        return c.rightMarks[SbtMark];
    case ImagePushRbt:
        return c.rightMarks[RbtMark];
    case ImagePushB_1_1:
        return c.rightMarks[GridMark_1_1];
    case ImagePushB_1_2:
        return c.rightMarks[GridMark_1_2];
    case ImagePushB_1_3:
        return c.rightMarks[GridMark_1_3];
    case ImagePushB_2_1:
        return c.rightMarks[GridMark_2_1];
    case ImagePushB_2_2:
        return c.rightMarks[GridMark_2_2];
    case ImagePushB_2_3:
        return c.rightMarks[GridMark_2_3];
    default:
        return false;
    }
}

// Whether two pictures look the same on the left pad (mouse mode's and the menu button's images, the left
// marks), and on the right pad (the hide button's image, the right marks): the sides of their images.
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

void renderSetup(const RenderView& v)
{
    for (int slot = 0; slot < PadImageCount; ++slot)
        loadPadImage(v, padImageSpec(slot).path, slot);
    makePadSurfaces(v);
    // Also sets the stretch mode of both background surfaces.
    loadSkin(v);
}

void rebuildPadBackgrounds(const RenderView& v)
{
    Drawing& p = v.drawing;
    const PadGeometry& d = v.geometry;
    const RenderState& r = v.render;
    // The skin's parts, let go since the last rebuild, are cut again from the skin the settings name.
    if (!r.leftSkinPart || !r.rightSkinPart)
        loadSkin(v);
    p.stretchBlt(r.leftBackgroundSurface, 0, 0, d.leftPadWidth, d.padWindowHeight, r.leftSkinPart, 0, 0,
                 r.leftSkinWidth, r.skinHeight);
    p.stretchBlt(r.rightBackgroundSurface, 0, 0, d.rightPadWidth, d.padWindowHeight, r.rightSkinPart, 0, 0,
                 r.rightSkinWidth, r.skinHeight);
    drawSlot(v, ImageWL, r.leftBackgroundSurface);
    drawSlot(v, ImageWR, r.rightBackgroundSurface);
    // The pad pictures are drawn only here: their copies at the pads' size (a megabyte at pad size 300) need
    // not stay between rebuilds.
    for (int slot : {ImageWL, ImageWR})
        if (r.images[slot].image)
            p.forgetScaledImage(r.images[slot].image);
    drawKeyLabels(v);
    v.render.presentedPictureValid = false;
    // Until the next rebuild the skin's parts serve nothing: they go, and that rebuild cuts them again. A menu
    // session keeps them until it ends.
    if (!v.menuSession)
        releaseSkinParts(v);
}

bool choosePadsToDraw(const RenderView& v, const PadPicture& picture, bool menuShown)
{
    RenderState& r = v.render;

    // A key edited in the menu or options read again: the labels in the backgrounds follow the keys.
    if (r.keyLabels.valid && !keyLabelsCurrent(v))
        rebuildPadBackgrounds(v);

    // Copying an unchanged picture into the windows again is most of what an idle pad costs, and a press
    // changes one pad: only a pad whose part of the picture changed is drawn and presented. While the menu is
    // open (or was until now) both are always drawn, since the menu draws on them; after a rebuild, new
    // surfaces or a dropped content, both are.
    const bool both = menuShown || !r.presentedPictureValid;
    r.leftPending = both || !sameOnLeft(picture, r.presentedPicture);
    r.rightPending = both || !sameOnRight(picture, r.presentedPicture);
    return r.leftPending || r.rightPending;
}

void presentPadPicture(const RenderView& v, const PadPicture& picture, const PadOverlay& overlay)
{
    Drawing& p = v.drawing;
    const PadGeometry& d = v.geometry;
    RenderState& r = v.render;
    struct Pad {
        PadSide side;
        bool pending;
        SurfaceHandle background;
        WindowHandle window;
        int width;
    };
    const Pad pads[] = {{PadSide::Left, r.leftPending, r.leftBackgroundSurface, v.leftPadWindow, d.leftPadWidth},
                        {PadSide::Right, r.rightPending, r.rightBackgroundSurface, v.rightPadWindow, d.rightPadWidth}};
    for (const Pad& pad : pads) {
        if (!pad.pending)
            continue;
        p.bitBlt(r.composeSurface, 0, 0, pad.width, d.padWindowHeight, pad.background, 0, 0, BlitOp::Copy);
        if (pad.side == PadSide::Left && picture.mouseMode)
            drawSlot(v, ImagePushDbt, r.composeSurface);
        // A slow redraw schedule (20 or more) shows no pressed or state images at all: only mouse mode's.
        if (picture.pressedImagesShown) {
            for (int slot = ImagePushLbt; slot < PadImageCount; ++slot)
                if (padImageSpec(slot).side == pad.side && shows(picture, slot))
                    drawSlot(v, slot, r.composeSurface);
        }
        if (overlay)
            overlay(pad.side, r.composeSurface);
        p.present(pad.window, r.composeSurface, pad.width, d.padWindowHeight);
    }
    r.leftPending = false;
    r.rightPending = false;
    if (picture.menuOpen)
        p.present(v.menuWindow, r.menuSurface, v.settings.menuSize, v.settings.menuSize);
    r.presentedPicture = picture;
    r.presentedPictureValid = true;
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
