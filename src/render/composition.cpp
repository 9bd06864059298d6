// Surfaces, background rebuilds and the composition of every drawn frame.
#include "render/composition.h"

#include "app/app.h"
#include "render/key_labels.h"
#include "menu/menu_view.h"
#include "render/pad_images.h"
#include "render/skins.h"

namespace padly {

namespace {

constexpr const char* MenuPicturePath = "sys/img/Menu.bmp";

void release(Platform& p, SurfaceHandle& surface)
{
    if (surface)
        p.deleteSurface(surface);
    surface = 0;
}

void makePadSurfaces(App& app)
{
    Platform& p = app.platform;
    const Settings& s = app.settings();
    RenderState& r = app.render;
    r.leftComposeSurface = p.createSurface(app.windows.leftPadWindow, s.leftPadWidth, s.padWindowHeight);
    r.rightComposeSurface = p.createSurface(app.windows.rightPadWindow, s.rightPadWidth, s.padWindowHeight);
    r.leftBackgroundSurface = p.createSurface(app.windows.leftPadWindow, s.leftPadWidth, s.padWindowHeight);
    r.rightBackgroundSurface = p.createSurface(app.windows.rightPadWindow, s.rightPadWidth, s.padWindowHeight);
}

void drawSlot(App& app, int slot, SurfaceHandle target)
{
    const PadImageSpec& spec = padImageSpec(slot);
    drawPadImage(app, slot, spec.x, spec.y, spec.w, spec.h, target);
}

// Whether a pressed or state image shows in this composition.
bool shows(const App& app, int slot)
{
    const ControlState& c = app.controls;
    switch (slot) {
    case ImagePushLbt: return c.leftPressMarks[1] > 0;
    case ImagePushMN: return c.menuOpen != 0;
    case ImagePushA_1_1: return c.leftPressMarks[7] > 0;
    case ImagePushA_1_2: return c.leftPressMarks[3] > 0;
    case ImagePushA_1_3: return c.leftPressMarks[8] > 0;
    case ImagePushA_2_1: return c.leftPressMarks[5] > 0;
    case ImagePushA_2_3: return c.leftPressMarks[6] > 0;
    case ImagePushA_3_1: return c.leftPressMarks[9] > 0;
    case ImagePushA_3_2: return c.leftPressMarks[4] > 0;
    case ImagePushA_3_3: return c.leftPressMarks[10] > 0;
    case ImagePushHbt: return c.padsHidden != 0;
    case ImagePushSbt: return c.rightPressMarks[1] > 0;
    case ImagePushRbt: return c.rightPressMarks[2] > 0;
    case ImagePushB_1_1: return c.rightPressMarks[3] > 0;
    case ImagePushB_1_2: return c.rightPressMarks[4] > 0;
    case ImagePushB_1_3: return c.rightPressMarks[5] > 0;
    case ImagePushB_2_1: return c.rightPressMarks[6] > 0;
    case ImagePushB_2_2: return c.rightPressMarks[7] > 0;
    case ImagePushB_2_3: return c.rightPressMarks[8] > 0;
    default: return false;
    }
}

PadPicture currentPicture(const App& app)
{
    const ControlState& c = app.controls;
    PadPicture picture;
    picture.mouseMode = c.mouseMode;
    picture.menuOpen = c.menuOpen;
    picture.padsHidden = c.padsHidden;
    // A slow redraw schedule shows no pressed images, so its marks change nothing on the pads.
    picture.pressedImagesShown = app.settings().redrawDivisor < 20;
    for (std::size_t i = 0; picture.pressedImagesShown && i < picture.leftMarks.size(); ++i) {
        picture.leftMarks[i] = c.leftPressMarks[i] > 0;
        picture.rightMarks[i] = c.rightPressMarks[i] > 0;
    }
    return picture;
}

} // namespace

void renderSetup(App& app)
{
    Platform& p = app.platform;
    RenderState& r = app.render;
    for (int slot = 0; slot < PadImageCount; ++slot)
        loadPadImage(app, padImageSpec(slot).path, slot);
    makePadSurfaces(app);
    r.menuSurface = p.createSurface(app.windows.menuWindow, app.settings().menuSize, app.settings().menuSize);
    int width = 0, height = 0;
    r.menuPicture = p.loadBitmapFile(MenuPicturePath, app.windows.rightPadWindow, width, height);
    r.menuPictureWidth = r.menuPicture ? width : 0;
    r.menuPictureHeight = r.menuPicture ? height : 0;
    // Also sets the stretch mode of both background surfaces.
    loadSkin(app);
}

void rebuildPadBackgrounds(App& app)
{
    Platform& p = app.platform;
    const Settings& s = app.settings();
    const RenderState& r = app.render;
    p.stretchBlt(r.leftBackgroundSurface, 0, 0, s.leftPadWidth, s.padWindowHeight, r.leftSkinPart, 0, 0,
                 r.leftSkinWidth, r.skinHeight);
    p.stretchBlt(r.rightBackgroundSurface, 0, 0, s.rightPadWidth, s.padWindowHeight, r.rightSkinPart, 0, 0,
                 r.rightSkinWidth, r.skinHeight);
    drawSlot(app, ImageWL, r.leftBackgroundSurface);
    drawSlot(app, ImageWR, r.rightBackgroundSurface);
    drawKeyLabels(app);
    app.render.presentedPictureValid = false;
}

void composePads(App& app)
{
    Platform& p = app.platform;
    const Settings& s = app.settings();
    RenderState& r = app.render;
    ControlState& c = app.controls;

    // A key edited in the menu or options read again: the labels in the backgrounds follow the keys.
    if (r.keyLabels.valid && !keyLabelsCurrent(app))
        rebuildPadBackgrounds(app);

    // Copying an unchanged picture into the windows again is most of what an idle pad costs; while the menu
    // is open (or was until now) the picture is always drawn, since the menu step draws on it.
    const PadPicture picture = currentPicture(app);
    const bool menuShown = c.menuOpen || app.menu.menuWasOpen;
    if (!menuShown && r.presentedPictureValid && picture == r.presentedPicture &&
        r.unchangedCompositions < UnchangedPresentLimit) {
        ++r.unchangedCompositions;
        updateMenu(app);
        c.rightPressMarks.fill(0);
        c.leftPressMarks.fill(0);
        return;
    }

    p.bitBlt(r.leftComposeSurface, 0, 0, s.leftPadWidth, s.padWindowHeight, r.leftBackgroundSurface, 0, 0,
             BlitOp::Copy);
    p.bitBlt(r.rightComposeSurface, 0, 0, s.rightPadWidth, s.padWindowHeight, r.rightBackgroundSurface, 0, 0,
             BlitOp::Copy);

    if (c.mouseMode)
        drawSlot(app, ImagePushDbt, r.leftComposeSurface);
    // A slow redraw schedule (20 or more) shows no pressed or state images at all: only mouse mode's.
    if (s.redrawDivisor < 20) {
        for (int slot = ImagePushLbt; slot < PadImageCount; ++slot)
            if (shows(app, slot))
                drawSlot(app, slot,
                         padImageSpec(slot).side == PadSide::Left ? r.leftComposeSurface : r.rightComposeSurface);
    }

    updateMenu(app);

    p.present(app.windows.leftPadWindow, r.leftComposeSurface, s.leftPadWidth, s.padWindowHeight);
    p.present(app.windows.rightPadWindow, r.rightComposeSurface, s.rightPadWidth, s.padWindowHeight);
    if (c.menuOpen)
        p.present(app.windows.menuWindow, r.menuSurface, s.menuSize, s.menuSize);
    r.presentedPicture = picture;
    r.presentedPictureValid = true;
    r.unchangedCompositions = 0;

    // Every mark raised since the last composition has now been shown once.
    c.rightPressMarks.fill(0);
    c.leftPressMarks.fill(0);
}

void remakePadSurfaces(App& app)
{
    Platform& p = app.platform;
    RenderState& r = app.render;
    release(p, r.leftComposeSurface);
    release(p, r.rightComposeSurface);
    release(p, r.leftBackgroundSurface);
    release(p, r.rightBackgroundSurface);
    makePadSurfaces(app);
    r.presentedPictureValid = false;
    p.setStretchModeColorOnColor(r.leftBackgroundSurface);
    p.setStretchModeColorOnColor(r.rightBackgroundSurface);
}

void releaseRenderSurfaces(App& app)
{
    Platform& p = app.platform;
    RenderState& r = app.render;
    release(p, r.leftComposeSurface);
    release(p, r.rightComposeSurface);
    release(p, r.menuSurface);
    release(p, r.leftSkinPart);
    release(p, r.rightSkinPart);
}

} // namespace padly
